/*
 * Defines the mark that exports a symbol from a shared library.
 */
#ifndef IFCBase_Export_HeaderFile
#define IFCBase_Export_HeaderFile

#define MIROLIFC_EXPORT __attribute__((visibility("default")))

#endif

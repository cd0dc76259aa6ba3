#ifndef Base_Export_HeaderFile
#define Base_Export_HeaderFile

//! Marks the classes and functions that MirolCore exports.
#define MIROLCORE_EXPORT __attribute__((visibility("default")))

#endif

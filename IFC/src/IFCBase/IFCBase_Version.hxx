#ifndef IFCBase_Version_HeaderFile
#define IFCBase_Version_HeaderFile

#include <IFCBase_Export.hxx>

namespace mirol {

//! Version text of the IFC module.
MIROLIFC_EXPORT const char* IFCBase_Version();

}

#endif

#ifndef IFCBase_ExportModel_HeaderFile
#define IFCBase_ExportModel_HeaderFile

#include <P21Base_ExportModel.hxx>

namespace mirol {
namespace internal {

//! The numbered instances of one IFC file to write: entry i (from 1) is the entity of rank i.
class IFCBase_ExportModel : public P21Base_ExportModel
{
};

}
}

#endif

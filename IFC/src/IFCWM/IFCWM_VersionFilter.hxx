#ifndef IFCWM_VersionFilter_HeaderFile
#define IFCWM_VersionFilter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_ExportModel.hxx>
#include <IFC_WriterVersion.hxx>

#include <memory>

namespace mirol {
namespace internal {

//! Takes out of an export model what cannot be written validly in the target schema:
//! instances of classes that it does not have, instances whose mandatory reference or
//! select is empty (a reference to an instance that was not read, say) and instances
//! whose mandatory list of references would keep fewer written elements than its lower
//! bound; in cascade, instances that refer to a left-out instance in such a slot. One
//! log line per keyword with the number left out.
class MIROLIFC_EXPORT IFCWM_VersionFilter
{
public:
  //! Answers theModel itself when everything is written; otherwise a new model of the
  //! written instances, numbered 1..M in the same order, the others at rank 0. With
  //! theParallel the instances are checked on all cores (the same result).
  static std::shared_ptr<IFCBase_ExportModel> Apply (const std::shared_ptr<IFCBase_ExportModel>& theModel,
                                                     IFC_WriterVersion::VersionType theVersion,
                                                     bool theParallel = false);
};

}
}

#endif

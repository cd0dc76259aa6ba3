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

  //! The same for a model handed over: when this is its only handle, its entries move into
  //! the new model (no handle copied), and the model handed over is released.
  static std::shared_ptr<IFCBase_ExportModel> Apply (std::shared_ptr<IFCBase_ExportModel>&& theModel,
                                                     IFC_WriterVersion::VersionType theVersion,
                                                     bool theParallel = false);

private:
  static std::shared_ptr<IFCBase_ExportModel> Filter (const std::shared_ptr<IFCBase_ExportModel>& theModel,
                                                      IFC_WriterVersion::VersionType theVersion, bool theParallel,
                                                      bool theMayTake);
};

}
}

#endif

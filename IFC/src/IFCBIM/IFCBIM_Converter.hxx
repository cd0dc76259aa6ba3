#ifndef IFCBIM_Converter_HeaderFile
#define IFCBIM_Converter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_Export.hxx>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace mirol {

class ModelData_BIMModel;

namespace internal {

class IFCBase_ImportErrorSaver;
class IFCBase_Model;
class IFC_ReaderParametersImpl;

//! Converts the entity model of one IFC file into a BIM model.
class MIROLIFC_EXPORT IFCBIM_Converter
{
public:
  IFCBIM_Converter (const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                    const std::shared_ptr<Base_RWInfo>& theInfo,
                    const Base_ProgressStatus& theProgress);
  ~IFCBIM_Converter();
  IFCBIM_Converter (const IFCBIM_Converter&) = delete;
  IFCBIM_Converter& operator= (const IFCBIM_Converter&) = delete;

  //! Converts theModel into a new BIM model and puts it into theBIMModel; true when
  //! the new model has a root. The conversion itself is not in place yet: the answer
  //! is false and theBIMModel is left as it was.
  bool Transfer (const IFCBase_Model& theModel, ModelData_BIMModel& theBIMModel);

private:
  std::shared_ptr<IFC_ReaderParametersImpl> myParameters;
  std::shared_ptr<Base_RWInfo> myInfo;
  Base_ProgressStatus myProgress;
  boost::shared_ptr<IFCBase_ImportErrorSaver> myErrorSaver;
};

}
}

#endif

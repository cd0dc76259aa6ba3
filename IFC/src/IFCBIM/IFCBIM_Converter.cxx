#include <IFCBIM_Converter.hxx>

#include <Base_Allocator.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <boost/make_shared.hpp>

namespace mirol {
namespace internal {

IFCBIM_Converter::IFCBIM_Converter (const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                    const std::shared_ptr<Base_RWInfo>& theInfo,
                                    const Base_ProgressStatus& theProgress)
  : myParameters (theParameters),
    myInfo (theInfo),
    myProgress (theProgress),
    myErrorSaver (boost::allocate_shared<IFCBase_ImportErrorSaver> (Base_Allocator<IFCBase_ImportErrorSaver>(), theInfo))
{
}

IFCBIM_Converter::~IFCBIM_Converter() = default;

bool IFCBIM_Converter::Transfer (const IFCBase_Model& /*theModel*/, ModelData_BIMModel& /*theBIMModel*/)
{
  return false;
}

}
}

/*
 * Picks the entity writer for the requested version and builds the formatter around it; the choice
 * is a template argument, so it is fixed for the formatter's life.
 */
#include <IFCWM_Formatter.hxx>

#include <IFC2WM_DriverDispatcher.hxx>
#include <IFCWM_DriverDispatcher.hxx>
#include <Base_Allocator.hxx>
#include <IFC_WriterParametersImpl.hxx>

namespace mirol {
namespace internal {

std::shared_ptr<P21WM_Formatter> MakeFormatter (const Base_WriterParameters& theParameters)
{
  switch (IFC_WriterParametersImpl::VersionOf (theParameters)) {
    case IFC_WriterVersion::IFC2X3:
      return std::allocate_shared<IFCWM_Formatter<IFC2WM_DriverDispatcher>> (
        Base_Allocator<IFCWM_Formatter<IFC2WM_DriverDispatcher>>(), theParameters);
    case IFC_WriterVersion::IFC4:
      return std::allocate_shared<IFCWM_Formatter<IFCWM_DriverDispatcher>> (
        Base_Allocator<IFCWM_Formatter<IFCWM_DriverDispatcher>>(), theParameters);
    default:
      // No formatter exists for other versions, so callers must test the result before use.
      return nullptr;
  }
}

}
}

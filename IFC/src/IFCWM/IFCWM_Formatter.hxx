#ifndef IFCWM_Formatter_HeaderFile
#define IFCWM_Formatter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCWM_FileHeaderBuilder.hxx>
#include <Base_WriterParameters.hxx>
#include <P21WM_DriverApplierWithVisitorDispatcher.hxx>
#include <P21WM_Formatter.hxx>

#include <memory>

namespace mirol {
namespace internal {

//! The core formatter set up for IFC: the IFC header builder and the applier of the
//! entity writer D (IFC2WM_DriverDispatcher for IFC2X3, IFCWM_DriverDispatcher for IFC4).
template <class D>
class IFCWM_Formatter : public P21WM_Formatter
{
public:
  explicit IFCWM_Formatter (const Base_WriterParameters& theParameters)
  : P21WM_Formatter (new IFCWM_FileHeaderBuilder (theParameters), new P21WM_DriverApplierWithVisitorDispatcher<D>()),
    myParameters (theParameters)
  {
    SetParallel (theParameters.ParallelProcessing());
  }

private:
  Base_WriterParameters myParameters;
};

//! The formatter of the parameters' Version (0: IFC2X3, 1: IFC4); null for another value.
MIROLIFC_EXPORT std::shared_ptr<P21WM_Formatter> MakeFormatter (const Base_WriterParameters& theParameters);

}
}

#endif

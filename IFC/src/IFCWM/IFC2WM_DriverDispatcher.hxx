#ifndef IFC2WM_DriverDispatcher_HeaderFile
#define IFC2WM_DriverDispatcher_HeaderFile

#include <IFCWM_DriverDispatcher.hxx>

namespace mirol {
namespace internal {

//! The writer of IFC2X3 files: every instance in the attribute layout of IFC2X3.
//! Classes that IFC2X3 does not have, and typed values of types it lacks, are not written.
class MIROLIFC_EXPORT IFC2WM_DriverDispatcher : public IFCWM_DriverDispatcher
{
public:
  IFC2WM_DriverDispatcher (Base_String* theOutput, const P21WM_FormatterContext* theContext, bool theComplete) noexcept
  : IFCWM_DriverDispatcher (theOutput, theContext, theComplete) {}

  MIROL_IFC_ENTITY_CLASSES (MIROL_IFCWM_DECLARE_ENTITY)
  MIROL_IFC_TYPED_CLASSES (MIROL_IFCWM_DECLARE_TYPED)
};

}
}

#endif

#ifndef P21WM_DriverApplier_HeaderFile
#define P21WM_DriverApplier_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>
#include <Base_String.hxx>

namespace mirol {
namespace internal {

class P21Schema_BaseEntity;
class P21WM_FormatterContext;

//! Writes the text of one instance (keyword and attribute list) for the formatter.
class MIROLCORE_EXPORT P21WM_DriverApplier : public Base_AllocatedObject
{
public:
  virtual ~P21WM_DriverApplier();

  //! Appends the text of theEntity to theOutput; with theComplete set, the simple
  //! instance form (the attributes of all levels), otherwise the entity's own
  //! attributes only. Only appends, and is reentrant.
  virtual void Apply (const P21Schema_BaseEntity& theEntity,
                      Base_String* theOutput,
                      const P21WM_FormatterContext* theContext,
                      bool theComplete) const = 0;
};

}
}

#endif

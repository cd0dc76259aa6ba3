#ifndef Base_HandledObjectTransientWrapper_HeaderFile
#define Base_HandledObjectTransientWrapper_HeaderFile

#include <Base_Export.hxx>
#include <Base_HandledObject.hxx>

#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

//! An Open CASCADE transient that holds one handled object: the result of an export
//! driver, whose entity the driver writes into Object(). Empty at construction.
class MIROLCORE_EXPORT Base_HandledObjectTransientWrapper : public Standard_Transient
{
public:
  Base_HandledObjectTransientWrapper() {}
  ~Base_HandledObjectTransientWrapper() override;

  boost::intrusive_ptr<Base_HandledObject>& Object() noexcept { return myObject; }
  const boost::intrusive_ptr<Base_HandledObject>& Object() const noexcept { return myObject; }

  DEFINE_STANDARD_RTTIEXT (Base_HandledObjectTransientWrapper, Standard_Transient)

private:
  boost::intrusive_ptr<Base_HandledObject> myObject;
};

}
}

#endif

/*
 * Holds the out-of-line destructors of the transient wrapper and the binder factories, the
 * wrapper's type descriptor, and a concurrent conversion hook that does nothing.
 */
#include <Base_AbstractBinderFactory.hxx>
#include <Base_GeneratorHelper.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>

IMPLEMENT_STANDARD_RTTIEXT (mirol::internal::Base_HandledObjectTransientWrapper, Standard_Transient)

namespace mirol {
namespace internal {

Base_HandledObjectTransientWrapper::~Base_HandledObjectTransientWrapper() {}

Base_AbstractBinderFactory::~Base_AbstractBinderFactory() {}

Base_DefaultBinderFactory::~Base_DefaultBinderFactory() {}

boost::intrusive_ptr<Base_Binder> Base_DefaultBinderFactory::CreateBinder() const
{
  // Every call makes a new binder, owned by the returned pointer.
  return boost::intrusive_ptr<Base_Binder> (new Base_Binder());
}

void Base_GeneratorHelper::ApplyConcurrentConversion (Base_GeneratorV2& /*theGenerator*/, const TopoDS_Shape& /*theBody*/)
{
}

}
}

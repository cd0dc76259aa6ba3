#ifndef Base_AbstractBinderFactory_HeaderFile
#define Base_AbstractBinderFactory_HeaderFile

#include <Base_Binder.hxx>
#include <Base_Export.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

//! Makes the binder of a source on its first paste.
class MIROLCORE_EXPORT Base_AbstractBinderFactory
{
public:
  virtual ~Base_AbstractBinderFactory();
  virtual boost::intrusive_ptr<Base_Binder> CreateBinder() const = 0;
};

//! The default factory: one plain Base_Binder per source.
class MIROLCORE_EXPORT Base_DefaultBinderFactory : public Base_AbstractBinderFactory
{
public:
  ~Base_DefaultBinderFactory() override;
  boost::intrusive_ptr<Base_Binder> CreateBinder() const override;
};

}
}

#endif

#ifndef IFCSchema_SelectAlternative_HeaderFile
#define IFCSchema_SelectAlternative_HeaderFile

#include <P21Schema_BaseSelect.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

//! The entity a select holds when it is of kind T (T or a subclass of it), else null.
//! The select is not changed.
template <typename T>
boost::intrusive_ptr<T> IFCSchema_SelectAlternative (const P21Schema_BaseSelect& theSelect) noexcept
{
  return boost::intrusive_ptr<T> (dynamic_cast<T*> (theSelect.Entity().get()));
}

}
}

#endif

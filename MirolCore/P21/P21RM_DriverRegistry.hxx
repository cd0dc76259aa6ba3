#ifndef P21RM_DriverRegistry_HeaderFile
#define P21RM_DriverRegistry_HeaderFile

#include <Base_Allocator.hxx>
#include <Base_String.hxx>
#include <MirolHash.hxx>
#include <P21RM_BaseDriver.hxx>

#include <boost/ptr_container/ptr_unordered_map.hpp>

#include <utility>

namespace mirol {
namespace internal {

//! Keyword (upper case, as the records write it) to the driver that reads it.
//! The registry owns its drivers and deletes them with plain delete, which the
//! drivers' class-level operator maps to mirol_free.
using P21RM_DriverRegistry =
  boost::ptr_unordered_map<const Base_String, P21RM_BaseDriver, MirolHash<Base_String>, MirolEqual<Base_String>,
                           boost::heap_clone_allocator, Base_Allocator<std::pair<const Base_String, void*>>>;

}
}

#endif

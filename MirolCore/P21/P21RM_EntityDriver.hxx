#ifndef P21RM_EntityDriver_HeaderFile
#define P21RM_EntityDriver_HeaderFile

#include <P21RM_SchemaDriver.hxx>

namespace mirol {
namespace internal {

//! The driver of entity class T.
template <typename T>
using P21RM_EntityDriver = P21RM_SchemaDriver<T, P21RM_DriverKind::Entity>;

}
}

#endif

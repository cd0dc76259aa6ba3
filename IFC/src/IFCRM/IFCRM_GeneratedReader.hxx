#ifndef IFCRM_GeneratedReader_HeaderFile
#define IFCRM_GeneratedReader_HeaderFile

#include <P21Schema_BaseEntity.hxx>

#include <boost/utility/string_view.hpp>

#include <typeinfo>

namespace mirol {
namespace internal {

class P21RM_ParserContext;

//! The reading of entity class T as the schema table gives it (the newest schema's
//! attribute list). Defined for every entity class by the generated drivers; the
//! hand-written drivers (schema-version branches) use it for the paths that read
//! the newest list and for the levels whose attributes did not change.
template <typename T>
struct IFCRM_GeneratedReader
{
  //! T's own attributes, in the order of the list, each with its reader.
  static void ReadOwn (boost::string_view& theSource, T& theEntity, const P21RM_ParserContext& theContext);

  //! The reading protocol: when theWithSupertypes, the supertype's driver reads the
  //! levels above T first; then theEntity is checked to be a T (std::bad_cast
  //! otherwise) and ReadOwn follows.
  static void ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                              const P21RM_ParserContext& theContext, bool theWithSupertypes);
};

//! theEntity as a T, or null when it is an instance of another class. An instance
//! of exactly T (the common case of a registered driver) costs one comparison.
template <typename T>
inline T* IFCRM_CastTo (P21Schema_BaseEntity& theEntity) noexcept
{
  if (typeid (theEntity) == typeid (T)) {
    return static_cast<T*> (&theEntity);
  }
  return dynamic_cast<T*> (&theEntity);
}

}
}

#endif

#ifndef IFCWM_EnumType_HeaderFile
#define IFCWM_EnumType_HeaderFile

#include <IFCSchema_Enums.hxx>

#include <cstddef>

namespace mirol {
namespace internal {

//! What the writers' log says about an enumeration type. The literals themselves
//! come from the enumeration tables (IFCSchema_EnumTables.hxx).
class IFCWM_EnumType
{
public:
  //! A log-once key of the type (below the number of enumeration types).
  template <class E> static std::size_t Key() noexcept;
  //! The type's name.
  template <class E> static const char* Name() noexcept;
};

}
}

#include <IFCWM_EnumTypes.hxx>

#endif

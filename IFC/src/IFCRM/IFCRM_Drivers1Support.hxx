#ifndef IFCRM_Drivers1Support_HeaderFile
#define IFCRM_Drivers1Support_HeaderFile

#include <IFCRM_GeneratedReader.hxx>
#include <IFCSchema_Enums.hxx>
#include <IFCWM_EnumLiteral.hxx>

#include <cstdint>
#include <cstring>
#include <typeinfo>

// Building blocks of the hand-written read drivers.

namespace mirol {
namespace internal {

//! The class check of a driver: theEntity as a T, std::bad_cast when it is none.
template <typename T>
inline T& IFCRM_CheckedCast (P21Schema_BaseEntity& theEntity)
{
  T* const anEntity = IFCRM_CastTo<T> (theEntity);
  if (anEntity == nullptr) {
    throw std::bad_cast();
  }
  return *anEntity;
}

//! The value of To whose literal is spelt as the literal of theValue; false (theResult
//! unchanged) when To has no such literal. Values are matched by name, never by number:
//! the tables of two enumeration types order their shared literals differently.
template <typename To, typename From>
inline bool IFCRM_ConvertEnumByName (From theValue, To& theResult) noexcept
{
  const IFCWM_EnumLiteral::Text aName = IFCWM_EnumLiteral::Of (theValue);
  if (aName.Data == nullptr) {
    return false;
  }
  for (std::uint32_t anIndex = 0; anIndex < IFCSchema_EnumCount<To>; ++anIndex) {
    const IFCWM_EnumLiteral::Text aCandidate = IFCWM_EnumLiteral::Of (static_cast<To> (anIndex));
    if (aCandidate.Length == aName.Length && std::memcmp (aCandidate.Data, aName.Data, aName.Length) == 0) {
      theResult = static_cast<To> (anIndex);
      return true;
    }
  }
  return false;
}

}
}

#endif

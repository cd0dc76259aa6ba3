#ifndef IFCRM_Drivers1Support_HeaderFile
#define IFCRM_Drivers1Support_HeaderFile

#include <IFCRM_GeneratedReader.hxx>
#include <IFCSchema_EnumTables.hxx>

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
//! unchanged) when To has no such literal. Values are matched by name through the
//! enumeration tables, never by number.
template <typename To, typename From>
inline bool IFCRM_ConvertEnumByName (From theValue, To& theResult) noexcept
{
  return IFCSchema_ConvertEnumByLiteral (theValue, theResult);
}

}
}

#endif

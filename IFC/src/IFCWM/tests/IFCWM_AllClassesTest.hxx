/*
 * Declares the builders of the all-classes models and defines small templates that wrap one value
 * as a list, a select or a typed entity.
 */
#ifndef IFCWM_AllClassesTest_HeaderFile
#define IFCWM_AllClassesTest_HeaderFile

#include <Base_String.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <P21Schema_BaseSelect.hxx>

namespace mirol {
namespace internal {

//! Adds one instance of every class of IFC2X3 / IFC4, every attribute set.
void IFCWM_MakeAllClassesIFC2X3 (IFCWG_ModelBuilder& theBuilder);
void IFCWM_MakeAllClassesIFC4 (IFCWG_ModelBuilder& theBuilder);

template <class T>
Base_Vector<T> List (T theElement)
{
  Base_Vector<T> aList;
  aList.push_back (std::move (theElement));
  return aList;
}

// S is named by the caller, H deduced from the handle.
template <class S, class H>
S Select (const H& theHandle)
{
  S aSelect;
  aSelect.SetEntity (P21Schema_EntityHandle (theHandle));
  return aSelect;
}

template <class T, class V>
P21Schema_EntityHandle Typed (V theValue)
{
  auto aValue = MakeEntity<T>();
  // The assignment converts V to the type that T stores.
  aValue->Value() = theValue;
  return aValue;
}

}
}

#endif

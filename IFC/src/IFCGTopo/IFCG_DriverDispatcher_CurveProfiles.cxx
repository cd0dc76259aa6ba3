// Geometry handlers: curve-based profiles.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_CurveProfile.hxx>

#include <IFCSchema_IfcArbitraryClosedProfileDef.hxx>
#include <IFCSchema_IfcArbitraryOpenProfileDef.hxx>
#include <IFCSchema_IfcArbitraryProfileDefWithVoids.hxx>
#include <IFCSchema_IfcCenterLineProfileDef.hxx>

#include <IFCGGeom_OpenProfiles.hxx>

namespace mirol {
namespace internal {

// Convert gets the dispatcher instead of returning a value, so any result has to be set through
// it.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcArbitraryClosedProfileDef& theEntity)
{
  const auto aHeld = Hold (theEntity);
  IFCGGeom_CurveProfile::Convert (*this, *aHeld);
  return false;
}

// Goes through the same Convert as the profile without voids, but passes the entity under its own
// type.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcArbitraryProfileDefWithVoids& theEntity)
{
  const auto aHeld = Hold (theEntity);
  IFCGGeom_CurveProfile::Convert (*this, *aHeld);
  return false;
}

// Open profiles return their result instead, and it is stored unchecked: a null one clears
// Result().
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcArbitraryOpenProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertOpenProfile (Generator(), theEntity, Entity(), DriverContext());
  return false;
}

// Has its own converter but the same contract as the open profile, including the unconditional
// store.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCenterLineProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertCenterLineProfile (Generator(), theEntity, Entity(), DriverContext());
  return false;
}

}
}

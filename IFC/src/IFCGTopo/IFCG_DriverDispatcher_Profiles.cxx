// Geometry handlers: simple and derived profiles.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_SimpleProfiles.hxx>
#include <IFCSchema_IfcCircleHollowProfileDef.hxx>
#include <IFCSchema_IfcCircleProfileDef.hxx>
#include <IFCSchema_IfcDerivedProfileDef.hxx>
#include <IFCSchema_IfcEllipseProfileDef.hxx>
#include <IFCSchema_IfcRectangleHollowProfileDef.hxx>
#include <IFCSchema_IfcRectangleProfileDef.hxx>
#include <IFCSchema_IfcRoundedRectangleProfileDef.hxx>

namespace mirol {
namespace internal {

// A handler that makes no profile leaves the result empty: the paste of the profile fails
// and its consumer reports its own failure.

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCircleProfileDef& theEntity)
{
  // aHold is not read again, but as a named local it lasts until the handler returns and so spans
  // the conversion. Without the name, the value would be destroyed before the next line.
  const auto aHold = Hold (theEntity);
  Result() = ConvertCircleProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCircleHollowProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  // The call reads like the one for the full circle; only the static type of theEntity differs,
  // and nothing in this handler deals with the inner circle.
  Result() = ConvertCircleProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRectangleProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertRectangleProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRectangleHollowProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertRectangleProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRoundedRectangleProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  // As with the hollow rectangle, the rounded one goes to ConvertRectangleProfile with no extra
  // argument for what sets it apart.
  Result() = ConvertRectangleProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcEllipseProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertEllipseProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcDerivedProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  // Unlike the other profiles here, this one gets the whole generator and the current entity
  // instead of just the unit coefficient, so no scaling is applied at this level.
  Result() = ConvertDerivedProfile (Generator(), theEntity, Entity());
  return false;
}

}
}

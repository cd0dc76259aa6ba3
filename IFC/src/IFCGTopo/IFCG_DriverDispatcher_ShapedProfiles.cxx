// Geometry handlers: I-, L-, T-, U- and C-shaped profiles.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_ShapedProfiles.hxx>

#include <IFCSchema_IfcAsymmetricIShapeProfileDef.hxx>
#include <IFCSchema_IfcCShapeProfileDef.hxx>
#include <IFCSchema_IfcIShapeProfileDef.hxx>
#include <IFCSchema_IfcLShapeProfileDef.hxx>
#include <IFCSchema_IfcTShapeProfileDef.hxx>
#include <IFCSchema_IfcUShapeProfileDef.hxx>

namespace mirol {
namespace internal {

// The sections report no message; an L-section whose inner corner cannot be solved leaves
// the result empty, so that the paste fails and the consumer reports its own failure.

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcIShapeProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertIShapeProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcAsymmetricIShapeProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertAsymmetricIShapeProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcLShapeProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertLShapeProfile (theEntity, Generator().UnitCoef(), Generator().AngleCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcTShapeProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertTShapeProfile (theEntity, Generator().UnitCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcUShapeProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertUShapeProfile (theEntity, Generator().UnitCoef(), Generator().AngleCoef());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCShapeProfileDef& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertCShapeProfile (theEntity, Generator().UnitCoef());
  return false;
}

}
}

/*
 * Fills an IFCBIM_Context from the project and representation context entities that a walk hands
 * in. The constructor puts in default factors first, so a project without units still has them for
 * lengths and angles.
 */
#include <IFCBIM_ContextConverter.hxx>

#include <IFCBIM_Context.hxx>
#include <IFCG_ContextPrecision.hxx>
#include <IFCG_UnitConverter.hxx>

#include <IFCSchema_IfcGeometricRepresentationContext.hxx>
#include <IFCSchema_IfcGeometricRepresentationSubContext.hxx>
#include <IFCSchema_IfcProject.hxx>
#include <IFCSchema_IfcUnitAssignment.hxx>


namespace mirol {
namespace internal {

IFCBIM_ContextConverter::IFCBIM_ContextConverter (IFCBIM_Context& theContext) : myContext (theContext)
{
  myContext.AddUnitCoef (IFCBIM_Context::THE_LENGTH_CODE, 1.0);
  myContext.AddUnitCoef (IFCBIM_Context::THE_ANGLE_CODE, 0.017453292519943295);
}

IFCBIM_ContextConverter::~IFCBIM_ContextConverter() = default;

bool IFCBIM_ContextConverter::VisitEnter (const IFCSchema_IfcProject& theProject)
{
  if (!theProject.UnitsInContext || !*theProject.UnitsInContext) {
    return false;
  }
  for (const auto& aUnit : (*theProject.UnitsInContext)->Units) {
    UnitConverter aConverter;
    aConverter.Apply (aUnit);
    // Replaces the default or an earlier unit of the same code, so the last one wins: a length
    // unit of factor 1000 overwrites the 1.0 under code 271.
    myContext.SetUnitCoef (aConverter.Code(), aConverter.Factor());
  }
  return false;
}

bool IFCBIM_ContextConverter::VisitEnter (const IFCSchema_IfcGeometricRepresentationSubContext& theContext)
{
  // Subcontexts are recorded under their own address, separately from other contexts.
  myContext.AddPrecision (theContext, IFCG_ContextPrecision (&theContext));
  return false;
}

bool IFCBIM_ContextConverter::VisitEnter (const IFCSchema_IfcGeometricRepresentationContext& theContext)
{
  myContext.AddPrecision (theContext, IFCG_ContextPrecision (&theContext));
  return false;
}

}
}

/*
 * Builds the model representation context and, when writer parameters are given, the unit
 * assignment that goes with it. The length unit follows the parameters, while angles are fixed to
 * radians and steradians.
 */
#include <IFCModelWG_Contexts.hxx>

#include <IFCSchema_MakeEntity.hxx>
#include <IFCWG_Helper.hxx>
#include <IFC_WriterParametersImpl.hxx>

namespace mirol {
namespace internal {

namespace {

IFCSchema_IfcSIUnitHandle AngleUnit (IFCSchema_IfcUnitEnum theType, IFCSchema_IfcSIUnitName theName)
{
  IFCSchema_IfcSIUnitHandle aUnit = MakeEntity<IFCSchema_IfcSIUnit>();
  aUnit->UnitType = theType;
  aUnit->Name = theName;
  return aUnit;
}

}

// The context is made in the initialiser list, so both constructors produce it the same way.
IFCModelWG_Contexts::IFCModelWG_Contexts (const IFC_WriterParametersImpl& theParameters)
: myContext (CreateModelContext())
{
  const IFCSchema_IfcNamedUnitHandle aLength = CreateLengthUnit (theParameters.LengthUnit());
  const IFCSchema_IfcSIUnitHandle aPlaneAngle =
    AngleUnit (IFCSchema_IfcUnitEnum::PLANEANGLEUNIT, IFCSchema_IfcSIUnitName::RADIAN);
  const IFCSchema_IfcSIUnitHandle aSolidAngle =
    AngleUnit (IFCSchema_IfcUnitEnum::SOLIDANGLEUNIT, IFCSchema_IfcSIUnitName::STERADIAN);
  myUnits = MakeEntity<IFCSchema_IfcUnitAssignment>();
  myUnits->Units.emplace_back (aLength);
  myUnits->Units.emplace_back (aPlaneAngle);
  myUnits->Units.emplace_back (aSolidAngle);
}

// myUnits stays null here, so a caller must not dereference it.
IFCModelWG_Contexts::IFCModelWG_Contexts()
: myContext (CreateModelContext())
{
}

}
}

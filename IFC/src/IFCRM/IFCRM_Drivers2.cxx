// Hand-written read drivers of the classes from IfcMeasureWithUnit to IfcWindowType (ASCII order of the
// class names) that the schema table marks `reader: custom`: their attribute lists differ
// between the schema versions. One body per driver; see docs/reading.md.

#include <IFCRM_EnumReaders.hxx>
#include <IFCRM_GeneratedDrivers.hxx>
#include <IFCRM_IFC2X3Lists.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_Readers.hxx>
#include <IFCSchema_Classes.hxx>

namespace mirol {
namespace internal {

namespace {

//! The IFC2X3 bar role as the bar type literal of the same name (SPACEBAR has no role).
IFCSchema_IfcReinforcingBarTypeEnum IFCRM_BarTypeOfRole (IFCSchema_IfcReinforcingBarRoleEnum theRole) noexcept
{
  using Role = IFCSchema_IfcReinforcingBarRoleEnum;
  using Type = IFCSchema_IfcReinforcingBarTypeEnum;
  switch (theRole) {
    case Role::ANCHORING: return Type::ANCHORING;
    case Role::EDGE: return Type::EDGE;
    case Role::LIGATURE: return Type::LIGATURE;
    case Role::MAIN: return Type::MAIN;
    case Role::PUNCHING: return Type::PUNCHING;
    case Role::RING: return Type::RING;
    case Role::SHEAR: return Type::SHEAR;
    case Role::STUD: return Type::STUD;
    case Role::USERDEFINED: return Type::USERDEFINED;
    case Role::NOTDEFINED: return Type::NOTDEFINED;
  }
  return Type::NOTDEFINED;
}

//! The space type of an IFC2X3 InteriorOrExteriorSpace: EXTERNAL and INTERNAL keep their
//! names, the finer external kinds and NOTDEFINED give NOTDEFINED.
IFCSchema_IfcSpaceTypeEnum IFCRM_SpaceTypeOfPlace (IFCSchema_IfcInternalOrExternalEnum thePlace) noexcept
{
  switch (thePlace) {
    case IFCSchema_IfcInternalOrExternalEnum::EXTERNAL: return IFCSchema_IfcSpaceTypeEnum::EXTERNAL;
    case IFCSchema_IfcInternalOrExternalEnum::INTERNAL: return IFCSchema_IfcSpaceTypeEnum::INTERNAL;
    default: return IFCSchema_IfcSpaceTypeEnum::NOTDEFINED;
  }
}

}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMechanicalFastener>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMechanicalFastener> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcMechanicalFastener& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      ReadOptionalReal (theSrc, theRecord.NominalDiameter, theCtx);
      ReadOptionalReal (theSrc, theRecord.NominalLength, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMechanicalFastenerType>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMechanicalFastenerType> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcMechanicalFastenerType& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementTypeList (theSrc, theRecord, theCtx);
      // IFC2X3 has no PredefinedType: the required field says so rather than keep the first literal
      theRecord.PredefinedType = IFCSchema_IfcMechanicalFastenerTypeEnum::NOTDEFINED;
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMember>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMember> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcOpeningElement>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcOpeningElement> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPlate>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcPlate> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPropertyEnumeratedValue>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcPropertyEnumeratedValue> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcPropertyEnumeratedValue& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3PropertyList (theSrc, theRecord, theCtx);
      IFCRM_GeneratedReader<IFCSchema_IfcPropertyEnumeratedValue>::ReadOwn (theSrc, theRecord, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPropertyListValue>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcPropertyListValue> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcPropertyListValue& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3PropertyList (theSrc, theRecord, theCtx);
      IFCRM_GeneratedReader<IFCSchema_IfcPropertyListValue>::ReadOwn (theSrc, theRecord, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPropertySingleValue>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcPropertySingleValue> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcPropertySingleValue& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3PropertyList (theSrc, theRecord, theCtx);
      IFCRM_GeneratedReader<IFCSchema_IfcPropertySingleValue>::ReadOwn (theSrc, theRecord, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityArea>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityArea> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcQuantityArea& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3QuantityList (theSrc, theRecord, theCtx);
      ReadReal (theSrc, theRecord.AreaValue, theCtx); // Formula stays unset
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityCount>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityCount> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcQuantityCount& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3QuantityList (theSrc, theRecord, theCtx);
      ReadReal (theSrc, theRecord.CountValue, theCtx); // Formula stays unset
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityLength>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityLength> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcQuantityLength& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3QuantityList (theSrc, theRecord, theCtx);
      ReadReal (theSrc, theRecord.LengthValue, theCtx); // Formula stays unset
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityVolume>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityVolume> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcQuantityVolume& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3QuantityList (theSrc, theRecord, theCtx);
      ReadReal (theSrc, theRecord.VolumeValue, theCtx); // Formula stays unset
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityWeight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityWeight> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcQuantityWeight& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3QuantityList (theSrc, theRecord, theCtx);
      ReadReal (theSrc, theRecord.WeightValue, theCtx); // Formula stays unset
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRamp>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRamp> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcRamp& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      IFCSchema_IfcRampTypeEnum aShapeType = static_cast<IFCSchema_IfcRampTypeEnum> (0); // ShapeType: PredefinedType is then present
      ParseEnumValue (theSrc, aShapeType, theCtx);
      theRecord.PredefinedType = aShapeType;
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRampFlight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRampFlight> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcReinforcingBar>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcReinforcingBar> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcReinforcingBar& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      ReadOptionalString (theSrc, theRecord.SteelGrade, theCtx);
      ReadOptionalReal (theSrc, theRecord.NominalDiameter, theCtx);
      ReadOptionalReal (theSrc, theRecord.CrossSectionArea, theCtx);
      ReadOptionalReal (theSrc, theRecord.BarLength, theCtx);
      IFCSchema_IfcReinforcingBarRoleEnum aBarRole = IFCSchema_IfcReinforcingBarRoleEnum::ANCHORING;
      ParseEnumValue (theSrc, aBarRole, theCtx);
      theRecord.PredefinedType = IFCRM_BarTypeOfRole (aBarRole);
      ParseOptionalEnumValue (theSrc, theRecord.BarSurface, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRelDecomposes>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRelDecomposes> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3RootList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRelDefines>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRelDefines> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3RootList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRoof>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRoof> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcRoof& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      IFCSchema_IfcRoofTypeEnum aShapeType = static_cast<IFCSchema_IfcRoofTypeEnum> (0); // ShapeType: PredefinedType is then present
      ParseEnumValue (theSrc, aShapeType, theCtx);
      theRecord.PredefinedType = aShapeType;
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSimpleProperty>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcSimpleProperty> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3PropertyList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSpace>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcSpace> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcSpace& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ProductList (theSrc, theRecord, theCtx);
      ReadOptionalString (theSrc, theRecord.LongName, theCtx);
      ParseOptionalEnumValue (theSrc, theRecord.CompositionType, theCtx);
      IFCSchema_IfcInternalOrExternalEnum aPlace = IFCSchema_IfcInternalOrExternalEnum::EXTERNAL;
      ParseEnumValue (theSrc, aPlace, theCtx);
      ReadOptionalReal (theSrc, theRecord.ElevationWithFlooring, theCtx);
      theRecord.PredefinedType = IFCRM_SpaceTypeOfPlace (aPlace);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcStair>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcStair> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcStair& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      IFCSchema_IfcStairTypeEnum aShapeType = static_cast<IFCSchema_IfcStairTypeEnum> (0); // ShapeType: PredefinedType is then present
      ParseEnumValue (theSrc, aShapeType, theCtx);
      theRecord.PredefinedType = aShapeType;
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcStairFlight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcStairFlight> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcStairFlight& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      ReadOptionalInteger (theSrc, theRecord.NumberOfRisers, theCtx); // NumberOfRiser
      ReadOptionalInteger (theSrc, theRecord.NumberOfTreads, theCtx);
      ReadOptionalReal (theSrc, theRecord.RiserHeight, theCtx);
      ReadOptionalReal (theSrc, theRecord.TreadLength, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleRendering>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  if (theWithSupertypes) {
    P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleShading>().ReadAttributes (theSource, theEntity, theContext, true);
  }
  IFCSchema_IfcSurfaceStyleRendering& aRendering = dynamic_cast<IFCSchema_IfcSurfaceStyleRendering&> (theEntity);
  if (IFCRM_SchemaVersion (theContext) == 0) {
    // IFC2X3 declares Transparency on this class, right after the inherited SurfaceColour
    ReadOptionalReal (theSource, aRendering.Transparency, theContext);
  }
  IFCRM_GeneratedReader<IFCSchema_IfcSurfaceStyleRendering>::ReadOwn (theSource, aRendering, theContext);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleShading>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcSurfaceStyleShading> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcSurfaceStyleShading& theRecord, const P21RM_ParserContext& theCtx) {
      ReadEntityRef (theSrc, theRecord.SurfaceColour, theCtx); // Transparency: read by IfcSurfaceStyleRendering
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSystemFurnitureElementType>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcSystemFurnitureElementType> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementTypeList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcTShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcTShapeProfileDef> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcTShapeProfileDef& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ProfileList (theSrc, theRecord, theCtx);
      IFCRM_GeneratedReader<IFCSchema_IfcTShapeProfileDef>::ReadOwn (theSrc, theRecord, theCtx);
      boost::optional<double> aCentreOfGravityInY; // not kept
      ReadOptionalReal (theSrc, aCentreOfGravityInY, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcTriangulatedFaceSet>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // the whole list, whatever theWithSupertypes says: the inherited Closed stands between
  // Normals and CoordIndex in the records of IFC4 and IFC4X3 alike
  (void) theWithSupertypes;
  IFCSchema_IfcTriangulatedFaceSet& aSet = dynamic_cast<IFCSchema_IfcTriangulatedFaceSet&> (theEntity);
  ReadEntityRef (theSource, aSet.Coordinates, theContext);
  ReadOptionalRealListList (theSource, aSet.Normals, theContext);
  ReadOptionalBoolean (theSource, aSet.Closed, theContext);
  ReadIntegerListList (theSource, aSet.CoordIndex, theContext);
  ReadOptionalIntegerList (theSource, aSet.PnIndex, theContext);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcUShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcUShapeProfileDef> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcUShapeProfileDef& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ProfileList (theSrc, theRecord, theCtx);
      IFCRM_GeneratedReader<IFCSchema_IfcUShapeProfileDef>::ReadOwn (theSrc, theRecord, theCtx);
      boost::optional<double> aCentreOfGravityInX; // not kept
      ReadOptionalReal (theSrc, aCentreOfGravityInX, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcWall>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcWall> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcWallStandardCase>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcWallStandardCase> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcWindow>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcWindow> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcWindow& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      ReadOptionalReal (theSrc, theRecord.OverallHeight, theCtx);
      ReadOptionalReal (theSrc, theRecord.OverallWidth, theCtx);
    });
}

}
}

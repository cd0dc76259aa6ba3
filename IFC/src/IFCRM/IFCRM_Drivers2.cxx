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
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMechanicalFastenerType> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementTypeList);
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
void P21RM_EntityDriver<IFCSchema_IfcOrganization>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcOrganization>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPerson>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcPerson>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPlate>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcPlate> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcProperty>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcProperty> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3PropertyList);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcReinforcingBar>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcSpace>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcSurfaceStyleRendering>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleShading>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcSurfaceStyleShading>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcTShapeProfileDef>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcTriangulatedFaceSet>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcTriangulatedFaceSet>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcUShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcUShapeProfileDef>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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

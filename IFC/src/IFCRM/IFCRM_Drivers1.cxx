// Hand-written read drivers of the classes from Ifc2DCompositeCurve to IfcMaterialUsageDefinition (ASCII order of the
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
void P21RM_EntityDriver<IFCSchema_IfcAsymmetricIShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcAsymmetricIShapeProfileDef>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcBeam>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcBeam> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcBuildingElementPart>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcBuildingElementPart> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcBuildingElementProxy>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcBuildingElementProxy>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcCShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcCShapeProfileDef>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcColumn>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcColumn> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcComplexProperty>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcComplexProperty> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcComplexProperty& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3PropertyList (theSrc, theRecord, theCtx);
      IFCRM_GeneratedReader<IFCSchema_IfcComplexProperty>::ReadOwn (theSrc, theRecord, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcCurtainWall>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcCurtainWall> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcCurveStyle>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcCurveStyle>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcDerivedUnit>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcDerivedUnit>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcDirectrixCurveSweptAreaSolid>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcDirectrixCurveSweptAreaSolid>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcDiscreteAccessory>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcDiscreteAccessory> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcDistributionControlElement>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcDistributionControlElement> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcDistributionControlElement& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      boost::optional<Base_String> aControlElementId; // no field: read and dropped
      ReadOptionalString (theSrc, aControlElementId, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcDoor>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcDoor> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcDoor& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      ReadOptionalReal (theSrc, theRecord.OverallHeight, theCtx);
      ReadOptionalReal (theSrc, theRecord.OverallWidth, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcFastener>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcFastener> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcFastenerType>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcFastenerType> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcFastenerType& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementTypeList (theSrc, theRecord, theCtx);
      theRecord.PredefinedType = static_cast<IFCSchema_IfcFastenerTypeEnum> (0);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcFurnitureType>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcFurnitureType> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcFurnitureType& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementTypeList (theSrc, theRecord, theCtx);
      ParseEnumValue (theSrc, theRecord.AssemblyPlace, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcIShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcIShapeProfileDef>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcIndexedPolyCurve>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcIndexedPolyCurve>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcLShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcLShapeProfileDef>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterial>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcMaterial>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterialLayer>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcMaterialLayer>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterialLayerSet>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcMaterialLayerSet>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterialLayerSetUsage>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcMaterialLayerSetUsage>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterialProperties>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcMaterialProperties>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

}
}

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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcMechanicalFastener>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMechanicalFastenerType>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcMechanicalFastenerType>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMember>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcMember>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcOpeningElement>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcOpeningElement>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcPlate>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcProperty>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcProperty>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPropertyEnumeratedValue>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcPropertyEnumeratedValue>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPropertyListValue>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcPropertyListValue>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPropertySingleValue>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcPropertySingleValue>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityArea>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcQuantityArea>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityCount>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcQuantityCount>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityLength>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcQuantityLength>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityVolume>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcQuantityVolume>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityWeight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcQuantityWeight>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRamp>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcRamp>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRampFlight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcRampFlight>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcRelDecomposes>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRelDefines>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcRelDefines>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRoof>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcRoof>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSimpleProperty>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcSimpleProperty>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcStair>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcStairFlight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcStairFlight>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcSystemFurnitureElementType>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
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
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcWall>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcWallStandardCase>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcWallStandardCase>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcWindow>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // TODO(reading): the older schemas' attribute lists; the newest list meanwhile
  IFCRM_GeneratedReader<IFCSchema_IfcWindow>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

}
}

// Hand-written read drivers of the classes whose records differ between the schema versions
// in more than names and dropped values (the schema table marks them `reader: custom`):
// - IfcDerivedUnit: IFC4X3 adds Name at the end;
// - IfcDirectrixCurveSweptAreaSolid: IFC4 gives the parameters as optional REALs, IFC4X3 as
//   curve measures;
// - IfcIndexedPolyCurve: IFC4 gives SelfIntersect as an optional BOOLEAN;
// - IfcRelDecomposes, IfcRelDefines: IFC2X3 declares here the attributes that the newer schemas
//   declare on the subclasses, which read them; this level reads the root list only;
// - IfcSurfaceStyleRendering: IFC2X3 declares Transparency here, not on IfcSurfaceStyleShading;
// - IfcTriangulatedFaceSet: the inherited Closed stands between Normals and CoordIndex.
// The other classes whose IFC2X3 lists differ are read by generated drivers (`reader: ifc2x3`,
// from versions.txt). One body per driver; see docs/reading.md.

#include <IFCRM_DriverSupport.hxx>
#include <IFCRM_EnumReaders.hxx>
#include <IFCRM_GeneratedDrivers.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_Readers.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

namespace mirol {
namespace internal {

namespace {

//! The parameter of an older file (an optional REAL) held as a new typed value in theParam.
inline void AssignParameterValue (const boost::optional<double>& theValue,
                                  boost::optional<IFCSchema_IfcCurveMeasureSelect>& theParam)
{
  if (!theValue) {
    return;
  }
  const IFCSchema_IfcParameterValueEntityHandle aParameter = MakeEntity<IFCSchema_IfcParameterValueEntity>();
  aParameter->Value() = *theValue;
  theParam.emplace (aParameter);
}

}


template <>
void P21RM_EntityDriver<IFCSchema_IfcDerivedUnit>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool /*theWithSupertypes*/) const
{
  IFCSchema_IfcDerivedUnit& aUnit = IFCRM_CheckedCast<IFCSchema_IfcDerivedUnit> (theEntity);
  ReadEntityRefList<IFCSchema_IfcDerivedUnitElement> (theSource, aUnit.Elements, theContext);
  ParseEnumValue (theSource, aUnit.UnitType, theContext);
  ReadOptionalString (theSource, aUnit.UserDefinedType, theContext);
  if (IFCRM_SchemaVersion (theContext) == 2) {
    ReadOptionalString (theSource, aUnit.Name, theContext);
  }
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcDirectrixCurveSweptAreaSolid>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  if (theWithSupertypes) {
    P21RM_EntityDriver<IFCSchema_IfcSweptAreaSolid>().ReadAttributes (theSource, theEntity, theContext, true);
  }
  IFCSchema_IfcDirectrixCurveSweptAreaSolid& aSolid = IFCRM_CheckedCast<IFCSchema_IfcDirectrixCurveSweptAreaSolid> (theEntity);
  ReadEntityRef<IFCSchema_IfcCurve> (theSource, aSolid.Directrix, theContext);
  if (IFCRM_SchemaVersion (theContext) == 2) {
    ReadOptionalSelect (theSource, aSolid.StartParam, theContext);
    ReadOptionalSelect (theSource, aSolid.EndParam, theContext);
    return;
  }
  // IFC2X3 and IFC4: the parameters are optional REALs (IfcParameterValue).
  boost::optional<double> aStart;
  boost::optional<double> anEnd;
  ReadOptionalReal (theSource, aStart, theContext);
  ReadOptionalReal (theSource, anEnd, theContext);
  AssignParameterValue (aStart, aSolid.StartParam);
  AssignParameterValue (anEnd, aSolid.EndParam);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcIndexedPolyCurve>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  if (theWithSupertypes) {
    P21RM_EntityDriver<IFCSchema_IfcBoundedCurve>().ReadAttributes (theSource, theEntity, theContext, true);
  }
  IFCSchema_IfcIndexedPolyCurve& aCurve = IFCRM_CheckedCast<IFCSchema_IfcIndexedPolyCurve> (theEntity);
  ReadEntityRef<IFCSchema_IfcCartesianPointList> (theSource, aCurve.Points, theContext);
  ReadOptionalSelectList (theSource, aCurve.Segments, theContext);
  if (IFCRM_SchemaVersion (theContext) == 2) {
    ParseEnumValue (theSource, aCurve.SelfIntersect, theContext);
    return;
  }
  // IFC2X3 and IFC4: an optional BOOLEAN, unset meaning unknown.
  boost::optional<bool> aSelfIntersect;
  ReadOptionalBoolean (theSource, aSelfIntersect, theContext);
  aCurve.SelfIntersect = !aSelfIntersect ? IFCSchema_IfcLogical::U
                                         : (*aSelfIntersect ? IFCSchema_IfcLogical::T : IFCSchema_IfcLogical::F);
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
void P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleRendering>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  if (theWithSupertypes) {
    P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleShading>().ReadAttributes (theSource, theEntity, theContext, true);
  }
  IFCSchema_IfcSurfaceStyleRendering& aRendering = IFCRM_CheckedCast<IFCSchema_IfcSurfaceStyleRendering> (theEntity);
  if (IFCRM_SchemaVersion (theContext) == 0) {
    // IFC2X3 declares Transparency on this class, right after the inherited SurfaceColour
    ReadOptionalReal (theSource, aRendering.Transparency, theContext);
  }
  IFCRM_GeneratedReader<IFCSchema_IfcSurfaceStyleRendering>::ReadOwn (theSource, aRendering, theContext);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcTriangulatedFaceSet>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // the whole list, whatever theWithSupertypes says: the inherited Closed stands between
  // Normals and CoordIndex in the records of IFC4 and IFC4X3 alike
  (void) theWithSupertypes;
  IFCSchema_IfcTriangulatedFaceSet& aSet = IFCRM_CheckedCast<IFCSchema_IfcTriangulatedFaceSet> (theEntity);
  ReadEntityRef (theSource, aSet.Coordinates, theContext);
  ReadOptionalRealListList (theSource, aSet.Normals, theContext);
  ReadOptionalBoolean (theSource, aSet.Closed, theContext);
  ReadIntegerListList (theSource, aSet.CoordIndex, theContext);
  ReadOptionalIntegerList (theSource, aSet.PnIndex, theContext);
}

}
}

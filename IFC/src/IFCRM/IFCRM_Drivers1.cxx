// Hand-written read drivers of the classes from Ifc2DCompositeCurve to IfcMaterialUsageDefinition (ASCII order of the
// class names) that the schema table marks `reader: custom`: their attribute lists differ
// between the schema versions. One body per driver; see docs/reading.md.

#include <IFCRM_Drivers1Support.hxx>
#include <IFCRM_EnumReaders.hxx>
#include <IFCRM_GeneratedDrivers.hxx>
#include <IFCRM_IFC2X3Lists.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_Readers.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

namespace mirol {
namespace internal {

namespace {

//! An optional REAL of an older file whose value has no field: read and dropped.
inline void SkipOptionalReal (boost::string_view& theSource, const P21RM_ParserContext& theContext)
{
  // The value goes into a local that ends with the call. What counts is that theSource moves past
  // the parameter, so that the next read starts at the right place and the record is consumed to
  // its end.
  boost::optional<double> aValue;
  ReadOptionalReal (theSource, aValue, theContext);
}

//! The parameter of an older file (an optional REAL) held as a new typed value in theParam.
inline void AssignParameterValue (const boost::optional<double>& theValue,
                                  boost::optional<IFCSchema_IfcCurveMeasureSelect>& theParam)
{
  // The test asks whether a value is present, not whether it differs from zero: a stated 0. passes
  // and becomes a typed value, while an unset parameter returns here and leaves theParam as it
  // was.
  if (!theValue) {
    return;
  }
  // Each call makes a new entity, so the start and end parameters of one solid do not share a
  // typed value.
  const IFCSchema_IfcParameterValueEntityHandle aParameter = MakeEntity<IFCSchema_IfcParameterValueEntity>();
  aParameter->Value() = *theValue;
  // emplace discards whatever select theParam held before and builds a new one from the handle.
  theParam.emplace (aParameter);
}

}

template <>
void P21RM_EntityDriver<IFCSchema_IfcAsymmetricIShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // Only schema version 0 runs the lambda; in the other versions the generated reader takes over
  // and theWithSupertypes is passed on to it. The lambda captures nothing, since the helper hands
  // it the source, the record already cast to its class, and the context.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcAsymmetricIShapeProfileDef> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcAsymmetricIShapeProfileDef& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ProfileList (theSrc, theRecord, theCtx);
      // Position alone ties a parameter to its field. The fields here are plain or optional
      // doubles, so two swapped lines of the same kind would still compile and would exchange the
      // dimensions without any error.
      ReadReal (theSrc, theRecord.BottomFlangeWidth, theCtx);               // OverallWidth
      ReadReal (theSrc, theRecord.OverallDepth, theCtx);
      ReadReal (theSrc, theRecord.WebThickness, theCtx);
      ReadReal (theSrc, theRecord.BottomFlangeThickness, theCtx);           // FlangeThickness
      ReadOptionalReal (theSrc, theRecord.BottomFlangeFilletRadius, theCtx); // FilletRadius
      ReadReal (theSrc, theRecord.TopFlangeWidth, theCtx);
      ReadOptionalReal (theSrc, theRecord.TopFlangeThickness, theCtx);
      ReadOptionalReal (theSrc, theRecord.TopFlangeFilletRadius, theCtx);
      // This is the last parameter of the IFC2X3 record; without the read it would be left over in
      // theSrc when the driver returns.
      SkipOptionalReal (theSrc, theCtx); // CentreOfGravityInY
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcBeam>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // Reader is deduced from this address, which works only while ReadIfc2x3ElementList names one
  // function and is neither overloaded nor a template. Nothing after the element list is read in
  // IFC2X3, so the fields of the beam itself keep the values they had before the call.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcBeam> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcBuildingElementPart>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcBuildingElementPart> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

// IFC2X3 gives a proxy a CompositionType as its last parameter. The driver carries it over to
// PredefinedType by the spelling of the literal, so the information survives although the two
// enumerations are different types.
template <>
void P21RM_EntityDriver<IFCSchema_IfcBuildingElementProxy>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcBuildingElementProxy> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcBuildingElementProxy& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      // A local takes the value because its enumeration is not that of PredefinedType. When the
      // parameter is unset, the conversion is skipped and PredefinedType is not touched.
      boost::optional<IFCSchema_IfcElementCompositionEnum> aCompositionType;
      ParseOptionalEnumValue (theSrc, aCompositionType, theCtx);
      if (aCompositionType) {
        IFCSchema_IfcBuildingElementProxyTypeEnum aType {};
        // The conversion returns false and leaves aType alone when the proxy type has no literal
        // of that spelling. Without this test the value-initialised aType, which is whatever
        // literal is numbered zero, would be stored as if the file had stated it. ELEMENT, for
        // instance, is looked up as ELEMENT, whatever number each enumeration gives it.
        if (IFCRM_ConvertEnumByName (*aCompositionType, aType)) {
          theRecord.PredefinedType = aType;
        }
      }
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcCShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcCShapeProfileDef> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcCShapeProfileDef& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ProfileList (theSrc, theRecord, theCtx);
      // The generated reader of the class's own attributes is reused because they stand in the
      // same order in the IFC2X3 record. If that generated list ever gains or loses an attribute,
      // this call has to become a series of explicit reads, or the parameter after it will be
      // misread.
      IFCRM_GeneratedReader<IFCSchema_IfcCShapeProfileDef>::ReadOwn (theSrc, theRecord, theCtx);
      SkipOptionalReal (theSrc, theCtx); // CentreOfGravityInX
    });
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
      // The property list must be consumed first: ReadOwn starts at the current position and takes
      // the next parameter for the first attribute of the complex property itself.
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
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcCurveStyle> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcCurveStyle& theRecord, const P21RM_ParserContext& theCtx) {
      // The four parameters are read one by one instead of through ReadOwn, so a field that the
      // newest list may hold after CurveColour is not looked for in an IFC2X3 record.
      ReadOptionalString (theSrc, theRecord.Name, theCtx);
      ReadOptionalSelect (theSrc, theRecord.CurveFont, theCtx);
      ReadOptionalSelect (theSrc, theRecord.CurveWidth, theCtx);
      ReadOptionalSelect (theSrc, theRecord.CurveColour, theCtx);
    });
}

// One body serves all versions, as the lists differ only at their end. The supertype flag has no
// effect here: theSource must stand at Elements on entry, and the full list is read in either
// case.
template <>
void P21RM_EntityDriver<IFCSchema_IfcDerivedUnit>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool /*theWithSupertypes*/) const
{
  // The class check precedes the first read, so an entity of another class throws std::bad_cast
  // before theSource has moved.
  IFCSchema_IfcDerivedUnit& aUnit = IFCRM_CheckedCast<IFCSchema_IfcDerivedUnit> (theEntity);
  ReadEntityRefList<IFCSchema_IfcDerivedUnitElement> (theSource, aUnit.Elements, theContext);
  ParseEnumValue (theSource, aUnit.UnitType, theContext);
  ReadOptionalString (theSource, aUnit.UserDefinedType, theContext);
  // Version 2 reads four parameters, the others three. Asking for Name in an older record would
  // reach past its last parameter.
  if (IFCRM_SchemaVersion (theContext) == 2) {
    ReadOptionalString (theSource, aUnit.Name, theContext);
  }
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcDirectrixCurveSweptAreaSolid>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // Inherited parameters come first in the record, so the supertype driver has to run before
  // Directrix is read; true makes it read its own supertypes as well. When the flag is false,
  // theSource must already stand at Directrix.
  if (theWithSupertypes) {
    P21RM_EntityDriver<IFCSchema_IfcSweptAreaSolid>().ReadAttributes (theSource, theEntity, theContext, true);
  }
  IFCSchema_IfcDirectrixCurveSweptAreaSolid& aSolid = IFCRM_CheckedCast<IFCSchema_IfcDirectrixCurveSweptAreaSolid> (theEntity);
  ReadEntityRef<IFCSchema_IfcCurve> (theSource, aSolid.Directrix, theContext);
  // Only in version 2 do the two parameters have the select form of the fields and go straight
  // into them. The return keeps the older form below from reading on past the record.
  if (IFCRM_SchemaVersion (theContext) == 2) {
    ReadOptionalSelect (theSource, aSolid.StartParam, theContext);
    ReadOptionalSelect (theSource, aSolid.EndParam, theContext);
    return;
  }
  // IFC2X3 and IFC4: the parameters are optional REALs (IfcParameterValue).
  boost::optional<double> aStart;
  boost::optional<double> anEnd;
  // Both reads follow the record order, and the conversions come after them because they no longer
  // touch theSource. With 0., $ in the file, StartParam holds a parameter value of 0 and EndParam
  // is left unset.
  ReadOptionalReal (theSource, aStart, theContext);
  ReadOptionalReal (theSource, anEnd, theContext);
  AssignParameterValue (aStart, aSolid.StartParam);
  AssignParameterValue (anEnd, aSolid.EndParam);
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
      // The element list comes first; the identifier behind it is the last parameter of this
      // record, and it has to be read even though its value is not kept.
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
      // Height stands before width in the record. Both are optional doubles, so the compiler would
      // not notice if these two lines were exchanged.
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
      // This call consumes every parameter the driver reads from the IFC2X3 record; the assignment
      // below it takes nothing from theSrc.
      ReadIfc2x3ElementTypeList (theSrc, theRecord, theCtx);
      // The file states no kind of fastener: the required value says so rather than
      // taking the first literal.
      theRecord.PredefinedType = IFCSchema_IfcFastenerTypeEnum::NOTDEFINED;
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
      // The place of assembly follows directly on the type list and is read as a required value,
      // hence ParseEnumValue and not the optional form.
      ParseEnumValue (theSrc, theRecord.AssemblyPlace, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcIShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcIShapeProfileDef> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcIShapeProfileDef& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ProfileList (theSrc, theRecord, theCtx);
      // The same five values open the list of the asymmetric profile above, but here each has a
      // field of its own name. Reading ends at FilletRadius, and other fields of the class keep
      // the values they had.
      ReadReal (theSrc, theRecord.OverallWidth, theCtx);
      ReadReal (theSrc, theRecord.OverallDepth, theCtx);
      ReadReal (theSrc, theRecord.WebThickness, theCtx);
      ReadReal (theSrc, theRecord.FlangeThickness, theCtx);
      ReadOptionalReal (theSrc, theRecord.FilletRadius, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcIndexedPolyCurve>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The supertype driver consumes the inherited parameters first; with the flag false, theSource
  // must already stand at Points.
  if (theWithSupertypes) {
    P21RM_EntityDriver<IFCSchema_IfcBoundedCurve>().ReadAttributes (theSource, theEntity, theContext, true);
  }
  IFCSchema_IfcIndexedPolyCurve& aCurve = IFCRM_CheckedCast<IFCSchema_IfcIndexedPolyCurve> (theEntity);
  ReadEntityRef<IFCSchema_IfcCartesianPointList> (theSource, aCurve.Points, theContext);
  ReadOptionalSelectList (theSource, aCurve.Segments, theContext);
  // Version 2 states a logical value with three literals, which is parsed straight into the field.
  // Points and Segments are the same in all versions and are therefore read before the branch.
  if (IFCRM_SchemaVersion (theContext) == 2) {
    ParseEnumValue (theSource, aCurve.SelfIntersect, theContext);
    return;
  }
  // IFC2X3 and IFC4: an optional BOOLEAN, unset meaning unknown.
  boost::optional<bool> aSelfIntersect;
  ReadOptionalBoolean (theSource, aSelfIntersect, theContext);
  // Presence is tested first because an empty optional must not be dereferenced. A stated .T.
  // becomes T, .F. becomes F, and $ becomes U, so an omitted value is not mistaken for a statement
  // that the curve does not intersect itself.
  aCurve.SelfIntersect = !aSelfIntersect ? IFCSchema_IfcLogical::U
                                         : (*aSelfIntersect ? IFCSchema_IfcLogical::T : IFCSchema_IfcLogical::F);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcLShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcLShapeProfileDef> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcLShapeProfileDef& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ProfileList (theSrc, theRecord, theCtx);
      IFCRM_GeneratedReader<IFCSchema_IfcLShapeProfileDef>::ReadOwn (theSrc, theRecord, theCtx);
      // An L shape states two coordinates of its centre of gravity where the C shape states one,
      // hence two skips, both after the class's own attributes.
      SkipOptionalReal (theSrc, theCtx); // CentreOfGravityInX
      SkipOptionalReal (theSrc, theCtx); // CentreOfGravityInY
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterial>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMaterial> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcMaterial& theRecord, const P21RM_ParserContext& theCtx) {
      // The name is the only parameter of an IFC2X3 material, so the other fields of the class are
      // left alone.
      ReadString (theSrc, theRecord.Name, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterialLayer>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMaterialLayer> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcMaterialLayer& theRecord, const P21RM_ParserContext& theCtx) {
      // An unset Material is accepted, and the layer still takes its thickness from the next
      // parameter. Only these three parameters are read in IFC2X3.
      ReadOptionalEntityRef<IFCSchema_IfcMaterial> (theSrc, theRecord.Material, theCtx);
      ReadReal (theSrc, theRecord.LayerThickness, theCtx);
      ParseOptionalEnumValue (theSrc, theRecord.IsVentilated, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterialLayerSet>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMaterialLayerSet> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcMaterialLayerSet& theRecord, const P21RM_ParserContext& theCtx) {
      // The reference list comes before the name, and the record ends there in IFC2X3.
      ReadEntityRefList<IFCSchema_IfcMaterialLayer> (theSrc, theRecord.MaterialLayers, theCtx);
      ReadOptionalString (theSrc, theRecord.LayerSetName, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterialLayerSetUsage>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMaterialLayerSetUsage> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcMaterialLayerSetUsage& theRecord, const P21RM_ParserContext& theCtx) {
      ReadEntityRef<IFCSchema_IfcMaterialLayerSet> (theSrc, theRecord.ForLayerSet, theCtx);
      // The two enumerations are adjacent but of different types, so each is parsed against the
      // literals of its own field. A record #12, .AXIS2., .POSITIVE., -150. gives the direction
      // AXIS2, the sense POSITIVE and an offset of -150; the sign of the offset is kept as read.
      ParseEnumValue (theSrc, theRecord.LayerSetDirection, theCtx);
      ParseEnumValue (theSrc, theRecord.DirectionSense, theCtx);
      ReadReal (theSrc, theRecord.OffsetFromReferenceLine, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMaterialProperties>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMaterialProperties> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcMaterialProperties& theRecord, const P21RM_ParserContext& theCtx) {
      // No inherited list is read first: the IFC2X3 record starts with the class's own attributes,
      // and inherited fields keep the values they had.
      IFCRM_GeneratedReader<IFCSchema_IfcMaterialProperties>::ReadOwn (theSrc, theRecord, theCtx);
    });
}

}
}

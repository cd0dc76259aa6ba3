// Hand-written read drivers of the classes from IfcMeasureWithUnit to IfcWindowType (ASCII order of the
// class names) that the schema table marks `reader: custom`: their attribute lists differ
// between the schema versions. One body per driver; see docs/reading.md.

#include <IFCRM_Drivers1Support.hxx>
#include <IFCRM_EnumReaders.hxx>
#include <IFCRM_GeneratedDrivers.hxx>
#include <IFCRM_IFC2X3Lists.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_Readers.hxx>
#include <IFCSchema_Classes.hxx>

namespace mirol {
namespace internal {

namespace {

//! IFC2X3 ramp, roof or stair: the element list, then ShapeType, whose literal table is that
//! of PredefinedType; PredefinedType is present when ShapeType reads.
template <typename T>
void ReadIfc2x3ElementAndShapeType (boost::string_view& theSource, T& theRecord, const P21RM_ParserContext& theContext)
{
  // The element list has to be consumed first, as ShapeType is the parameter right behind it.
  ReadIfc2x3ElementList (theSource, theRecord, theContext);
  // The enumeration type is taken from the optional field itself, which lets one template serve
  // ramp, roof and stair. The initial value is a placeholder and is not stored when the parse
  // fails.
  typename decltype (theRecord.PredefinedType)::value_type aShapeType {};
  // The position is saved before the parse because ParseEnumValue may move theSource;
  // NoteOptionalLoss needs the place where the lost value began.
  const char* const aStart = theSource.data();
  // ShapeType is read as a required value, so the boolean result is what separates a usable
  // literal from one that is not. Only on success does the optional PredefinedType receive a
  // value, so a failure cannot leave the placeholder in the record.
  if (ParseEnumValue (theSource, aShapeType, theContext)) {
    theRecord.PredefinedType = aShapeType;
  } else {
    P21RM_ParserHelper::NoteOptionalLoss (theContext, aStart); // PredefinedType stays absent
  }
}

//! IFC2X3 quantity: the quantity list, then the value (no Formula).
template <typename T, double T::*Value>
void ReadIfc2x3Quantity (boost::string_view& theSource, T& theRecord, const P21RM_ParserContext& theContext)
{
  // Value is a pointer to member fixed at compile time, so one body fills AreaValue, CountValue,
  // LengthValue and the rest. It must name a double of T itself: a field of another type does not
  // compile as the template argument.
  ReadIfc2x3QuantityList (theSource, theRecord, theContext);
  ReadReal (theSource, theRecord.*Value, theContext);
}

//! IFC2X3 simple property: the property list, then the class's own attributes, unchanged.
template <typename T>
void ReadIfc2x3PropertyAndOwn (boost::string_view& theSource, T& theRecord, const P21RM_ParserContext& theContext)
{
  // The two calls depend on their order, since ReadOwn takes the next parameter for the first
  // attribute of T. The reuse holds as long as the generated own list of T matches the one in
  // IFC2X3.
  ReadIfc2x3PropertyList (theSource, theRecord, theContext);
  IFCRM_GeneratedReader<T>::ReadOwn (theSource, theRecord, theContext);
}

//! IFC2X3 T or U profile: the profile list, the own attributes, then the centre of gravity,
//! which the newer schemas dropped: read and not kept.
template <typename T>
void ReadIfc2x3ProfileAndCentre (boost::string_view& theSource, T& theRecord, const P21RM_ParserContext& theContext)
{
  ReadIfc2x3ProfileList (theSource, theRecord, theContext);
  IFCRM_GeneratedReader<T>::ReadOwn (theSource, theRecord, theContext);
  // One coordinate is dropped here, against two for the L shape. It is still read, so that no
  // parameter is left over at the end of the record.
  boost::optional<double> aCentreOfGravity;
  ReadOptionalReal (theSource, aCentreOfGravity, theContext);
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
      // Diameter and length are both optional doubles that follow the element list; only their
      // order tells them apart.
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
      // The type list is all that is read from the file for this class in IFC2X3. The value set
      // after it is a fixed statement that the kind is unknown and replaces whatever
      // PredefinedType held before.
      ReadIfc2x3ElementTypeList (theSrc, theRecord, theCtx);
      // IFC2X3 has no PredefinedType: the required field says so rather than keep the first literal
      theRecord.PredefinedType = IFCSchema_IfcMechanicalFastenerTypeEnum::NOTDEFINED;
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcMember>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // In IFC2X3 the element list is the whole record, so fields of the member itself are not
  // assigned. The function's address is enough as a reader because a record of the derived class
  // binds to its base class parameter.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcMember> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcOpeningElement>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // As for the other plain elements, theWithSupertypes has an effect only in the newer versions;
  // in IFC2X3 the flat element list is read even when the flag is false.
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
  // The template argument has to be written out: Reader is deduced from the address, and the bare
  // name of a function template would give the compiler no type to deduce.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcPropertyEnumeratedValue> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3PropertyAndOwn<IFCSchema_IfcPropertyEnumeratedValue>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPropertyListValue>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The list value shares the reader of the enumerated and single values; what differs is only the
  // ReadOwn that the template argument selects.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcPropertyListValue> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3PropertyAndOwn<IFCSchema_IfcPropertyListValue>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcPropertySingleValue>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcPropertySingleValue> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3PropertyAndOwn<IFCSchema_IfcPropertySingleValue>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityArea>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // Both arguments are needed, the class and its value field. With 12.5 after the quantity list of
  // an IFC2X3 record, AreaValue becomes 12.5.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityArea> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3Quantity<IFCSchema_IfcQuantityArea, &IFCSchema_IfcQuantityArea::AreaValue>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityCount>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The count is read as a REAL like the other quantities, because the shared reader accepts only
  // members of type double.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityCount> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3Quantity<IFCSchema_IfcQuantityCount, &IFCSchema_IfcQuantityCount::CountValue>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityLength>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityLength> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3Quantity<IFCSchema_IfcQuantityLength, &IFCSchema_IfcQuantityLength::LengthValue>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityVolume>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // Class and member must be changed together when this block is copied for another quantity: a
  // member of an unrelated class does not match the pointer type and is refused by the compiler.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityVolume> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3Quantity<IFCSchema_IfcQuantityVolume, &IFCSchema_IfcQuantityVolume::VolumeValue>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcQuantityWeight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcQuantityWeight> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3Quantity<IFCSchema_IfcQuantityWeight, &IFCSchema_IfcQuantityWeight::WeightValue>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRamp>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // A ramp's ShapeType reaches PredefinedType through the shared reader. When its literal cannot
  // be read, the loss is noted and the ramp keeps its other attributes.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRamp> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3ElementAndShapeType<IFCSchema_IfcRamp>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRampFlight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // Unlike the ramp, a ramp flight has no ShapeType behind the element list in IFC2X3, so the
  // plain list reader is enough.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRampFlight> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

// The IFC2X3 record describes the bar by a role, which becomes PredefinedType by way of its
// literal. The role stands between BarLength and BarSurface, so its outcome must not change the
// order in which the remaining parameters are read.
template <>
void P21RM_EntityDriver<IFCSchema_IfcReinforcingBar>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcReinforcingBar> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcReinforcingBar& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      ReadOptionalString (theSrc, theRecord.SteelGrade, theCtx);
      // Diameter, cross section area and length are consecutive optional doubles; an exchange of
      // these lines would compile and mix up the values.
      ReadOptionalReal (theSrc, theRecord.NominalDiameter, theCtx);
      ReadOptionalReal (theSrc, theRecord.CrossSectionArea, theCtx);
      ReadOptionalReal (theSrc, theRecord.BarLength, theCtx);
      // The starting literal is only a placeholder: it is overwritten when the parse succeeds and
      // ignored when it fails.
      IFCSchema_IfcReinforcingBarRoleEnum aBarRole = IFCSchema_IfcReinforcingBarRoleEnum::ANCHORING;
      // Saved before the parse, so that a loss can be noted at the start of the role and not where
      // the parser stopped.
      const char* const aRoleStart = theSrc.data();
      if (!ParseEnumValue (theSrc, aBarRole, theCtx)) {
        P21RM_ParserHelper::NoteOptionalLoss (theCtx, aRoleStart); // PredefinedType stays absent
      } else {
        // the role's literal, by name: every role has its type (SPACEBAR has no role)
        IFCSchema_IfcReinforcingBarTypeEnum aType = IFCSchema_IfcReinforcingBarTypeEnum::NOTDEFINED;
        // The result of the conversion can be ignored because aType already holds NOTDEFINED,
        // which a failed lookup leaves unchanged. A role MAIN is looked up by that name and gives
        // the type MAIN.
        IFCRM_ConvertEnumByName (aBarRole, aType);
        theRecord.PredefinedType = aType;
      }
      // BarSurface is read after both branches, so a role that could not be kept does not cost the
      // bar its surface.
      ParseOptionalEnumValue (theSrc, theRecord.BarSurface, theCtx);
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRelDecomposes>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // Only GlobalId, OwnerHistory, Name and Description are consumed in IFC2X3. Anything that
  // follows Description stays in theSource for the caller to read.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRelDecomposes> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3RootList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRelDefines>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The root list reader takes an IfcRoot, to which this record converts as a derived class. As
  // above, parameters after Description are left unread.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRelDefines> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3RootList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcRoof>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // PredefinedType of a roof is filled from ShapeType and stays absent if that literal does not
  // read.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcRoof> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3ElementAndShapeType<IFCSchema_IfcRoof>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSimpleProperty>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The property list alone is read in IFC2X3. The drivers of the enumerated, list and single
  // values do not come through here in that version, since their shared reader calls the property
  // list itself; a change to this driver would not reach them.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcSimpleProperty> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3PropertyList);
}

// IFC2X3 tells whether a space is internal or external, and the driver turns this into
// PredefinedType by name. The result distinguishes an unreadable value, which leaves the field
// absent, from a value without a matching space type, which gives NOTDEFINED.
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
      // EXTERNAL is a placeholder for the parser to overwrite; hasPlace guards against its use
      // when nothing was read.
      IFCSchema_IfcInternalOrExternalEnum aPlace = IFCSchema_IfcInternalOrExternalEnum::EXTERNAL;
      // The start of the parameter is kept for the note below, as theSrc may have moved by the
      // time the parse reports failure.
      const char* const aPlaceStart = theSrc.data();
      const bool hasPlace = ParseEnumValue (theSrc, aPlace, theCtx);
      if (!hasPlace) {
        P21RM_ParserHelper::NoteOptionalLoss (theCtx, aPlaceStart); // PredefinedType stays absent
      }
      // The elevation is the parameter behind the place, so it is read whether or not the place
      // could be used.
      ReadOptionalReal (theSrc, theRecord.ElevationWithFlooring, theCtx);
      if (hasPlace) {
        // EXTERNAL, INTERNAL and NOTDEFINED by name; the finer external kinds have no space type
        IFCSchema_IfcSpaceTypeEnum aType = IFCSchema_IfcSpaceTypeEnum::NOTDEFINED;
        // The conversion needs no check, as aType keeps NOTDEFINED when the name is not found.
        // EXTERNAL becomes EXTERNAL, while EXTERNAL_EARTH, which has no space type of that name,
        // ends as NOTDEFINED.
        IFCRM_ConvertEnumByName (aPlace, aType);
        theRecord.PredefinedType = aType;
      }
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcStair>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // Ramp, roof and stair share one template; its lookup of the enumeration type from
  // PredefinedType is what makes the stair's own literals apply here.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcStair> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3ElementAndShapeType<IFCSchema_IfcStair>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcStairFlight>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcStairFlight> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcStairFlight& theRecord, const P21RM_ParserContext& theCtx) {
      ReadIfc2x3ElementList (theSrc, theRecord, theCtx);
      // The file's NumberOfRiser goes into the plural field. The two counts are read as integers
      // and the two lengths after them as reals, in the order of the record.
      ReadOptionalInteger (theSrc, theRecord.NumberOfRisers, theCtx); // NumberOfRiser
      ReadOptionalInteger (theSrc, theRecord.NumberOfTreads, theCtx);
      ReadOptionalReal (theSrc, theRecord.RiserHeight, theCtx);
      ReadOptionalReal (theSrc, theRecord.TreadLength, theCtx);
    });
}

// Transparency belongs to this class in IFC2X3 and to the supertype in the newer lists, so the two
// drivers have to agree on who reads it. For an IFC2X3 record beginning #5, 0.2, the shading
// driver takes #5 as SurfaceColour, this one takes 0.2 as Transparency, and ReadOwn starts at the
// third parameter.
template <>
void P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleRendering>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  if (theWithSupertypes) {
    // This uses the shading specialisation that is defined further down. It has to be declared
    // before this point, because an explicit specialisation may not follow a use that would
    // instantiate the general template.
    P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleShading>().ReadAttributes (theSource, theEntity, theContext, true);
  }
  IFCSchema_IfcSurfaceStyleRendering& aRendering = IFCRM_CheckedCast<IFCSchema_IfcSurfaceStyleRendering> (theEntity);
  // The version test does not depend on theWithSupertypes: even when the inherited part is left
  // out, an IFC2X3 record has Transparency in front of the remaining attributes. In the other
  // versions the field is left to the supertype, and a read here would take the first own
  // attribute by mistake.
  if (IFCRM_SchemaVersion (theContext) == 0) {
    // IFC2X3 declares Transparency on this class, right after the inherited SurfaceColour
    ReadOptionalReal (theSource, aRendering.Transparency, theContext);
  }
  // By now theSource stands at the same attribute in all versions, so one generated list serves
  // them all.
  IFCRM_GeneratedReader<IFCSchema_IfcSurfaceStyleRendering>::ReadOwn (theSource, aRendering, theContext);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSurfaceStyleShading>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcSurfaceStyleShading> (
    theSource, theEntity, theContext, theWithSupertypes,
    [] (boost::string_view& theSrc, IFCSchema_IfcSurfaceStyleShading& theRecord, const P21RM_ParserContext& theCtx) {
      // Reading Transparency here as well would make the rendering driver consume it twice and
      // shift every attribute after it.
      ReadEntityRef (theSrc, theRecord.SurfaceColour, theCtx); // Transparency: read by IfcSurfaceStyleRendering
    });
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcSystemFurnitureElementType>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The class adds nothing to the element type list in IFC2X3, so its own fields keep the values
  // they had.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcSystemFurnitureElementType> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementTypeList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcTShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The profile list, the T shape's own attributes and one discarded centre coordinate make up the
  // IFC2X3 record.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcTShapeProfileDef> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3ProfileAndCentre<IFCSchema_IfcTShapeProfileDef>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcTriangulatedFaceSet>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // the whole list, whatever theWithSupertypes says: the inherited Closed stands between
  // Normals and CoordIndex in the records of IFC4 and IFC4X3 alike
  (void) theWithSupertypes;
  // The cast comes before any read, so a wrong class throws with theSource unmoved. As the whole
  // list is read here, theSource must stand at Coordinates on entry even when the flag is false.
  IFCSchema_IfcTriangulatedFaceSet& aSet = IFCRM_CheckedCast<IFCSchema_IfcTriangulatedFaceSet> (theEntity);
  ReadEntityRef (theSource, aSet.Coordinates, theContext);
  ReadOptionalRealListList (theSource, aSet.Normals, theContext);
  // Closed is an inherited field but is read in its place in the record. Leaving it to a supertype
  // driver would take it before Coordinates and put every later value out of step.
  ReadOptionalBoolean (theSource, aSet.Closed, theContext);
  ReadIntegerListList (theSource, aSet.CoordIndex, theContext);
  // PnIndex may be unset, unlike CoordIndex before it, which is read as a required list of integer
  // lists.
  ReadOptionalIntegerList (theSource, aSet.PnIndex, theContext);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcUShapeProfileDef>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The U shape has the same layout as the T shape, with a single centre coordinate at the end.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcUShapeProfileDef> (theSource, theEntity, theContext, theWithSupertypes,
                                          &ReadIfc2x3ProfileAndCentre<IFCSchema_IfcUShapeProfileDef>);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcWall>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // A wall is complete after the element list in IFC2X3, and no kind of wall is derived from the
  // record.
  IFCRM_ReadIfc2x3OrNewest<IFCSchema_IfcWall> (theSource, theEntity, theContext, theWithSupertypes, &ReadIfc2x3ElementList);
}

template <>
void P21RM_EntityDriver<IFCSchema_IfcWallStandardCase>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext& theContext, bool theWithSupertypes) const
{
  // The standard case names the element list itself and does not go through the driver of IfcWall,
  // so an IFC2X3 change made there has to be repeated here.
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
      // As for a door, height precedes width, and the record ends with these two optional values.
      // Other fields of the window are not assigned in IFC2X3.
      ReadOptionalReal (theSrc, theRecord.OverallHeight, theCtx);
      ReadOptionalReal (theSrc, theRecord.OverallWidth, theCtx);
    });
}

}
}

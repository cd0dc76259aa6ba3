/*
 * Turns property tables, property libraries and materials into IFC entities for one export. A
 * table hands its values one by one to the operator() overloads, which append to a single property
 * list, and that list becomes a property set. Sets are cached per table in the shared context, so
 * a batch can be built in parallel first and then simply looked up. Materials draw on the same
 * cache and stay pending in the context together with the objects that use them. The caches have
 * no lock of their own, so they must be changed from one thread at a time.
 */
#include <IFCModelWG_PropertyTableConverter.hxx>

#include <IFCBIMW_ConverterContext.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWG_AppearanceHelper.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <Base_ParallelFor.hxx>

#include <cstdint>
#include <string>
#include <unordered_set>

namespace mirol {
namespace internal {

namespace {

const char* const THE_VALIDATION_DESCRIPTION = "geometric validation property";

// Wraps a raw value in a new entity of type T and returns it as the general IfcValue. T decides
// the IFC type that is written, such as IfcReal or IfcVolumeMeasure; V only has to be assignable
// to T's value.
template <class T, class V>
IFCSchema_IfcValue TypedValue (const V& theValue)
{
  boost::intrusive_ptr<T> anEntity = MakeEntity<T>();
  anEntity->Value() = theValue;
  return IFCSchema_IfcValue (anEntity);
}

}

IFCModelWG_PropertyTableConverter::IFCModelWG_PropertyTableConverter (
  const std::shared_ptr<IFCWG_Helper::UnitsPack>& theUnits, const std::shared_ptr<IFC_WriterParametersImpl>& theParameters)
: myUnits (theUnits), myParameters (theParameters)
{
}

IFCModelWG_PropertyTableConverter::~IFCModelWG_PropertyTableConverter() = default;

void IFCModelWG_PropertyTableConverter::AddSingleValueProperty (const Base_UTF16String& theName,
                                                                const IFCSchema_IfcValue& theValue)
{
  myProperties.emplace_back (CreatePropertySingleValue (theName.ToUTF8(), theValue, boost::none, boost::none));
}

void IFCModelWG_PropertyTableConverter::AddGeometricValidationProperty (const Base_String& theName,
                                                                        const IFCSchema_IfcValue& theValue,
                                                                        const IFCSchema_IfcUnit& theUnit)
{
  myProperties.emplace_back (
    CreatePropertySingleValue (theName, theValue, theUnit, Base_String (THE_VALIDATION_DESCRIPTION)));
}

// No scaling happens here: the three numbers are labelled with the base length unit as they come,
// so callers must already have divided them by UnitCoef().
IFCSchema_IfcComplexPropertyHandle IFCModelWG_PropertyTableConverter::CreateCoordinateProperty (
  const Base_String& theCoordinateDescription, const Base_String& theName, double theX, double theY, double theZ,
  const boost::optional<Base_String>& theDescription)
{
  const IFCSchema_IfcUnit aUnit (myUnits->myBase);
  Base_Vector<IFCSchema_IfcPropertyHandle> aCoordinates;
  aCoordinates.emplace_back (CreatePropertySingleValue (Base_String ("X"), TypedValue<IFCSchema_IfcRealEntity> (theX),
                                                        aUnit, theCoordinateDescription));
  aCoordinates.emplace_back (CreatePropertySingleValue (Base_String ("Y"), TypedValue<IFCSchema_IfcRealEntity> (theY),
                                                        aUnit, theCoordinateDescription));
  aCoordinates.emplace_back (CreatePropertySingleValue (Base_String ("Z"), TypedValue<IFCSchema_IfcRealEntity> (theZ),
                                                        aUnit, theCoordinateDescription));
  return CreateComplexProperty (aCoordinates, theName, theDescription);
}

IFCSchema_IfcValue IFCModelWG_PropertyTableConverter::CreateTextValue (const Base_UTF16String& theText)
{
  return TypedValue<IFCSchema_IfcTextEntity> (theText.ToUTF8());
}

// The result is one complex property that holds two more, one for each corner, and each of these
// holds X, Y and Z. All three complex properties carry the same name, so a reader tells the
// corners apart by the coordinate description and by their order, minimum first. Dividing by the
// factor brings model lengths into the file's unit: with a factor of 1000, a corner at X = 2500 is
// written as 2.5.
void IFCModelWG_PropertyTableConverter::operator() (const Base_UTF16String& theName, const ModelData_Box& theValue)
{
  // Boxes and points under any name are written in the file's length unit.
  const double aFactor = myParameters->UnitCoef();
  // Only the model's own bounding box gets the fixed name and the validation description. A box
  // under another name keeps that name and has no description, but is scaled just the same.
  const bool isCore = theName == ModelData_PropertyTable::BoundingBoxPropertyName();
  const Base_String aName = isCore ? Base_String ("bounding box") : theName.ToUTF8();
  const boost::optional<Base_String> aDescription =
    isCore ? boost::optional<Base_String> (Base_String (THE_VALIDATION_DESCRIPTION)) : boost::none;
  const ModelData_Point& aMin = theValue.MinCorner();
  const ModelData_Point& aMax = theValue.MaxCorner();
  Base_Vector<IFCSchema_IfcPropertyHandle> aCorners;
  aCorners.emplace_back (CreateCoordinateProperty (Base_String ("bounding box min corner point"), aName,
                                                   aMin.X() / aFactor, aMin.Y() / aFactor, aMin.Z() / aFactor,
                                                   aDescription));
  aCorners.emplace_back (CreateCoordinateProperty (Base_String ("bounding box max corner point"), aName,
                                                   aMax.X() / aFactor, aMax.Y() / aFactor, aMax.Z() / aFactor,
                                                   aDescription));
  myProperties.emplace_back (CreateComplexProperty (aCorners, aName, aDescription));
}

// Points are scaled like box corners, whatever their name. The centroid property alone is renamed
// and marked as a validation property.
void IFCModelWG_PropertyTableConverter::operator() (const Base_UTF16String& theName, const ModelData_Point& theValue)
{
  const double aFactor = myParameters->UnitCoef();
  const bool isCore = theName == ModelData_PropertyTable::CentroidPropertyName();
  myProperties.emplace_back (CreateCoordinateProperty (
    isCore ? Base_String ("centre point") : Base_String (""), isCore ? Base_String ("centroid") : theName.ToUTF8(),
    theValue.X() / aFactor, theValue.Y() / aFactor, theValue.Z() / aFactor,
    isCore ? boost::optional<Base_String> (Base_String (THE_VALIDATION_DESCRIPTION)) : boost::none));
}

void IFCModelWG_PropertyTableConverter::operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue)
{
  AddSingleValueProperty (theName, CreateTextValue (theValue));
}

// Going through unsigned types makes the cut a plain remainder modulo 2^32: a time value of
// 5000000000 is written as 705032704.
void IFCModelWG_PropertyTableConverter::operator() (const Base_UTF16String& theName,
                                                    ModelData_PropertyTable::TimeType theValue)
{
  // The time stamp keeps the low 32 bits of the time value.
  const auto aLow = static_cast<std::int32_t> (static_cast<std::uint32_t> (static_cast<std::uint64_t> (theValue)));
  AddSingleValueProperty (theName, TypedValue<IFCSchema_IfcTimeStampEntity> (aLow));
}

// The name decides both the scaling and the IFC type. Volume is divided by the cube of the factor
// and area by its square: with a factor of 1000, a volume of 2e9 is written as 2 and an area of
// 3e6 as 3. Other numbers may not be lengths at all, so they go out unscaled, as plain reals
// without a unit.
void IFCModelWG_PropertyTableConverter::operator() (const Base_UTF16String& theName, double theValue)
{
  const double aFactor = myParameters->UnitCoef();
  if (theName == ModelData_PropertyTable::VolumePropertyName()) {
    AddGeometricValidationProperty (Base_String ("volume"),
                                    TypedValue<IFCSchema_IfcVolumeMeasureEntity> (theValue / (aFactor * aFactor * aFactor)),
                                    IFCSchema_IfcUnit (myUnits->myCube));
  } else if (theName == ModelData_PropertyTable::SurfaceAreaPropertyName()) {
    AddGeometricValidationProperty (Base_String ("surface area"),
                                    TypedValue<IFCSchema_IfcAreaMeasureEntity> (theValue / (aFactor * aFactor)),
                                    IFCSchema_IfcUnit (myUnits->mySquare));
  } else {
    AddSingleValueProperty (theName, TypedValue<IFCSchema_IfcRealEntity> (theValue));
  }
}

// Widening to double reuses the name checks there, so a volume or surface area stored as float is
// scaled and marked too.
void IFCModelWG_PropertyTableConverter::operator() (const Base_UTF16String& theName, float theValue)
{
  (*this) (theName, static_cast<double> (theValue));
}

// A long long goes through the text overload and is written as IfcText; only the int overload
// produces an IfcInteger.
void IFCModelWG_PropertyTableConverter::operator() (const Base_UTF16String& theName, long long theValue)
{
  // The classic decimal text, whatever the global locale.
  (*this) (theName, Base_UTF16String (std::to_string (theValue).c_str()));
}

void IFCModelWG_PropertyTableConverter::operator() (const Base_UTF16String& theName, int theValue)
{
  AddSingleValueProperty (theName, TypedValue<IFCSchema_IfcIntegerEntity> (theValue));
}

namespace {

//! A new property set of theTable's properties, in the table's order.
IFCSchema_IfcPropertySetHandle MakePropertySet (const IFCBIMW_ConverterContext& theContext,
                                                const ModelData_PropertyTable& theTable)
{
  // The converter lives for one table only. Its property list is therefore never shared, which
  // lets several calls of this function run at the same time.
  IFCModelWG_PropertyTableConverter aConverter (theContext.myUnitsPack, theContext.myParameters);
  theTable.Accept (aConverter);
  Base_Vector<IFCSchema_IfcPropertyHandle> aProperties (aConverter.Properties().begin(), aConverter.Properties().end());
  return CreatePropertySet (aProperties, theTable.Name().ToUTF8(), theContext.myOwnerHistory);
}

}

IFCSchema_IfcPropertySetHandle ConvertPropertyTable (IFCBIMW_ConverterContext& theContext,
                                                     const ModelData_PropertyTable& theTable)
{
  // Null tables are turned away before the look-up, so the cache never holds an entry for one.
  if (theTable.IsNull()) {
    return nullptr;
  }
  const auto anIt = theContext.myPropertySets.find (theTable);
  if (anIt != theContext.myPropertySets.end()) {
    return anIt->second;
  }
  IFCSchema_IfcPropertySetHandle aSet = MakePropertySet (theContext, theTable);
  theContext.myPropertySets.emplace (theTable, aSet);
  return aSet;
}

void ConvertPropertyTables (IFCBIMW_ConverterContext& theContext, const std::vector<ModelData_PropertyTable>& theTables)
{
  // Only the tables without a set yet, each once; their sets are made on all cores (each
  // reads the shared context only) and cached in the order of theTables.
  std::vector<ModelData_PropertyTable> aTables;
  std::unordered_set<ModelData_PropertyTable, IFCBIMW_ObjectHash, IFCBIMW_ObjectEqual> aSeen;
  for (const ModelData_PropertyTable& aTable : theTables) {
    // The order of the tests matters: insert() changes aSeen, so it comes last and its result is
    // false for a repeated table. For the tables A, B, A and a null one, with B already cached,
    // only A is collected, once.
    if (!aTable.IsNull() && theContext.myPropertySets.find (aTable) == theContext.myPropertySets.end()
        && aSeen.insert (aTable).second) {
      aTables.push_back (aTable);
    }
  }
  // One slot per table is made beforehand, so each task writes only its own element and needs no
  // lock, and the result does not depend on which task ends first.
  std::vector<IFCSchema_IfcPropertySetHandle> aSets (aTables.size());
  Base_ParallelForIf (theContext.myParameters->ParallelProcessing() && aTables.size() > 1, aTables.size(),
                      [&] (std::size_t i) { aSets[i] = MakePropertySet (theContext, aTables[i]); },
                      oneapi::tbb::auto_partitioner());
  for (std::size_t i = 0; i < aTables.size(); ++i) {
    // The cache is filled only after the loop has ended, because an unordered_map must not be
    // changed while other threads use it.
    theContext.myPropertySets.emplace (aTables[i], std::move (aSets[i]));
  }
}

std::vector<IFCSchema_IfcPropertySetHandle> ConvertPropertyLibrary (IFCBIMW_ConverterContext& theContext,
                                                                    const ModelData_BIMPropertyLibrary& theLibrary)
{
  std::vector<IFCSchema_IfcPropertySetHandle> aSets;
  // A library without content gives an empty list, and no iterator is made on it.
  if (!theLibrary.SharedImpl()) {
    return aSets;
  }
  for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theLibrary); anIt.HasNext();) {
    const ModelData_PropertyTable aTable = anIt.Next();
    if (aTable.IsNull()) {
      continue;
    }
    IFCSchema_IfcPropertySetHandle aSet = ConvertPropertyTable (theContext, aTable);
    // A set without properties is left out of the result but stays in the cache, so its table is
    // not converted again.
    if (aSet && !aSet->HasProperties.empty()) {
      aSets.emplace_back (std::move (aSet));
    }
  }
  return aSets;
}

IFCSchema_IfcMaterialDefinitionRepresentationHandle CreateMaterialAppearance (IFCBIMW_ConverterContext& theContext,
                                                                              const IFCSchema_IfcMaterialHandle& theMaterial,
                                                                              const ModelData_Appearance& theAppearance)
{
  const IFCSchema_IfcPresentationStyleHandle aStyle = IFCWG_AppearanceHelper::CreateSurfaceStyle (theAppearance);
  if (!aStyle) {
    return nullptr;
  }
  // The styled item names no representation item, because the style belongs to the material as a
  // whole and not to one piece of geometry.
  return CreateMaterialDefinitionRepresentation (theContext.myContext, CreateStyledItem (boost::none, aStyle),
                                                 theMaterial);
}

// The first object that uses a material builds its whole record; each later object only joins the
// list of related objects. The association itself is not made here.
void ConvertMaterial (IFCBIMW_ConverterContext& theContext, const IFCSchema_IfcRootHandle& theObject,
                      const ModelData_BIMMaterial& theMaterial)
{
  if (theMaterial.IsNull()) {
    return;
  }
  // The pointer leads into the table's vector, which a later Insert may move, so it is used at
  // once and not kept.
  if (IFCBIMW_ConverterContext::PendingMaterial* aRecord = theContext.myMaterials.Find (theMaterial)) {
    aRecord->RelatedObjects.emplace_back (theObject);
    return;
  }
  IFCBIMW_ConverterContext::PendingMaterial aRecord;
  aRecord.Material = MakeEntity<IFCSchema_IfcMaterial>();
  aRecord.Material->Name = theMaterial.Name().ToUTF8();
  aRecord.Material->Description = theMaterial.Description().ToUTF8();
  aRecord.Material->Category = theMaterial.Category().ToUTF8();
  const ModelData_BIMPropertyLibrary aLibrary = theMaterial.Properties();
  // Material properties are written for IFC4 only. With another version the tables of the material
  // are not converted here, while its name, description, category and appearance still are.
  if (theContext.myParameters->Version() == IFC_WriterVersion::IFC4 && aLibrary.SharedImpl()) {
    for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (aLibrary); anIt.HasNext();) {
      const ModelData_PropertyTable aTable = anIt.Next();
      if (aTable.IsNull()) {
        continue;
      }
      const IFCSchema_IfcPropertySetHandle aSet = ConvertPropertyTable (theContext, aTable);
      if (!aSet || aSet->HasProperties.empty()) {
        continue;
      }
      // The property set serves only as a source: its name and its property handles are copied, so
      // the material properties refer to the same property entities as the cached set. The set
      // itself is not added to the record.
      IFCSchema_IfcMaterialPropertiesHandle aProperties = MakeEntity<IFCSchema_IfcMaterialProperties>();
      aProperties->Name = aSet->Name;
      aProperties->Properties = aSet->HasProperties;
      aProperties->Material = aRecord.Material;
      aRecord.FurtherEntities.emplace_back (aProperties);
    }
  }
  aRecord.Representation = CreateMaterialAppearance (theContext, aRecord.Material, theMaterial.Appearance());
  aRecord.RelatedObjects.emplace_back (theObject);
  // The look-up above found no entry, which Insert requires. Inserting the finished record last
  // means that the table never shows a material half built.
  theContext.myMaterials.Insert (theMaterial, std::move (aRecord));
}

}
}

// Property sets, type property sets and materials of the BIM export, read back from
// written files.

#include "IFCBIMW_TestTools.hxx"
#include <Base_SharedTestData.hxx>

#include <ModelData_Appearance.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_PropertyTable.hxx>

#include <clocale>
#include <locale>
#include <map>

namespace ifcbimwtest {

namespace {

using Names = std::vector<std::string>;

// Starts a named table without properties. Tests pass the result unfilled when they need an empty
// table, and otherwise add values to it before it goes into a library.
ModelData_PropertyTable Table (const char* theName)
{
  ModelData_PropertyTable aTable;
  aTable.SetName (Base_UTF16String (theName));
  return aTable;
}

// Tests which entity type the value holds and gives null for another type, so callers can probe
// types one after another. The pointer is borrowed and must not outlive the model that holds the
// entity.
template <class T>
const T* As (const IFCSchema_IfcValue& theValue)
{
  return dynamic_cast<const T*> (theValue.Entity().get());
}

//! The single value of theProperty, by kind, as text.
struct Single
{
  // One of "text", "integer", "real", "volume", "area", "time", "other" or "not a single value".
  // It decides whether Text or Real was filled; the other one keeps its default, so a test can
  // compare both fields in every case.
  std::string Kind;
  std::string Text;
  double Real = 0.;
  bool HasUnit = false;
  // "$" is how a STEP file writes an unset attribute. It keeps a missing description apart from
  // one that is present but empty.
  std::string Description = "$";
};

//! When theValue is a T: theResult of theKind with its number; else false.
template <class T>
bool ReadNumber (const IFCSchema_IfcValue& theValue, const char* theKind, Single& theResult)
{
  // On a mismatch theResult stays untouched, so the next type can be tried on the same object.
  const T* aNumber = As<T> (theValue);
  if (aNumber) {
    theResult.Kind = theKind;
    theResult.Real = static_cast<double> (aNumber->Value());
  }
  return aNumber != nullptr;
}

// Flattens a property into plain values that the tests can compare, probing the value for one
// entity type after another.
Single Read (const IFCSchema_IfcProperty& theProperty)
{
  Single aResult;
  const auto* aSingle = dynamic_cast<const IFCSchema_IfcPropertySingleValue*> (&theProperty);
  // A complex property or one without a nominal value ends here. Its unit and description are not
  // read, so they keep the defaults false and "$".
  if (!aSingle || !aSingle->NominalValue) {
    aResult.Kind = "not a single value";
    return aResult;
  }
  const IFCSchema_IfcValue& aValue = *aSingle->NominalValue;
  // Text is tried first because it fills Text, while the numeric kinds below go through ReadNumber
  // and fill Real.
  if (const auto* aText = As<IFCSchema_IfcTextEntity> (aValue)) {
    aResult.Kind = "text";
    aResult.Text = aText->Value().c_str();
  } else if (!ReadNumber<IFCSchema_IfcIntegerEntity> (aValue, "integer", aResult)
             && !ReadNumber<IFCSchema_IfcRealEntity> (aValue, "real", aResult)
             && !ReadNumber<IFCSchema_IfcVolumeMeasureEntity> (aValue, "volume", aResult)
             && !ReadNumber<IFCSchema_IfcAreaMeasureEntity> (aValue, "area", aResult)
             && !ReadNumber<IFCSchema_IfcTimeStampEntity> (aValue, "time", aResult)) {
    // Reached only when all five reads above fail. The && chain stops at the first match: a real
    // 1.5 fails as integer, is stored as "real", and the remaining types are not tried.
    aResult.Kind = "other";
  }
  // Records only that a unit is attached. Which unit it is has to be checked separately, as
  // ValueKinds does for volume and area.
  aResult.HasUnit = static_cast<bool> (aSingle->Unit);
  if (aSingle->Specification) {
    aResult.Description = aSingle->Specification->c_str();
  }
  return aResult;
}

//! X, Y, Z of a coordinate property, with the description of each coordinate.
void ExpectCoordinates (const IFCSchema_IfcProperty& theProperty, const char* theName, double theX, double theY,
                        double theZ, const char* theCoordinateDescription)
{
  const auto* aComplex = dynamic_cast<const IFCSchema_IfcComplexProperty*> (&theProperty);
  // A fatal assertion in a helper leaves only the helper, so the calling test goes on with its
  // next check.
  ASSERT_TRUE (aComplex) << theName;
  EXPECT_EQ (std::string (aComplex->Name.c_str()), theName);
  // The loop below indexes three entries, so the count has to be settled first.
  ASSERT_EQ (aComplex->HasProperties.size(), 3u);
  const double aValues[3] = {theX, theY, theZ};
  const char* const aNames[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    // Each coordinate is a single value of its own, so Read applies to it. The order X, Y, Z is
    // part of the check because names and values are matched by index.
    const Single aCoordinate = Read (*aComplex->HasProperties[i]);
    EXPECT_EQ (std::string (aComplex->HasProperties[i]->Name.c_str()), aNames[i]);
    EXPECT_EQ (aCoordinate.Kind, "real");
    EXPECT_DOUBLE_EQ (aCoordinate.Real, aValues[i]) << theName << " " << aNames[i];
    EXPECT_TRUE (aCoordinate.HasUnit);
    // An empty expected text demands a description that is present but blank; an unset one would
    // read back as "$" and fail.
    EXPECT_EQ (aCoordinate.Description, theCoordinateDescription) << theName;
  }
}

// Counterpart of the Description in Read for properties that are not single values, with the same
// "$" for an unset one.
std::string DescriptionOf (const IFCSchema_IfcProperty& theProperty)
{
  return theProperty.Specification ? theProperty.Specification->c_str() : "$";
}

//! A numpunct that groups by three with ",".
struct Grouping : std::numpunct<char>
{
  char do_thousands_sep() const override { return ','; }
  // The string holds the character with value 3, not the digit '3'. The last group size repeats,
  // so 1234567 would print as 1,234,567.
  std::string do_grouping() const override { return "\3"; }
};

// Indexes the sets for lookup by name. Unnamed sets go under the empty string, and of several sets
// with one name the last one read stays.
std::map<std::string, IFCSchema_IfcPropertySetHandle> SetsByName (const ReadBack& theFile)
{
  std::map<std::string, IFCSchema_IfcPropertySetHandle> aSets;
  for (const auto& aSet : theFile.All<IFCSchema_IfcPropertySet>()) {
    aSets[aSet->Name ? aSet->Name->c_str() : ""] = aSet;
  }
  return aSets;
}

//! The relations of theFile that relate theSet.
std::vector<IFCSchema_IfcRelDefinesByPropertiesHandle> RelationsOf (const ReadBack& theFile,
                                                                    const IFCSchema_IfcPropertySetHandle& theSet)
{
  std::vector<IFCSchema_IfcRelDefinesByPropertiesHandle> aResult;
  for (const auto& aRelation : theFile.All<IFCSchema_IfcRelDefinesByProperties>()) {
    // Compares the referenced entity, not its name, so a relation to another set of the same name
    // does not count.
    if (aRelation->RelatingPropertyDefinition.Entity() == theSet) {
      aResult.push_back (aRelation);
    }
  }
  return aResult;
}

}

// The parameter selects the schema version handed to Export and is put into the file names, so the
// runs for 0 and 1 write separate files.
class IFCBIMW_Properties : public testing::TestWithParam<int>
{
};

// Puts one property of each supported kind into a single table, exports it in metres and checks
// the result by position. Lengths of 1000 in the model are expected as 1 in the file.
TEST_P (IFCBIMW_Properties, ValueKinds)
{
  MIROL_REQUIRE_SHARED();
  ModelData_PropertyTable aTable = Table ("Kinds");
  // The order of these calls matters: the checks below use indices 0 to 8 for simple values, 9 and
  // 10 for points, 11 and 12 for boxes.
  aTable.Add (Base_UTF16String ("int"), 7);
  // The LL suffix makes this a 64-bit integer, which is expected as text, while the plain int
  // above stays an integer value.
  aTable.Add (Base_UTF16String ("long"), -42LL);
  // Long enough for a thousands separator to show up; -42 would look the same with or without
  // grouping.
  aTable.Add (Base_UTF16String ("big"), 1234567LL);
  aTable.Add (Base_UTF16String ("float"), 1.5f);
  aTable.Add (Base_UTF16String ("double"), 0.25);
  // With 1000 model units to the metre, volume scales by 1000 cubed: 2e9 becomes 2. The area below
  // scales by 1000 squared, so 3e6 becomes 3.
  aTable.Add (ModelData_PropertyTable::VolumePropertyName(), 2e9);
  aTable.Add (ModelData_PropertyTable::SurfaceAreaPropertyName(), 3e6);
  // The value is 2^32 + 5, too large for 32 bits. The expected time stamp is 5, which is its low
  // 32 bits.
  aTable.Add (Base_UTF16String ("time"), static_cast<ModelData_PropertyTable::TimeType> (0x100000005LL));
  aTable.Add (Base_UTF16String ("string"), Base_UTF16String ("brick"));
  aTable.Add (ModelData_PropertyTable::CentroidPropertyName(), ModelData_Point (1000., 2000., 3000.));
  // Same type as the centroid but under a free name, so it is expected without the validation
  // description. The zero and the negative value cover signs in the scaling.
  aTable.Add (Base_UTF16String ("anchor"), ModelData_Point (500., 0., -1500.));
  aTable.Add (ModelData_PropertyTable::BoundingBoxPropertyName(),
              ModelData_Box (ModelData_Point (0., 0., 0.), ModelData_Point (1000., 2000., 3000.)));
  aTable.Add (Base_UTF16String ("extent"),
              ModelData_Box (ModelData_Point (-1000., 0., 0.), ModelData_Point (4000., 5000., 6000.)));
  ModelData_BIMWall aWall = Named<ModelData_BIMWall> ("Wall");
  aWall.Properties().Add (aTable);

  // 64-bit integers are written in classic digits also under a grouping global locale.
  const std::locale anOld = std::locale::global (std::locale (std::locale::classic(), new Grouping));
  // The export has to run while the grouping locale is global, since new streams take the global
  // locale when they are constructed.
  const ReadBack aFile = Export (InStorey ({aWall}), GetParam(), "kinds_" + std::to_string (GetParam()) + ".ifc",
                                 Base_LU_Meter);
  // The global locale belongs to the whole process, so it is put back before the file is checked
  // and before other tests run.
  std::locale::global (anOld);
  ExpectValid (aFile.Path);

  const auto aSets = SetsByName (aFile);
  // Fatal because at() below throws for a missing key.
  ASSERT_EQ (aSets.count ("Kinds"), 1u);
  const auto& aProperties = aSets.at ("Kinds")->HasProperties;
  // Nine simple values, two points and two boxes. The fixed indices below rely on this count.
  ASSERT_EQ (aProperties.size(), 13u);

  struct Case
  {
    const char* Name;
    const char* Kind;
    double Real;
    const char* Text;
    bool HasUnit;
    const char* Description;
  };
  // Rows follow the order of the Add calls, since row i is compared with property i. A kind that
  // fills Text expects Real 0, and a numeric kind expects an empty Text.
  const Case aCases[] = {
    {"int", "integer", 7., "", false, "$"},
    {"long", "text", 0., "-42", false, "$"},
    {"big", "text", 0., "1234567", false, "$"},
    {"float", "real", 1.5, "", false, "$"},
    {"double", "real", 0.25, "", false, "$"},
    {"volume", "volume", 2., "", true, "geometric validation property"},
    {"surface area", "area", 3., "", true, "geometric validation property"},
    {"time", "time", 5., "", false, "$"},
    {"string", "text", 0., "brick", false, "$"},
  };
  for (std::size_t i = 0; i < sizeof (aCases) / sizeof (aCases[0]); ++i) {
    const Case& aCase = aCases[i];
    SCOPED_TRACE (aCase.Name);
    EXPECT_EQ (std::string (aProperties[i]->Name.c_str()), aCase.Name);
    const Single aValue = Read (*aProperties[i]);
    EXPECT_EQ (aValue.Kind, aCase.Kind);
    EXPECT_DOUBLE_EQ (aValue.Real, aCase.Real);
    EXPECT_EQ (aValue.Text, aCase.Text);
    EXPECT_EQ (aValue.HasUnit, aCase.HasUnit);
    EXPECT_EQ (aValue.Description, aCase.Description);
  }
  // The volume and area units are the cube and square of the length unit.
  const auto* aVolume = dynamic_cast<const IFCSchema_IfcPropertySingleValue*> (aProperties[5].get());
  const auto* aCube = dynamic_cast<const IFCSchema_IfcDerivedUnit*> (aVolume->Unit->Entity().get());
  ASSERT_TRUE (aCube);
  // A cubic metre needs just one element, the length unit with exponent 3.
  ASSERT_EQ (aCube->Elements.size(), 1u);
  EXPECT_EQ (aCube->Elements.front()->Exponent, 3);
  const auto* anArea = dynamic_cast<const IFCSchema_IfcPropertySingleValue*> (aProperties[6].get());
  const auto* aSquare = dynamic_cast<const IFCSchema_IfcDerivedUnit*> (anArea->Unit->Entity().get());
  ASSERT_TRUE (aSquare);
  EXPECT_EQ (aSquare->Elements.front()->Exponent, 2);

  ExpectCoordinates (*aProperties[9], "centroid", 1., 2., 3., "centre point");
  EXPECT_EQ (DescriptionOf (*aProperties[9]), "geometric validation property");
  // 500, 0, -1500 becomes 0.5, 0, -1.5. The coordinates carry an empty description, while the
  // property itself has none.
  ExpectCoordinates (*aProperties[10], "anchor", 0.5, 0., -1.5, "");
  EXPECT_EQ (DescriptionOf (*aProperties[10]), "$");

  struct BoxCase
  {
    // Position in the property list, following the nine simple values and the two points.
    std::size_t Index;
    const char* Name;
    double Min[3];
    double Max[3];
    const char* Description;
  };
  const BoxCase aBoxes[] = {{11, "bounding box", {0., 0., 0.}, {1., 2., 3.}, "geometric validation property"},
                            {12, "extent", {-1., 0., 0.}, {4., 5., 6.}, "$"}};
  for (const BoxCase& aBox : aBoxes) {
    SCOPED_TRACE (aBox.Name);
    const auto* anOuter = dynamic_cast<const IFCSchema_IfcComplexProperty*> (aProperties[aBox.Index].get());
    ASSERT_TRUE (anOuter);
    EXPECT_EQ (std::string (anOuter->Name.c_str()), aBox.Name);
    EXPECT_EQ (DescriptionOf (*anOuter), aBox.Description);
    // A box is a complex property that nests two more, the minimum corner first and the maximum
    // corner second.
    ASSERT_EQ (anOuter->HasProperties.size(), 2u);
    ExpectCoordinates (*anOuter->HasProperties[0], aBox.Name, aBox.Min[0], aBox.Min[1], aBox.Min[2],
                       "bounding box min corner point");
    ExpectCoordinates (*anOuter->HasProperties[1], aBox.Name, aBox.Max[0], aBox.Max[1], aBox.Max[2],
                       "bounding box max corner point");
    // The corner repeats the description of its box, while the text naming the corner sits on the
    // X, Y and Z values.
    EXPECT_EQ (DescriptionOf (*anOuter->HasProperties[0]), aBox.Description);
  }
}

// Spreads the same tables over several elements and types, then checks that each non-empty table
// gives one set and at most one relation listing its users.
TEST_P (IFCBIMW_Properties, SharedSetsOneRelationEach)
{
  MIROL_REQUIRE_SHARED();
  ModelData_PropertyTable aShared = Table ("Shared");
  aShared.Add (Base_UTF16String ("a"), 1);
  // Has a name but no properties. It is added to an element and to two types, and should leave no
  // trace in the file.
  ModelData_PropertyTable anEmpty = Table ("Empty");
  ModelData_PropertyTable aTypeTable = Table ("Type");
  aTypeTable.Add (Base_UTF16String ("b"), 2);

  ModelData_BIMWall aWall1 = Named<ModelData_BIMWall> ("Wall 1");
  ModelData_BIMWall aWall2 = Named<ModelData_BIMWall> ("Wall 2");
  ModelData_BIMSlab aSlab = Named<ModelData_BIMSlab> ("Slab");
  ModelData_BIMWall anEmptyOnly = Named<ModelData_BIMWall> ("Empty only");
  aWall1.Properties().Add (aShared);
  aWall1.Properties().Add (ModelData_PropertyTable()); // null: skipped
  aWall1.Properties().Add (aShared);                   // twice in one library: the wall once
  aWall2.Properties().Add (aShared);
  aWall2.Properties().Add (aTypeTable); // also the prototype's: the same set
  aSlab.Properties().Add (aShared);
  anEmptyOnly.Properties().Add (anEmpty);

  ModelData_BIMWall aPrototype = Named<ModelData_BIMWall> ("Wall type");
  aPrototype.Properties().Add (aTypeTable);
  aPrototype.Properties().Add (anEmpty);
  // Wall 1 reaches the "Type" table only through its prototype, whereas Wall 2 carries the table
  // itself and has no prototype.
  SetPrototype (aWall1, aPrototype);
  ModelData_BIMWall aBarePrototype = Named<ModelData_BIMWall> ("Bare type");
  aBarePrototype.Properties().Add (anEmpty);
  SetPrototype (aSlab, aBarePrototype);

  // The order of the elements here is the order in which the relation is expected to name them.
  const ReadBack aFile = Export (InStorey ({aWall1, aWall2, aSlab, anEmptyOnly}), GetParam(),
                                 "sharing_" + std::to_string (GetParam()) + ".ifc");
  ExpectValid (aFile.Path);

  const auto aSets = SetsByName (aFile);
  // Only "Shared" and "Type" remain, although five libraries also or only received the empty or a
  // null table.
  EXPECT_EQ (aSets.size(), 2u);
  EXPECT_EQ (aSets.count ("Empty"), 0u);
  ASSERT_EQ (aSets.count ("Shared"), 1u);
  ASSERT_EQ (aSets.count ("Type"), 1u);
  const auto aSharedRelations = RelationsOf (aFile, aSets.at ("Shared"));
  ASSERT_EQ (aSharedRelations.size(), 1u);
  EXPECT_EQ (NamesOf (aSharedRelations.front()->RelatedObjects), (Names {"Wall 1", "Wall 2", "Slab"}));
  const auto aTypeRelations = RelationsOf (aFile, aSets.at ("Type"));
  ASSERT_EQ (aTypeRelations.size(), 1u);
  // Wall 1 is absent because its type object holds this set; only the direct user is related.
  EXPECT_EQ (NamesOf (aTypeRelations.front()->RelatedObjects), Names {"Wall 2"});
  // One relation each for the two sets, so the wall with nothing but an empty table adds none.
  EXPECT_EQ (aFile.All<IFCSchema_IfcRelDefinesByProperties>().size(), 2u);

  std::map<std::string, IFCSchema_IfcTypeObjectHandle> aTypes;
  for (const auto& aType : aFile.All<IFCSchema_IfcTypeObject>()) {
    aTypes[aType->Name ? aType->Name->c_str() : ""] = aType;
  }
  ASSERT_EQ (aTypes.count ("Wall type"), 1u);
  ASSERT_EQ (aTypes.count ("Bare type"), 1u);
  ASSERT_TRUE (aTypes.at ("Wall type")->HasPropertySets);
  ASSERT_EQ (aTypes.at ("Wall type")->HasPropertySets->size(), 1u);
  // The type must point to the very set that Wall 2 is related to, not to a second copy with equal
  // content.
  EXPECT_EQ (aTypes.at ("Wall type")->HasPropertySets->front(), aSets.at ("Type"));
  // The list is left unset instead of written empty, as the schema asks for at least one set when
  // the attribute is present.
  EXPECT_FALSE (aTypes.at ("Bare type")->HasPropertySets);
}

// Gives three materials different amounts of data and follows each into the file: attributes,
// associations, properties and colour. Brick has everything, Glass only an appearance, Plain only
// a name.
TEST_P (IFCBIMW_Properties, MaterialsAndTheirAppearance)
{
  MIROL_REQUIRE_SHARED();
  // Parameter 1 is the IFC4 run. Material descriptions, categories and property entities are
  // expected only there.
  const bool isIfc4 = GetParam() == 1;
  ModelData_BIMMaterial aBrick = Named<ModelData_BIMMaterial> ("Brick");
  aBrick.SetDescription (Base_UTF16String ("fired clay"));
  aBrick.SetCategory (Base_UTF16String ("masonry"));
  // The fourth component is alpha. The file stores transparency instead, so 0.25 is expected as
  // 0.75.
  aBrick.SetAppearance (ModelData_Appearance (ModelData_Color (1.f, 0.f, 0.f, 0.25f)));
  ModelData_PropertyTable aThermal = Table ("Thermal");
  aThermal.Add (Base_UTF16String ("conductivity"), 0.8);
  aBrick.Properties().Add (aThermal);
  aBrick.Properties().Add (Table ("Nothing"));
  ModelData_BIMMaterial aGlass = Named<ModelData_BIMMaterial> ("Glass");
  aGlass.SetAppearance (ModelData_Appearance (ModelData_Color (0.f, 0.5f, 1.f, 1.f)));
  ModelData_BIMMaterial aPlain = Named<ModelData_BIMMaterial> ("Plain");

  ModelData_BIMWall aWall1 = Named<ModelData_BIMWall> ("Wall 1");
  ModelData_BIMWall aWall2 = Named<ModelData_BIMWall> ("Wall 2");
  ModelData_BIMWall aPrototype = Named<ModelData_BIMWall> ("Wall type");
  ModelData_BIMSlab aSlab = Named<ModelData_BIMSlab> ("Slab");
  ModelData_BIMSlab aFloor = Named<ModelData_BIMSlab> ("Floor");
  // Brick goes to two walls and to the prototype, yet it should become one material entity with
  // one association.
  aWall1.SetMaterial (aBrick);
  aWall2.SetMaterial (aBrick);
  aPrototype.SetMaterial (aBrick);
  SetPrototype (aWall1, aPrototype);
  aSlab.SetMaterial (aGlass);
  aFloor.SetMaterial (aPlain);
  aFloor.Properties().Add (aThermal); // shares its properties with the material's

  const ReadBack aFile = Export (InStorey ({aWall1, aWall2, aSlab, aFloor}), GetParam(),
                                 "materials_" + std::to_string (GetParam()) + ".ifc");
  ExpectValid (aFile.Path);

  std::map<std::string, IFCSchema_IfcMaterialHandle> aMaterials;
  for (const auto& aMaterial : aFile.All<IFCSchema_IfcMaterial>()) {
    aMaterials[aMaterial->Name.c_str()] = aMaterial;
  }
  // One entity for each material, however many elements use it.
  ASSERT_EQ (aMaterials.size(), 3u);
  const IFCSchema_IfcMaterialHandle aBrickEntity = aMaterials.at ("Brick");
  if (isIfc4) {
    ASSERT_TRUE (aBrickEntity->Description && aBrickEntity->Category);
    EXPECT_EQ (std::string (aBrickEntity->Description->c_str()), "fired clay");
    EXPECT_EQ (std::string (aBrickEntity->Category->c_str()), "masonry");
    // Plain was given neither text, yet in IFC4 both attributes are expected to be present, with
    // an empty description.
    ASSERT_TRUE (aMaterials.at ("Plain")->Description && aMaterials.at ("Plain")->Category);
    EXPECT_TRUE (aMaterials.at ("Plain")->Description->empty());
  }

  // One association per material, over the walls and the type in record order.
  const auto anAssociations = aFile.All<IFCSchema_IfcRelAssociatesMaterial>();
  ASSERT_EQ (anAssociations.size(), 3u);
  for (const auto& anAssociation : anAssociations) {
    if (anAssociation->RelatingMaterial.Entity() == aBrickEntity) {
      Names aRelated;
      for (const auto& anObject : anAssociation->RelatedObjects) {
        // The related objects are reached through a select, so the entity is cast to the root type
        // to get at its name. "?" stands in for an object without one and makes the comparison
        // below fail.
        const auto* aRoot = dynamic_cast<const IFCSchema_IfcRoot*> (anObject.Entity().get());
        aRelated.emplace_back (aRoot && aRoot->Name ? aRoot->Name->c_str() : "?");
      }
      // The type comes directly after Wall 1, the first wall that refers to it, and before Wall 2.
      EXPECT_EQ (aRelated, (Names {"Wall 1", "Wall type", "Wall 2"}));
    }
  }

  // IFC4 material properties, one per non-empty table, sharing the set's properties.
  const auto aMaterialProperties = aFile.All<IFCSchema_IfcMaterialProperties>();
  if (isIfc4) {
    // Only "Thermal" counts, as the second table of Brick has no properties.
    ASSERT_EQ (aMaterialProperties.size(), 1u);
    EXPECT_EQ (aMaterialProperties.front()->Material, aBrickEntity);
    ASSERT_TRUE (aMaterialProperties.front()->Name);
    EXPECT_EQ (std::string (aMaterialProperties.front()->Name->c_str()), "Thermal");
    const auto aSets = SetsByName (aFile);
    ASSERT_EQ (aSets.count ("Thermal"), 1u);
    // The floor slab carries the same table, which is why a property set exists to compare with.
    // Both lists must hold the same property entities.
    EXPECT_EQ (aMaterialProperties.front()->Properties, aSets.at ("Thermal")->HasProperties);
  } else {
    EXPECT_TRUE (aMaterialProperties.empty());
  }

  // The colour representation: red at a quarter alpha, the opaque one, none for Plain.
  std::map<std::string, std::pair<IFCSchema_IfcColourRgbHandle, double>> aColours;
  const auto aRepresentations = aFile.All<IFCSchema_IfcMaterialDefinitionRepresentation>();
  // Brick and Glass have an appearance; Plain has none and so gets no representation.
  ASSERT_EQ (aRepresentations.size(), 2u);
  for (const auto& aRepresentation : aRepresentations) {
    ASSERT_EQ (aRepresentation->Representations.size(), 1u);
    const auto* aStyled = dynamic_cast<const IFCSchema_IfcStyledRepresentation*> (aRepresentation->Representations[0].get());
    ASSERT_TRUE (aStyled);
    const auto* aContext =
      dynamic_cast<const IFCSchema_IfcGeometricRepresentationContext*> (aStyled->ContextOfItems.get());
    ASSERT_TRUE (aContext && aContext->ContextType);
    EXPECT_EQ (std::string (aContext->ContextType->c_str()), "Model");
    ASSERT_EQ (aStyled->Items.size(), 1u);
    const auto* anItem = dynamic_cast<const IFCSchema_IfcStyledItem*> (aStyled->Items[0].get());
    ASSERT_TRUE (anItem);
    // The styled item refers to no geometry, because the style describes the material and not a
    // particular shape.
    EXPECT_FALSE (anItem->Item);
    ASSERT_EQ (anItem->Styles.size(), 1u);
    // The chain runs from styled item to style assignment to surface style to rendering. Each cast
    // is asserted before the next step dereferences it.
    const auto* anAssignment = dynamic_cast<const IFCSchema_IfcPresentationStyleAssignment*> (anItem->Styles[0].Entity().get());
    ASSERT_TRUE (anAssignment);
    ASSERT_EQ (anAssignment->Styles.size(), 1u);
    const auto* aStyle = dynamic_cast<const IFCSchema_IfcSurfaceStyle*> (anAssignment->Styles[0].Entity().get());
    ASSERT_TRUE (aStyle);
    EXPECT_EQ (aStyle->Side, IFCSchema_IfcSurfaceSide::BOTH);
    ASSERT_EQ (aStyle->Styles.size(), 1u);
    const auto* aRendering = dynamic_cast<const IFCSchema_IfcSurfaceStyleRendering*> (aStyle->Styles[0].Entity().get());
    ASSERT_TRUE (aRendering);
    EXPECT_EQ (aRendering->ReflectanceMethod, IFCSchema_IfcReflectanceMethodEnum::BLINN);
    ASSERT_TRUE (aRendering->Transparency);
    // Keyed by material name so the colours can be checked below whatever order the
    // representations have in the file.
    aColours[aRepresentation->RepresentedMaterial->Name.c_str()] = {aRendering->SurfaceColour, *aRendering->Transparency};
  }
  ASSERT_EQ (aColours.count ("Brick"), 1u);
  ASSERT_EQ (aColours.count ("Glass"), 1u);
  const auto& aRed = aColours.at ("Brick");
  EXPECT_DOUBLE_EQ (aRed.first->Red, 1.);
  EXPECT_DOUBLE_EQ (aRed.first->Green, 0.);
  EXPECT_DOUBLE_EQ (aRed.first->Blue, 0.);
  EXPECT_DOUBLE_EQ (aRed.second, 0.75);
  // Glass has alpha 1, so nothing shows through: 1 - 1 = 0.
  EXPECT_DOUBLE_EQ (aColours.at ("Glass").second, 0.);
}

// Runs each test above twice, once for each version value. A further value would take the branches
// that are not IFC4 unless isIfc4 is extended.
INSTANTIATE_TEST_SUITE_P (Versions, IFCBIMW_Properties, testing::Values (0, 1));

}

// Predefined types, type objects, placements and the furniture of IFC2X3, read back from
// written files.

#include "IFCBIMW_TestTools.hxx"
#include <Base_SharedTestData.hxx>

#include <IFCBIMW_ElementConverter.hxx>
#include <IFCSchema_EnumTables.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

#include <functional>
#include <map>
#include <set>

namespace ifcbimwtest {

namespace {

// Gives "$", the STEP mark for an unset attribute, when the optional is empty. A test can so tell
// an attribute that was left out from one that was written with the literal NOTDEFINED.
template <class E>
std::string LiteralOf (const boost::optional<E>& theValue)
{
  return theValue ? IFCSchema_EnumLiteral (*theValue) : "$";
}

//! The elements of theFile by name.
std::map<std::string, IFCSchema_IfcElementHandle> ElementsByName (const ReadBack& theFile)
{
  // The query asks for the base class IfcElement and gets walls, doors, proxies and assemblies
  // alike. The name is the key, so of two elements with one name the later replaces the earlier; a
  // test that looks elements up has to name each of them differently.
  std::map<std::string, IFCSchema_IfcElementHandle> aResult;
  for (const auto& anElement : theFile.All<IFCSchema_IfcElement>()) {
    // An element without a name lands under the empty key, just as one whose name is the empty
    // string. Finding "" therefore doesn't show that the attribute is set; that needs a look at
    // Name itself.
    aResult[anElement->Name ? anElement->Name->c_str() : ""] = anElement;
  }
  return aResult;
}

//! One BIM enumeration: how to make an element with value v, how to read the written
//! literal back, and the literals of the values 1..n.
struct EnumCase
{
  // Serves in failure messages and, with the value appended, as the element's name in the written
  // file, such as "beam 3". It must differ from case to case, or ElementsByName would merge
  // elements of two cases.
  const char* Kind;
  // Takes a plain int so that values outside the enumeration can be made as well: the tests pass 0
  // and n + 1 besides 1..n.
  std::function<ModelData_BIMGeometryElement (int)> Make;
  // Works on the entity's base class, so one loop can serve entities made in memory and entities
  // read back from a file.
  std::function<std::string (const IFCSchema_IfcElement&)> Literal;
  // The position carries the meaning: entry i is the literal of value i + 1. For a beam, value 1
  // is BEAM and value 3 is DIAPHRAGM. A literal added or moved here shifts the expected text of
  // the ones behind it, so keep the order of the BIM enumeration.
  std::vector<const char*> Literals;
};

// Builds a reader for the PredefinedType of a T. An entity of another class yields the text "wrong
// class", which then shows up in the failed comparison instead of ending the test with an
// exception.
template <class T, class Object>
std::function<std::string (const IFCSchema_IfcElement&)> PredefinedOf()
{
  return [] (const IFCSchema_IfcElement& theEntity) {
    const auto* anEntity = dynamic_cast<const T*> (&theEntity);
    return anEntity ? LiteralOf (anEntity->PredefinedType) : std::string ("wrong class");
  };
}

//! Makes an Object whose value v is set through theSetter.
template <class Object, class Value>
std::function<ModelData_BIMGeometryElement (int)> WithValue (void (Object::*theSetter) (Value))
{
  // The setter is captured by value, so the returned function stays usable after WithValue has
  // returned. Each call starts from a new Object, and no value set by an earlier call leaks into
  // the next element.
  return [theSetter] (int theValue) {
    Object anObject;
    (anObject.*theSetter) (static_cast<Value> (theValue));
    // The result is typed as the general element, yet the tests still expect an entity of the
    // concrete class from it. The class is found again through Accept, or by the export.
    return ModelData_BIMGeometryElement (anObject);
  };
}

template <class Object>
std::function<ModelData_BIMGeometryElement (int)> WithSubType()
{
  // The type of the sub-type enumeration is deduced from the setter, so a class needs nothing more
  // than a SetSubType with one parameter. An overloaded SetSubType would make this call ambiguous.
  return WithValue<Object> (&Object::SetSubType);
}

//! Reads the literal of theMember of a written T.
template <class T, class E>
std::function<std::string (const IFCSchema_IfcElement&)> LiteralOfMember (boost::optional<E> T::*theMember)
{
  // Casts to a reference, so an entity that is not a T raises std::bad_cast here, unlike
  // PredefinedOf, which returns a text. It is meant for attributes other than PredefinedType, such
  // as a door's operation.
  return [theMember] (const IFCSchema_IfcElement& theEntity) {
    return LiteralOf (dynamic_cast<const T&> (theEntity).*theMember);
  };
}

//! Converts the element it visits by the converter's function for the element's own class.
struct ConvertByClass : ModelData_BIMElementVisitor<ConvertByClass>
{
  // Only a reference to the converter is kept, so the converter has to outlive this visitor.
  explicit ConvertByClass (const IFCBIMW_ElementConverter& theConverter) : Converter (theConverter) {}

  // Being a template on the visited class, it receives the concrete type, and overload resolution
  // then picks the matching Convert. With the general element type the class-specific function
  // would not be chosen.
  template <class Element>
  void VisitElement (const Element& theElement, const char*)
  {
    // Each visit overwrites the last result. The caller reads Entity straight after Accept and
    // uses a new visitor for each element, so an element that reached no VisitElement leaves the
    // handle empty and is noticed.
    Entity = Converter.Convert (theElement);
  }

  const IFCBIMW_ElementConverter& Converter;
  IFCSchema_IfcElementHandle Entity;
};

// The one table behind both enumeration tests: the first checks the converter alone, the second
// the written file. A new enumeration value needs its literal here and, if IFC4 lacks that
// literal, an entry in THE_NEWER as well.
std::vector<EnumCase> EnumCases()
{
  std::vector<EnumCase> aCases;
  aCases.push_back ({"beam", WithSubType<ModelData_BIMBeam>(), PredefinedOf<IFCSchema_IfcBeam, ModelData_BIMBeam>(),
                     {"BEAM", "CORNICE", "DIAPHRAGM", "EDGEBEAM", "GIRDER_SEGMENT", "HATSTONE", "HOLLOWCORE", "JOIST",
                      "LINTEL", "PIERCAP", "SPANDREL", "T_BEAM"}});
  aCases.push_back ({"column", WithSubType<ModelData_BIMColumn>(), PredefinedOf<IFCSchema_IfcColumn, ModelData_BIMColumn>(),
                     {"COLUMN", "PIERSTEM", "PIERSTEM_SEGMENT", "PILASTER", "STANDCOLUMN"}});
  aCases.push_back ({"door", WithSubType<ModelData_BIMDoor>(), PredefinedOf<IFCSchema_IfcDoor, ModelData_BIMDoor>(),
                     {"DOOR", "BOOM_BARRIER", "GATE", "TRAPDOOR", "TURNSTILE"}});
  // A door carries two independent enumerations. This case sets the operation and leaves the
  // sub-type alone, so its elements also show what becomes of a sub-type that nobody set.
  aCases.push_back ({"door operation", WithValue (&ModelData_BIMDoor::SetOperationType),
                     LiteralOfMember (&IFCSchema_IfcDoor::OperationType),
                     {"DOUBLE_PANEL_DOUBLE_SWING", "DOUBLE_PANEL_FOLDING", "DOUBLE_PANEL_LIFTING_VERTICAL",
                      "DOUBLE_PANEL_SINGLE_SWING", "DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_LEFT",
                      "DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_RIGHT", "DOUBLE_PANEL_SLIDING", "DOUBLE_SWING_LEFT",
                      "DOUBLE_SWING_RIGHT", "FOLDING_TO_LEFT", "FOLDING_TO_RIGHT", "LIFTING_HORIZONTAL",
                      "LIFTING_VERTICAL_LEFT", "LIFTING_VERTICAL_RIGHT", "REVOLVING_HORIZONTAL", "REVOLVING_VERTICAL",
                      "ROLLINGUP", "SINGLE_SWING_LEFT", "SINGLE_SWING_RIGHT", "SLIDING_TO_LEFT", "SLIDING_TO_RIGHT",
                      "SWING_FIXED_LEFT", "SWING_FIXED_RIGHT"}});
  aCases.push_back ({"furniture", WithSubType<ModelData_BIMFurniture>(),
                     PredefinedOf<IFCSchema_IfcFurniture, ModelData_BIMFurniture>(),
                     {"BED", "CHAIR", "DESK", "FILECABINET", "SHELF", "SOFA", "TABLE", "TECHNICALCABINET"}});
  aCases.push_back ({"plate", WithSubType<ModelData_BIMPlate>(), PredefinedOf<IFCSchema_IfcPlate, ModelData_BIMPlate>(),
                     {"BASE_PLATE", "COVER_PLATE", "CURTAIN_PANEL", "FLANGE_PLATE", "GUSSET_PLATE", "SHEET",
                      "SPLICE_PLATE", "STIFFENER_PLATE", "WEB_PLATE"}});
  aCases.push_back ({"slab", WithSubType<ModelData_BIMSlab>(), PredefinedOf<IFCSchema_IfcSlab, ModelData_BIMSlab>(),
                     {"APPROACH_SLAB", "BASESLAB", "FLOOR", "LANDING", "PAVING", "ROOF", "SIDEWALK", "TRACKSLAB",
                      "WEARING"}});
  // As with the door's operation, this is a second enumeration on a class that has a sub-type case
  // of its own; the two kinds need different names to stay apart in the file.
  aCases.push_back ({"window partitioning", WithValue (&ModelData_BIMWindow::SetPartitioningType),
                     LiteralOfMember (&IFCSchema_IfcWindow::PartitioningType),
                     {"DOUBLE_PANEL_HORIZONTAL", "DOUBLE_PANEL_VERTICAL", "SINGLE_PANEL", "TRIPLE_PANEL_BOTTOM",
                      "TRIPLE_PANEL_HORIZONTAL", "TRIPLE_PANEL_LEFT", "TRIPLE_PANEL_RIGHT", "TRIPLE_PANEL_TOP",
                      "TRIPLE_PANEL_VERTICAL"}});
  aCases.push_back ({"roof", WithSubType<ModelData_BIMRoof>(), PredefinedOf<IFCSchema_IfcRoof, ModelData_BIMRoof>(),
                     {"BARREL_ROOF", "BUTTERFLY_ROOF", "DOME_ROOF", "FLAT_ROOF", "FREEFORM", "GABLE_ROOF",
                      "GAMBREL_ROOF", "HIPPED_GABLE_ROOF", "HIP_ROOF", "MANSARD_ROOF", "PAVILION_ROOF", "RAINBOW_ROOF",
                      "SHED_ROOF"}});
  aCases.push_back ({"railing", WithSubType<ModelData_BIMRailing>(),
                     PredefinedOf<IFCSchema_IfcRailing, ModelData_BIMRailing>(),
                     {"BALUSTRADE", "FENCE", "GUARDRAIL", "HANDRAIL"}});
  aCases.push_back ({"stair", WithSubType<ModelData_BIMStair>(), PredefinedOf<IFCSchema_IfcStair, ModelData_BIMStair>(),
                     {"CURVED_RUN_STAIR", "DOUBLE_RETURN_STAIR", "HALF_TURN_STAIR", "HALF_WINDING_STAIR", "LADDER",
                      "QUARTER_TURN_STAIR", "QUARTER_WINDING_STAIR", "SPIRAL_STAIR", "STRAIGHT_RUN_STAIR",
                      "THREE_QUARTER_TURN_STAIR", "THREE_QUARTER_WINDING_STAIR", "TWO_CURVED_RUN_STAIR",
                      "TWO_QUARTER_TURN_STAIR", "TWO_QUARTER_WINDING_STAIR", "TWO_STRAIGHT_RUN_STAIR"}});
  aCases.push_back ({"wall", WithSubType<ModelData_BIMWall>(), PredefinedOf<IFCSchema_IfcWall, ModelData_BIMWall>(),
                     {"MOVABLE", "PARAPET", "PARTITIONING", "PLUMBINGWALL", "RETAININGWALL", "SHEAR", "SOLIDWALL",
                      "STANDARD", "WAVEWALL"}});
  aCases.push_back ({"window", WithSubType<ModelData_BIMWindow>(), PredefinedOf<IFCSchema_IfcWindow, ModelData_BIMWindow>(),
                     {"WINDOW", "LIGHTDOME", "SKYLIGHT"}});
  return aCases;
}

}

//! Literals of the module's tables that IFC4 does not have.
const std::set<std::string> THE_NEWER = {
  "CORNICE", "DIAPHRAGM", "EDGEBEAM", "GIRDER_SEGMENT", "HATSTONE", "PIERCAP", "PIERSTEM", "PIERSTEM_SEGMENT",
  "STANDCOLUMN", "BOOM_BARRIER", "TURNSTILE", "DOUBLE_PANEL_DOUBLE_SWING", "DOUBLE_PANEL_FOLDING",
  "DOUBLE_PANEL_LIFTING_VERTICAL", "DOUBLE_PANEL_SINGLE_SWING", "DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_LEFT",
  "DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_RIGHT", "DOUBLE_PANEL_SLIDING", "LIFTING_HORIZONTAL", "LIFTING_VERTICAL_LEFT",
  "LIFTING_VERTICAL_RIGHT", "REVOLVING_HORIZONTAL", "REVOLVING_VERTICAL", "TECHNICALCABINET", "BASE_PLATE",
  "COVER_PLATE", "FLANGE_PLATE", "GUSSET_PLATE", "SPLICE_PLATE", "STIFFENER_PLATE", "WEB_PLATE", "APPROACH_SLAB",
  "PAVING", "SIDEWALK", "TRACKSLAB", "WEARING", "FENCE", "LADDER", "RETAININGWALL", "WAVEWALL"};

// Checks the converter without writer or file, so the newer literals are expected as they are.
// Their replacement for IFC4 is a matter of the written file and is tested separately.
TEST (IFCBIMW_Elements, EveryEnumerationValueGivesItsLiteral)
{
  // The entities as made, before any schema is chosen.
  IFCBIMW_ElementConverter aConverter;
  for (const EnumCase& aCase : EnumCases()) {
    // One past the last valid value. With the 12 beam literals aLast is 13, and the loop runs from
    // 0 to 13: both ends lie outside the table.
    const int aLast = static_cast<int> (aCase.Literals.size()) + 1;
    for (int v = 0; v <= aLast; ++v) {
      const ModelData_BIMGeometryElement anElement = aCase.Make (v);
      ConvertByClass aConvert (aConverter);
      anElement.Accept (aConvert);
      const IFCSchema_IfcElementHandle& anEntity = aConvert.Entity;
      // Fatal on purpose: the comparison below dereferences the handle.
      ASSERT_TRUE (anEntity) << aCase.Kind;
      // Values 1..n take entry v - 1, and 0 and n + 1 must fall back to NOTDEFINED. For a column,
      // 5 gives STANDCOLUMN, while 0 and 6 give NOTDEFINED.
      const std::string anExpected = v >= 1 && v < aLast ? aCase.Literals[static_cast<std::size_t> (v - 1)] : "NOTDEFINED";
      EXPECT_EQ (aCase.Literal (*anEntity), anExpected) << aCase.Kind << " " << v;
    }
  }
}

// Sends the whole table through one exported model and one read-back file. Elements can't be
// matched by position afterwards, so each is found again by the name made from its kind and value.
TEST (IFCBIMW_Elements, EveryEnumerationValueWritesItsLiteral)
{
  MIROL_REQUIRE_SHARED();
  const std::vector<EnumCase> aCases = EnumCases();
  std::vector<ModelData_BIMBaseObject> anObjects;
  for (const EnumCase& aCase : aCases) {
    for (int v = 0; v <= static_cast<int> (aCase.Literals.size()) + 1; ++v) {
      ModelData_BIMGeometryElement anElement = aCase.Make (v);
      // The lookup after reading builds the same text again; change both places together.
      anElement.SetName (Base_UTF16String ((std::string (aCase.Kind) + " " + std::to_string (v)).c_str()));
      anObjects.push_back (anElement);
    }
  }
  // Three extra elements for cases outside the table: a class without a sub-type of its own, a
  // composite, and a wall whose name is empty but set.
  anObjects.push_back (Named<ModelData_BIMCustomGeometryElement> ("proxy"));
  anObjects.push_back (Named<ModelData_BIMCompositeElement> ("assembly"));
  anObjects.push_back (Named<ModelData_BIMWall> (""));
  const ReadBack aFile = Export (InStorey (anObjects), 1, "enumerations.ifc");
  ExpectValid (aFile.Path);
  const auto anElements = ElementsByName (aFile);

  for (const EnumCase& aCase : aCases) {
    const int aLast = static_cast<int> (aCase.Literals.size()) + 1;
    for (int v = 0; v <= aLast; ++v) {
      const std::string aName = std::string (aCase.Kind) + " " + std::to_string (v);
      const auto anIt = anElements.find (aName);
      // Stops the test before the iterator is dereferenced, since a missing element leaves it at
      // end().
      ASSERT_NE (anIt, anElements.end()) << aName;
      // The value is first mapped as in the in-memory test, then replaced if IFC4 lacks it. "beam
      // 2" stands for CORNICE, which is in THE_NEWER, so the file must hold NOTDEFINED; "beam 8"
      // stands for JOIST and is expected unchanged.
      const std::string anExpected = v >= 1 && v < aLast ? aCase.Literals[static_cast<std::size_t> (v - 1)] : "NOTDEFINED";
      // IFC4 lacks the literals added later: its file holds NOTDEFINED for them.
      EXPECT_EQ (aCase.Literal (*anIt->second), THE_NEWER.count (anExpected) ? "NOTDEFINED" : anExpected) << aName;
    }
  }
  // A door whose sub-type is not defined still gets its operation; and the reverse.
  EXPECT_EQ (LiteralOf (dynamic_cast<const IFCSchema_IfcDoor&> (*anElements.at ("door operation 3")).PredefinedType),
             "NOTDEFINED");
  EXPECT_EQ (LiteralOf (dynamic_cast<const IFCSchema_IfcDoor&> (*anElements.at ("door 1")).OperationType), "NOTDEFINED");
  // The proxy's predefined type stays unset, which reads back as "$"; the assembly below gets an
  // explicit NOTDEFINED. The two expectations are deliberately different.
  EXPECT_EQ (LiteralOf (dynamic_cast<const IFCSchema_IfcBuildingElementProxy&> (*anElements.at ("proxy")).PredefinedType),
             "$");
  EXPECT_EQ (LiteralOf (dynamic_cast<const IFCSchema_IfcElementAssembly&> (*anElements.at ("assembly")).PredefinedType),
             "NOTDEFINED");
  // An empty name is present and empty.
  ASSERT_EQ (anElements.count (""), 1u);
  // The name has to be set even though it is empty. The lookup alone would also succeed for an
  // element without a name.
  EXPECT_TRUE (anElements.at ("")->Name);
}

// Gives each element a prototype of its own, so there must be one type object and one relation per
// row, and row i can be compared with relation i.
TEST (IFCBIMW_Elements, TypeObjectOfEveryKind)
{
  MIROL_REQUIRE_SHARED();
  struct Row
  {
    ModelData_BIMGeometryElement Element;
    ModelData_BIMGeometryElement Prototype;
    std::function<bool (const IFCSchema_IfcTypeObject&)> IsClass;
  };
  // The argument is a null pointer that only carries a type: the lambda reads the class from it
  // and never dereferences it. The returned predicate tests whether a type object is of that
  // class.
  auto aClass = [] (auto* theTag) {
    using T = std::remove_pointer_t<decltype (theTag)>;
    return std::function<bool (const IFCSchema_IfcTypeObject&)> (
      [] (const IFCSchema_IfcTypeObject& theType) { return dynamic_cast<const T*> (&theType) != nullptr; });
  };
  // These two prototypes get an operation and a partitioning, so the checks on door and window
  // types further down can show whether such a value reaches the type object.
  ModelData_BIMDoor aDoorPrototype;
  aDoorPrototype.SetOperationType (ModelData_BIMDoor::SlidingToLeft);
  ModelData_BIMWindow aWindowPrototype;
  aWindowPrototype.SetPartitioningType (ModelData_BIMWindow::PartitioningType (3));
  const std::vector<Row> aRows = {
    {ModelData_BIMCustomGeometryElement(), ModelData_BIMCustomGeometryElement(), aClass ((IFCSchema_IfcBuildingElementProxyType*) nullptr)},
    {ModelData_BIMWindow(), aWindowPrototype, aClass ((IFCSchema_IfcWindowType*) nullptr)},
    {ModelData_BIMWall(), ModelData_BIMWall(), aClass ((IFCSchema_IfcWallType*) nullptr)},
    {ModelData_BIMStair(), ModelData_BIMStair(), aClass ((IFCSchema_IfcStairType*) nullptr)},
    {ModelData_BIMSlab(), ModelData_BIMSlab(), aClass ((IFCSchema_IfcSlabType*) nullptr)},
    {ModelData_BIMRoof(), ModelData_BIMRoof(), aClass ((IFCSchema_IfcRoofType*) nullptr)},
    {ModelData_BIMRailing(), ModelData_BIMRailing(), aClass ((IFCSchema_IfcRailingType*) nullptr)},
    {ModelData_BIMPlate(), ModelData_BIMPlate(), aClass ((IFCSchema_IfcPlateType*) nullptr)},
    {ModelData_BIMFurniture(), ModelData_BIMFurniture(), aClass ((IFCSchema_IfcFurnitureType*) nullptr)},
    {ModelData_BIMDoor(), aDoorPrototype, aClass ((IFCSchema_IfcDoorType*) nullptr)},
    {ModelData_BIMColumn(), ModelData_BIMColumn(), aClass ((IFCSchema_IfcColumnType*) nullptr)},
    {ModelData_BIMBeam(), ModelData_BIMBeam(), aClass ((IFCSchema_IfcBeamType*) nullptr)}};
  std::vector<ModelData_BIMBaseObject> anObjects;
  for (std::size_t i = 0; i < aRows.size(); ++i) {
    ModelData_BIMGeometryElement anElement = aRows[i].Element;
    ModelData_BIMGeometryElement aPrototype = aRows[i].Prototype;
    anElement.SetName (Base_UTF16String (("element " + std::to_string (i)).c_str()));
    // Row 0 gets an empty name to check that the type's name is written all the same. The pointer
    // from c_str() belongs to a temporary that lives until the end of this statement, so it must
    // not be stored.
    aPrototype.SetName (Base_UTF16String (i == 0 ? "" : ("type " + std::to_string (i)).c_str()));
    // The name was set through aPrototype, but the row's own object is passed here. The names
    // "type 1", "type 2" and so on expected below thus depend on both referring to the same
    // prototype.
    SetPrototype (anElement, aRows[i].Prototype);
    anObjects.push_back (anElement);
  }
  const ReadBack aFile = Export (InStorey (anObjects), 1, "types.ifc");
  ExpectValid (aFile.Path);

  const auto aRelations = aFile.All<IFCSchema_IfcRelDefinesByType>();
  // Fatal, because the loop below indexes the relations by row number.
  ASSERT_EQ (aRelations.size(), aRows.size());
  for (std::size_t i = 0; i < aRows.size(); ++i) {
    const auto& aRelation = aRelations[i]; // in the order of first use
    ASSERT_TRUE (aRelation->RelatingType);
    const IFCSchema_IfcTypeObject& aType = *aRelation->RelatingType;
    EXPECT_TRUE (aRows[i].IsClass (aType)) << i;
    EXPECT_EQ (NamesOf (aRelation->RelatedObjects), std::vector<std::string> {"element " + std::to_string (i)});
    ASSERT_TRUE (aType.Name) << i;
    EXPECT_EQ (std::string (aType.Name->c_str()), i == 0 ? std::string() : "type " + std::to_string (i));
    // None of the prototypes was given a property table, so the attribute has to stay unset rather
    // than hold an empty list.
    EXPECT_FALSE (aType.HasPropertySets);
    EXPECT_TRUE (aType.OwnerHistory);
  }
  // The loops from here on would pass without finding a type; the class checks above have already
  // made sure that one of each kind exists. The prototype was set to SlidingToLeft, yet the type
  // is expected to hold the fixed literal below.
  for (const auto& aType : aFile.All<IFCSchema_IfcDoorType>()) {
    EXPECT_STREQ (IFCSchema_EnumLiteral (aType->PredefinedType), "NOTDEFINED");
    EXPECT_STREQ (IFCSchema_EnumLiteral (aType->OperationType), "DOUBLE_DOOR_DOUBLE_SWING");
  }
  for (const auto& aType : aFile.All<IFCSchema_IfcWindowType>()) {
    EXPECT_STREQ (IFCSchema_EnumLiteral (aType->PredefinedType), "NOTDEFINED");
    // The prototype was given value 3, which is SINGLE_PANEL in the table of EnumCases. The
    // expected literal is another one, so the prototype's partitioning doesn't show in the type.
    EXPECT_STREQ (IFCSchema_EnumLiteral (aType->PartitioningType), "DOUBLE_PANEL_HORIZONTAL");
  }
  for (const auto& aType : aFile.All<IFCSchema_IfcFurnitureType>()) {
    EXPECT_EQ (LiteralOf (aType->PredefinedType), "NOTDEFINED");
    EXPECT_STREQ (IFCSchema_EnumLiteral (aType->AssemblyPlace), "FACTORY");
  }
  for (const auto& aType : aFile.All<IFCSchema_IfcWallType>()) {
    EXPECT_STREQ (IFCSchema_EnumLiteral (aType->PredefinedType), "NOTDEFINED");
  }
  EXPECT_EQ (aFile.All<IFCSchema_IfcBuildingElementProxyType>().size(), 1u);
}

TEST (IFCBIMW_Elements, ElementsOfOnePrototypeShareOneTypeAndOneRelation)
{
  const ModelData_BIMWall aPrototype = Named<ModelData_BIMWall> ("Standard wall");
  const ModelData_BIMWall aFirst = Named<ModelData_BIMWall> ("First");
  const ModelData_BIMWall aSecond = Named<ModelData_BIMWall> ("Second");
  SetPrototype (aFirst, aPrototype);
  SetPrototype (aSecond, aPrototype);
  // The untyped wall stands between the two typed ones, so the test also shows that it neither
  // joins the relation nor splits it in two.
  const ReadBack aFile = Export (InStorey ({aFirst, Named<ModelData_BIMWall> ("Untyped"), aSecond}), 1, "shared_type.ifc");
  ASSERT_EQ (aFile.All<IFCSchema_IfcWallType>().size(), 1u);
  const auto aRelations = aFile.All<IFCSchema_IfcRelDefinesByType>();
  ASSERT_EQ (aRelations.size(), 1u);
  EXPECT_EQ (NamesOf (aRelations.front()->RelatedObjects), (std::vector<std::string> {"First", "Second"}));
  // Compares handles, not contents: the relation must point to the very type entity that the file
  // holds.
  EXPECT_EQ (aRelations.front()->RelatingType, aFile.All<IFCSchema_IfcWallType>().front());
}

// IfcStairType came with IFC4, so the older schema has no class to write the prototype to.
TEST (IFCBIMW_Elements, StairTypeInIFC4AndLeftOutInIFC2X3)
{
  MIROL_REQUIRE_SHARED();
  const ModelData_BIMStair aStair = Named<ModelData_BIMStair> ("Stair");
  SetPrototype (aStair, Named<ModelData_BIMStair> ("Stair type"));
  // Both files come from this one model, so any difference between them is due to the schema
  // version: 1 is IFC4 and 0 is IFC2X3.
  const ModelData_BIMModel aModel = InStorey ({aStair});
  const ReadBack anIFC4 = Export (aModel, 1, "stair_4.ifc");
  ExpectValid (anIFC4.Path);
  EXPECT_EQ (anIFC4.All<IFCSchema_IfcStairType>().size(), 1u);
  EXPECT_EQ (anIFC4.All<IFCSchema_IfcRelDefinesByType>().size(), 1u);
  const ReadBack anIFC2X3 = Export (aModel, 0, "stair_2x3.ifc");
  ExpectValid (anIFC2X3.Path);
  EXPECT_TRUE (anIFC2X3.All<IFCSchema_IfcStairType>().empty());
  // The relation has to go together with the type, for it would otherwise have nothing to relate
  // to. The stair itself is still written, as the next check shows.
  EXPECT_TRUE (anIFC2X3.All<IFCSchema_IfcRelDefinesByType>().empty());
  EXPECT_EQ (anIFC2X3.All<IFCSchema_IfcStair>().size(), 1u);
}

TEST (IFCBIMW_Elements, PlacementsAreAbsoluteAndScaled)
{
  MIROL_REQUIRE_SHARED();
  const ModelData_BIMWall aFirst = Named<ModelData_BIMWall> ("Identity 1");
  const ModelData_BIMWall aSecond = Named<ModelData_BIMWall> ("Identity 2");
  ModelData_BIMBeam aMoved = Named<ModelData_BIMBeam> ("Moved");
  gp_Trsf aMove;
  // The model's lengths are in millimetres and the file is written in metres, so 2000 has to come
  // back as 2.
  aMove.SetTranslation (gp_Vec (2000., 0., 0.));
  aMoved.SetTransformation (ModelData_Transformation (aMove));
  const ReadBack aFile = Export (InStorey ({aFirst, aSecond, aMoved}), 1, "placements.ifc", Base_LU_Meter);
  ExpectValid (aFile.Path);
  const auto anElements = ElementsByName (aFile);
  auto aPlacement = [&] (const char* theName) {
    const auto& anElement = anElements.at (theName);
    EXPECT_TRUE (anElement->ObjectPlacement);
    return boost::dynamic_pointer_cast<IFCSchema_IfcLocalPlacement> (*anElement->ObjectPlacement);
  };
  const auto aLocal1 = aPlacement ("Identity 1");
  const auto aLocal2 = aPlacement ("Identity 2");
  const auto aLocal3 = aPlacement ("Moved");
  ASSERT_TRUE (aLocal1 && aLocal2 && aLocal3);
  // Each element has a local placement of its own, but two untransformed elements share one axis
  // placement below it. Equal entities are compared by handle here, so a second, equal axis
  // placement would fail the test.
  EXPECT_NE (aLocal1, aLocal2);
  // An unset PlacementRelTo makes the placement absolute, not relative to the storey that holds
  // the element.
  EXPECT_FALSE (aLocal1->PlacementRelTo);
  EXPECT_EQ (aLocal1->RelativePlacement.Entity(), aLocal2->RelativePlacement.Entity());
  const auto anAxes = boost::dynamic_pointer_cast<IFCSchema_IfcAxis2Placement3D> (aLocal3->RelativePlacement.Entity());
  ASSERT_TRUE (anAxes);
  EXPECT_NE (anAxes, aLocal1->RelativePlacement.Entity());
  const auto aPoint = boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (anAxes->Location);
  ASSERT_TRUE (aPoint);
  EXPECT_EQ (aPoint->Coordinates, (Base_Vector<double> {2., 0., 0.}));
  // Containers get no placement.
  for (const auto& aStorey : aFile.All<IFCSchema_IfcBuildingStorey>()) {
    EXPECT_FALSE (aStorey->ObjectPlacement);
  }
}

// IFC2X3 has no IfcFurniture, only its base class, while the furniture type exists in both
// schemas. The chair thus loses its class and its sub-type in the older file but keeps type
// object, relation and container.
TEST (IFCBIMW_Elements, FurnitureIsAFurnishingElementInIFC2X3)
{
  MIROL_REQUIRE_SHARED();
  ModelData_BIMFurniture aChair = Named<ModelData_BIMFurniture> ("Chair");
  aChair.SetSubType (ModelData_BIMFurniture::SubType (2));
  SetPrototype (aChair, Named<ModelData_BIMFurniture> ("Chair type"));
  const ModelData_BIMModel aModel = InStorey ({aChair});

  const ReadBack anIFC2X3 = Export (aModel, 0, "furniture_2x3.ifc");
  ExpectValid (anIFC2X3.Path);
  const auto anElements = anIFC2X3.All<IFCSchema_IfcFurnishingElement>();
  ASSERT_EQ (anElements.size(), 1u);
  // IfcFurniture derives from IfcFurnishingElement, and the query returns derived classes too, so
  // the count alone wouldn't show which of the two was written.
  EXPECT_FALSE (dynamic_cast<const IFCSchema_IfcFurniture*> (anElements.front().get()));
  EXPECT_EQ (anIFC2X3.All<IFCSchema_IfcFurnitureType>().size(), 1u);
  EXPECT_EQ (anIFC2X3.All<IFCSchema_IfcRelDefinesByType>().size(), 1u);
  EXPECT_EQ (anIFC2X3.All<IFCSchema_IfcRelContainedInSpatialStructure>().size(), 1u);

  const ReadBack anIFC4 = Export (aModel, 1, "furniture_4.ifc");
  ExpectValid (anIFC4.Path);
  const auto aFurniture = anIFC4.All<IFCSchema_IfcFurniture>();
  ASSERT_EQ (aFurniture.size(), 1u);
  // The sub-type was set as value 2, the second furniture literal in EnumCases.
  EXPECT_EQ (LiteralOf (aFurniture.front()->PredefinedType), "CHAIR");
  EXPECT_EQ (anIFC4.All<IFCSchema_IfcFurnitureType>().size(), 1u);
}

}

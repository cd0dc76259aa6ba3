/*
 * Checks how IFC entities become BIM objects, using small models written out as text. The
 * conversion tests write such a text to a file, read it, fill an IFCBIM_Structure from the entity
 * model and look objects up by the record number of their source entity, so the numbers in a text
 * and in its expectations must change together. The reader stays alive through these look-ups
 * because they take entities of its model. The two appearance tests run no conversion: they put
 * appearances into the structure by hand and probe only the search along references. The sub-type
 * tables are checked without a file, from literal to number.
 */
#include "IFCBIM_TestFiles.hxx"

#include <IFCBIM_Converter.hxx>
#include <IFCBIM_ElementHelper.hxx>
#include <IFCBIM_Structure.hxx>

#include <IFCSchema_EnumTables.hxx>
#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>
#include <ModelData_PropertyTable.hxx>
#include <ModelData_PropertyTableForwarder.hxx>

#include <Base_LoggerCapture.hxx>

#include <cstring>
#include <functional>
#include <map>
#include <type_traits>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

//! The value of the table of theType for the literal theLiteral; -1 when not a literal.
template <typename E>
int ByLiteral (const char* theLiteral)
{
  // Has no value until the literal is recognised, so it may be read only after the check below.
  // The type E selects both the literal table and the overload of Convert.
  E aValue;
  if (!IFCSchema_EnumFromLiteral (theLiteral, theLiteral + std::strlen (theLiteral), aValue)) {
    // Differs from 0, the number of known literals without a counterpart such as USERDEFINED, so a
    // misspelt literal in a case cannot pass as one of those.
    return -1;
  }
  return IFCBIM_ElementHelper::Convert (aValue);
}

}

TEST (IFCBIM_ElementHelper, TablesByLiteral)
{
  // One instantiation per enumeration behind a common signature, so that a case can name its table
  // by a string. A case with a name missing here makes at() throw.
  const std::map<std::string, std::function<int (const char*)>> aTables = {
    {"beam", ByLiteral<IFCSchema_IfcBeamTypeEnum>},
    {"column", ByLiteral<IFCSchema_IfcColumnTypeEnum>},
    {"door", ByLiteral<IFCSchema_IfcDoorTypeEnum>},
    {"operation", ByLiteral<IFCSchema_IfcDoorTypeOperationEnum>},
    {"furniture", ByLiteral<IFCSchema_IfcFurnitureTypeEnum>},
    {"plate", ByLiteral<IFCSchema_IfcPlateTypeEnum>},
    {"slab", ByLiteral<IFCSchema_IfcSlabTypeEnum>},
    {"partitioning", ByLiteral<IFCSchema_IfcWindowTypePartitioningEnum>},
    {"roof", ByLiteral<IFCSchema_IfcRoofTypeEnum>},
    {"railing", ByLiteral<IFCSchema_IfcRailingTypeEnum>},
    {"stair", ByLiteral<IFCSchema_IfcStairTypeEnum>},
    {"wall", ByLiteral<IFCSchema_IfcWallTypeEnum>},
    {"window", ByLiteral<IFCSchema_IfcWindowTypeEnum>},
  };
  // Literals with a number of their own stand beside known ones that must give 0. Close names can
  // differ: DOUBLE_PANEL_DOUBLE_SWING gives 1, DOUBLE_DOOR_DOUBLE_SWING gives 0.
  const struct
  {
    const char* Table;
    const char* Literal;
    int Value;
  } aCases[] = {
    {"beam", "BEAM", 1}, {"beam", "T_BEAM", 12}, {"beam", "USERDEFINED", 0}, {"beam", "NOTDEFINED", 0},
    {"column", "COLUMN", 1}, {"column", "STANDCOLUMN", 5}, {"column", "USERDEFINED", 0},
    {"door", "DOOR", 1}, {"door", "BOOM_BARRIER", 2}, {"door", "TURNSTILE", 5}, {"door", "NOTDEFINED", 0},
    {"operation", "DOUBLE_PANEL_DOUBLE_SWING", 1}, {"operation", "REVOLVING_HORIZONTAL", 15},
    {"operation", "SWING_FIXED_RIGHT", 23}, {"operation", "REVOLVING", 0}, {"operation", "DOUBLE_DOOR_SLIDING", 0},
    {"operation", "DOUBLE_DOOR_DOUBLE_SWING", 0}, {"operation", "USERDEFINED", 0},
    {"furniture", "BED", 1}, {"furniture", "TECHNICALCABINET", 8}, {"furniture", "NOTDEFINED", 0},
    {"plate", "BASE_PLATE", 1}, {"plate", "WEB_PLATE", 9}, {"plate", "USERDEFINED", 0},
    {"slab", "APPROACH_SLAB", 1}, {"slab", "ROOF", 6}, {"slab", "WEARING", 9}, {"slab", "NOTDEFINED", 0},
    {"partitioning", "DOUBLE_PANEL_HORIZONTAL", 1}, {"partitioning", "SINGLE_PANEL", 3},
    {"partitioning", "TRIPLE_PANEL_VERTICAL", 9}, {"partitioning", "USERDEFINED", 0},
    {"roof", "BARREL_ROOF", 1}, {"roof", "HIP_ROOF", 9}, {"roof", "SHED_ROOF", 13}, {"roof", "NOTDEFINED", 0},
    {"railing", "BALUSTRADE", 1}, {"railing", "HANDRAIL", 4}, {"railing", "USERDEFINED", 0},
    {"stair", "CURVED_RUN_STAIR", 1}, {"stair", "TWO_STRAIGHT_RUN_STAIR", 15}, {"stair", "NOTDEFINED", 0},
    {"wall", "MOVABLE", 1}, {"wall", "SHEAR", 6}, {"wall", "WAVEWALL", 9}, {"wall", "ELEMENTEDWALL", 0},
    {"wall", "POLYGONAL", 0}, {"wall", "USERDEFINED", 0},
    {"window", "WINDOW", 1}, {"window", "LIGHTDOME", 2}, {"window", "SKYLIGHT", 3}, {"window", "NOTDEFINED", 0},
  };
  for (const auto& aCase : aCases) {
    EXPECT_EQ (aTables.at (aCase.Table) (aCase.Literal), aCase.Value) << aCase.Table << " " << aCase.Literal;
  }
}

namespace {

// Shared by two tests, which rely on the record numbers, the names and the count of records. #12
// leaves out both name and sub-type, #14 and #15 each lack a usable value in one of their two door
// enumerations, and #20, #22, #23 and #24 must not become elements.
const char* const THE_IFC4_ELEMENTS =
  "#1=IFCPROJECT('0Project',$,'Proj',$,$,$,$,$,$);\n"
  "#2=IFCSITE('0Site',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,12.5,$,$);\n"
  "#3=IFCBUILDING('0Building',$,'Bldg',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
  "#4=IFCBUILDINGSTOREY('0Storey',$,'Storey',$,$,$,$,$,.ELEMENT.,3.);\n"
  "#10=IFCWALL('0Wall10',$,'Shear',$,$,$,$,$,.SHEAR.);\n"
  "#11=IFCWALL('0Wall11',$,'Elemented',$,$,$,$,$,.ELEMENTEDWALL.);\n"
  "#12=IFCWALL('0Wall12',$,$,$,$,$,$,$,$);\n"
  "#13=IFCMEMBER('0Member',$,'Post',$,$,$,$,$,.POST.);\n"
  "#14=IFCDOOR('0Door14',$,'D1',$,$,$,$,$,$,$,.BOOM_BARRIER.,.REVOLVING.,$);\n"
  "#15=IFCDOOR('0Door15',$,'D2',$,$,$,$,$,$,$,$,.REVOLVING_HORIZONTAL.,$);\n"
  "#16=IFCWINDOW('0Window',$,'Win',$,$,$,$,$,$,$,.SKYLIGHT.,.SINGLE_PANEL.,$);\n"
  "#17=IFCCURTAINWALL('0Curtain',$,'CW',$,$,$,$,$,$);\n"
  "#18=IFCCOVERING('0Covering',$,'Cov',$,$,$,$,$,.CEILING.);\n"
  "#19=IFCBUILDINGELEMENTPROXY('0Proxy',$,'Proxy',$,$,$,$,$,$);\n"
  "#20=IFCOPENINGELEMENT('0Opening',$,'Open',$,$,$,$,$,.OPENING.);\n"
  "#21=IFCSLABSTANDARDCASE('0Slab',$,'Slab',$,$,$,$,$,.FLOOR.);\n"
  "#22=IFCCURTAINWALLTYPE('0CurtainType',$,'CW type',$,$,$,$,$,$,.NOTDEFINED.);\n"
  "#23=IFCWALLTYPE('0WallType',$,'Wall type',$,$,$,$,$,$,.STANDARD.);\n"
  "#24=IFCMATERIAL('Brick',$,$);\n"
  "#25=IFCSPACE('0Space',$,'Room',$,$,$,$,$,.ELEMENT.,.INTERNAL.,$);\n"
  "#26=IFCFURNITURE('0Furniture',$,'Chair',$,$,$,$,$,.CHAIR.);\n"
  "#27=IFCCOLUMN('0Column',$,'Col',$,$,$,$,$,.COLUMN.);\n";

// Looks up the object of record theRank and returns it as a T. A wrong class is reported but does
// not stop the test, since a function that returns a value cannot use the ASSERT macros; the
// checks after it then run on an object of the wrong class.
template <class T>
T As (const IFCBIM_Structure& theStructure, const IFC_Reader& theReader, std::uint64_t theRank)
{
  const ModelData_BIMBaseObject anObject = theStructure.Element (EntityOf (theReader, theRank));
  EXPECT_TRUE (T::CompareType (anObject)) << "#" << theRank;
  return T (anObject);
}

//! The text values of the GlobalId property of the tables of theObject, "" for a table without it.
std::vector<std::string> GlobalIdTables (const ModelData_BIMBaseObject& theObject)
{
  std::vector<std::string> aValues;
  for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIter (theObject.Properties()); anIter.HasNext();) {
    const ModelData_PropertyTable aTable = anIter.Next();
    std::string aValue;
    int anOthers = 0;
    // The lambda is instantiated for each value type a property can have, hence the test of the
    // type at compile time: the conversion to a string has to compile for text values only.
    ModelData_ForEachProperty (aTable, [&] (const Base_UTF16String& theName, const auto& theValue) {
      if constexpr (std::is_same_v<std::decay_t<decltype (theValue)>, Base_UTF16String>) {
        if (theName == IFC_Reader::GlobalIdPropertyName()) {
          aValue = theValue.ToStdString();
          // Leaves the lambda for this property only, skipping the count below; the visit goes on
          // with the next property.
          return;
        }
      }
      // Reached by a property of another name and by one of the right name whose value is not
      // text.
      ++anOthers;
    });
    EXPECT_TRUE (aTable.Name().IsEmpty());
    EXPECT_EQ (anOthers, 0);
    EXPECT_EQ (aTable.Size(), 1u);
    aValues.push_back (aValue);
  }
  return aValues;
}

}

// Converts the shared IFC4 text once and checks the class, name and enumerations of the objects,
// then the look-ups that must find nothing.
TEST (IFCBIM_Elements, OneObjectPerHandledEntityIFC4)
{
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("elements4.ifc", "IFC4", THE_IFC4_ELEMENTS));
  IFCBIM_Structure aStructure;
  IFCBIM_Converter::ConvertStructure (*aReader->EntityModel(), aStructure, false);

  // The text has 22 records; without #20, #22, #23 and #24 there remain 18.
  EXPECT_EQ (aStructure.Elements.Size(), 18u) << "every record but the opening, the types and the material";
  EXPECT_EQ (aStructure.Prototypes.Size(), 2u);
  EXPECT_EQ (aStructure.Materials.Size(), 1u);

  const ModelData_BIMCompositeElement aProject = As<ModelData_BIMCompositeElement> (aStructure, *aReader, 1);
  // The project is reachable in two ways, as a member of the structure and as the element of #1,
  // and both must give the same object.
  EXPECT_EQ (aStructure.Project, aProject);
  EXPECT_EQ (aProject.Name(), Base_UTF16String ("Proj"));
  EXPECT_DOUBLE_EQ (As<ModelData_BIMSite> (aStructure, *aReader, 2).Elevation(), 12.5);
  EXPECT_EQ (As<ModelData_BIMBuilding> (aStructure, *aReader, 3).Name(), Base_UTF16String ("Bldg"));
  EXPECT_DOUBLE_EQ (As<ModelData_BIMStorey> (aStructure, *aReader, 4).Elevation(), 3.);

  EXPECT_EQ (As<ModelData_BIMWall> (aStructure, *aReader, 10).GetSubType(), ModelData_BIMWall::Shear);
  // ELEMENTEDWALL is a valid literal without a counterpart, the 0 of the table test, so the wall
  // is still converted and only its sub-type is undefined.
  EXPECT_EQ (As<ModelData_BIMWall> (aStructure, *aReader, 11).GetSubType(), ModelData_BIMWall::NotDefined);
  const ModelData_BIMWall aPlain = As<ModelData_BIMWall> (aStructure, *aReader, 12);
  EXPECT_EQ (aPlain.GetSubType(), ModelData_BIMWall::NotDefined);
  EXPECT_TRUE (aPlain.Name().IsEmpty());
  // An object with an empty name must remain distinct from a null one, which stands for an entity
  // that was not converted.
  EXPECT_FALSE (aPlain.IsNull()) << "named with the empty text";
  // A member becomes a beam, and its literal POST belongs to another enumeration, so no beam
  // sub-type comes from it.
  EXPECT_EQ (As<ModelData_BIMBeam> (aStructure, *aReader, 13).GetSubType(), ModelData_BIMBeam::NotDefined);
  // The two door enumerations are converted independently: #14 has a usable sub-type and an
  // operation without counterpart, #15 no sub-type and a usable operation.
  const ModelData_BIMDoor aDoor14 = As<ModelData_BIMDoor> (aStructure, *aReader, 14);
  EXPECT_EQ (aDoor14.GetSubType(), ModelData_BIMDoor::BoomBarrier);
  EXPECT_EQ (aDoor14.GetOperationType(), ModelData_BIMDoor::NoOperationType);
  const ModelData_BIMDoor aDoor15 = As<ModelData_BIMDoor> (aStructure, *aReader, 15);
  EXPECT_EQ (aDoor15.GetSubType(), ModelData_BIMDoor::NotDefined);
  EXPECT_EQ (aDoor15.GetOperationType(), ModelData_BIMDoor::RevolvingHorizontal);
  const ModelData_BIMWindow aWindow = As<ModelData_BIMWindow> (aStructure, *aReader, 16);
  EXPECT_EQ (aWindow.GetSubType(), ModelData_BIMWindow::Skylight);
  EXPECT_EQ (aWindow.GetPartitioningType(), ModelData_BIMWindow::SinglePanel);
  // Curtain walls and coverings fall back to the custom class with an empty type text; only the
  // proxy, #19, carries the name of its entity there.
  EXPECT_TRUE (As<ModelData_BIMCustomGeometryElement> (aStructure, *aReader, 17).Type().IsEmpty());
  EXPECT_EQ (As<ModelData_BIMCustomGeometryElement> (aStructure, *aReader, 17).Name(), Base_UTF16String ("CW"));
  EXPECT_TRUE (As<ModelData_BIMCustomGeometryElement> (aStructure, *aReader, 18).Type().IsEmpty());
  EXPECT_EQ (As<ModelData_BIMCustomGeometryElement> (aStructure, *aReader, 19).Type(),
             Base_UTF16String ("IfcBuildingElementProxy"));
  EXPECT_TRUE (aStructure.Element (EntityOf (*aReader, 20)).IsNull());
  // Stronger than the null check above: there is no implementation object behind the handle
  // either.
  EXPECT_FALSE (aStructure.Element (EntityOf (*aReader, 20)).SharedImpl());
  EXPECT_EQ (As<ModelData_BIMSlab> (aStructure, *aReader, 21).GetSubType(), ModelData_BIMSlab::Floor);
  // This look-up returns an optional, so a missing composite shows as no value rather than as a
  // null object.
  EXPECT_TRUE (aStructure.CompositeElement (EntityOf (*aReader, 25)).has_value());
  EXPECT_EQ (As<ModelData_BIMFurniture> (aStructure, *aReader, 26).GetSubType(), ModelData_BIMFurniture::Chair);
  EXPECT_EQ (As<ModelData_BIMColumn> (aStructure, *aReader, 27).GetSubType(), ModelData_BIMColumn::Column);

  // Type records are kept in a collection of their own and are found through Prototype, not
  // Element.
  const ModelData_BIMGeometryElement aCurtainType = aStructure.Prototype (EntityOf (*aReader, 22));
  EXPECT_TRUE (ModelData_BIMCustomGeometryElement::CompareType (aCurtainType));
  EXPECT_EQ (aCurtainType.Name(), Base_UTF16String ("CW type"));
  const ModelData_BIMGeometryElement aWallType = aStructure.Prototype (EntityOf (*aReader, 23));
  EXPECT_TRUE (ModelData_BIMWall::CompareType (aWallType));
  // The record does state a literal, STANDARD, so an undefined sub-type here shows that it is
  // ignored for types.
  EXPECT_EQ (ModelData_BIMWall (aWallType).GetSubType(), ModelData_BIMWall::NotDefined) << "types get no sub-type";
  const ModelData_BIMMaterial aMaterial = aStructure.Material (EntityOf (*aReader, 24));
  EXPECT_EQ (aMaterial.Name(), Base_UTF16String ("Brick"));
  EXPECT_TRUE (aMaterial.Description().IsEmpty());
  EXPECT_TRUE (aMaterial.Category().IsEmpty());
  EXPECT_FALSE (aMaterial.IsNull());

  // Look-ups of what was not converted.
  const IFCSchema_BaseEntity& anOpening = EntityOf (*aReader, 20);
  EXPECT_TRUE (aStructure.GeometryElement (anOpening).IsNull());
  EXPECT_TRUE (aStructure.Material (anOpening).IsNull());
  EXPECT_TRUE (aStructure.Prototype (anOpening).IsNull());
  EXPECT_FALSE (aStructure.CompositeElement (anOpening).has_value());
  EXPECT_FALSE (aStructure.IsAttached (anOpening));
  // Element does find an object for this wall, so the null comes from its class, not from a
  // missing entry. The storey below is the counterpart that does host others.
  EXPECT_TRUE (aStructure.HostElement (EntityOf (*aReader, 10)).IsNull()) << "a wall is no host";
  EXPECT_FALSE (aStructure.HostElement (EntityOf (*aReader, 4)).IsNull());
}

// Runs the same file with and without the request. With it each element has exactly one table
// holding its GlobalId, without it none.
TEST (IFCBIM_Elements, GlobalIdsOnlyWhenAskedFor)
{
  const std::string aPath = WriteIFC ("globalids4.ifc", "IFC4", THE_IFC4_ELEMENTS);
  for (const bool isAsked : {true, false}) {
    const std::unique_ptr<IFC_Reader> aReader = Read (aPath, isAsked);
    IFCBIM_Structure aStructure;
    // Takes the flag back from the parameters of the reader instead of passing isAsked, so the
    // test also covers its way through Read.
    IFCBIM_Converter::ConvertStructure (*aReader->EntityModel(), aStructure, aReader->Parameters().ReadGlobalIds());
    for (const auto& anEntry : aStructure.Elements.Items()) {
      // An unchecked downcast: it holds because the records of this text that become elements are
      // all rooted entities. A record without a GlobalId that became an element would break it.
      const auto& aRoot = static_cast<const IFCSchema_IfcRoot&> (*anEntry.first);
      // For #10 this is one entry, "0Wall10", when asked for, and an empty list otherwise.
      const std::vector<std::string> anExpected =
        isAsked ? std::vector<std::string> {aRoot.GlobalId.c_str()} : std::vector<std::string>();
      EXPECT_EQ (GlobalIdTables (anEntry.second.Object), anExpected) << "#" << aRoot.Rank();
    }
    for (const auto& anEntry : aStructure.Prototypes.Items()) {
      // Checked in both rounds, so the request for GlobalIds must not reach the types either.
      EXPECT_EQ (anEntry.second.Properties().NumberOfTables(), 0u) << "prototypes carry none";
    }
  }
}

// IFC2X3 records have fewer attributes than their IFC4 counterparts: here the wall and the door
// end before any sub-type and the material has only a name. The same conversion must cope with
// both schemas.
TEST (IFCBIM_Elements, IFC2X3Products)
{
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("elements2x3.ifc", "IFC2X3",
    "#1=IFCPROJECT('0Project',$,'Proj',$,$,$,$,$,$);\n"
    "#2=IFCSITE('0Site',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#3=IFCWALLSTANDARDCASE('0Wall',$,'W',$,$,$,$,$);\n"
    "#4=IFCDOOR('0Door',$,'D',$,$,$,$,$,2.1,0.9);\n"
    "#5=IFCFURNISHINGELEMENT('0Furnishing',$,'F',$,$,$,$,$);\n"
    "#6=IFCMATERIAL('Steel');\n"
    "#7=IFCWALLTYPE('0WallType',$,'WT',$,$,$,$,$,$,.STANDARD.);\n"));
  IFCBIM_Structure aStructure;
  IFCBIM_Converter::ConvertStructure (*aReader->EntityModel(), aStructure, false);
  EXPECT_TRUE (aStructure.Element (EntityOf (*aReader, 2)).SharedImpl());
  EXPECT_TRUE (aStructure.Element (EntityOf (*aReader, 2)).Name() == Base_UTF16String ("Site"));
  // The elevation is left out as $ in the record and has to read as zero.
  EXPECT_DOUBLE_EQ (As<ModelData_BIMSite> (aStructure, *aReader, 2).Elevation(), 0.);
  EXPECT_EQ (As<ModelData_BIMWall> (aStructure, *aReader, 3).Name(), Base_UTF16String ("W"));
  // The record ends with height and width, so there is no literal to convert.
  EXPECT_EQ (As<ModelData_BIMDoor> (aStructure, *aReader, 4).GetSubType(), ModelData_BIMDoor::NotDefined);
  EXPECT_TRUE (As<ModelData_BIMCustomGeometryElement> (aStructure, *aReader, 5).Type().IsEmpty())
    << "an IFC2X3 furnishing element climbs to IfcProduct";
  EXPECT_EQ (aStructure.Material (EntityOf (*aReader, 6)).Name(), Base_UTF16String ("Steel"));
  EXPECT_TRUE (ModelData_BIMWall::CompareType (aStructure.Prototype (EntityOf (*aReader, 7))));
}

// Builds up appearances step by step on one small graph and asks again after each step. The order
// of the insertions matters, as each expectation depends on exactly those made before it.
TEST (IFCBIM_Elements, ShapeAppearanceOfAnItemOrWhatItRefersTo)
{
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("appearance.ifc", "IFC4",
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
    "#3=IFCCARTESIANPOINT((1.,0.,0.));\n"
    "#4=IFCPOLYLINE((#1,#3));\n"
    "#5=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);\n"
    "#6=IFCSHAPEREPRESENTATION(#5,'Body','Curve',(#4));\n"
    "#7=IFCREPRESENTATIONMAP(#2,#6);\n"
    "#8=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,$,$);\n"
    "#9=IFCMAPPEDITEM(#7,#8);\n"
    "#10=IFCPOLYLINE((#3,#1));\n"));
  IFCBIM_Structure aStructure;
  // Asked while nothing is styled. The same question is put again below with another answer
  // expected, so an early null must not be remembered past a later insertion.
  EXPECT_TRUE (aStructure.ShapeAppearance (EntityOf (*aReader, 9)).IsNull());
  // An appearance is first entered in the repository; the handle it returns is then attached to
  // entities through Appearances.
  const ModelData_Appearance aRed = aStructure.AppearanceRepository.Insert (ModelData_Color (1.f, 0.f, 0.f, 1.f));
  const ModelData_Appearance aBlue = aStructure.AppearanceRepository.Insert (ModelData_Color (0.f, 0.f, 1.f, 1.f));
  aStructure.Appearances.Insert (EntityOf (*aReader, 4), aRed);
  aStructure.Appearances.Insert (EntityOf (*aReader, 4), aBlue); // the first value stays
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 4)), aRed);
  // The path is #9, #7, #6, #4. The placement #2, which #7 names first, leads only to the point
  // #1, still unstyled at this stage.
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 9)), aRed) << "through the mapping source";
  // #10 shares its points with #4, but an appearance is not passed from one user of a point to
  // another.
  EXPECT_TRUE (aStructure.ShapeAppearance (EntityOf (*aReader, 10)).IsNull());
  aStructure.Appearances.Insert (EntityOf (*aReader, 9), aBlue);
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 9)), aBlue) << "its own first";
  // An entity without references of its own (a point) answers for what refers to it, after
  // the references before it in order.
  const ModelData_Appearance aGreen = aStructure.AppearanceRepository.Insert (ModelData_Color (0.f, 1.f, 0.f, 1.f));
  aStructure.Appearances.Insert (EntityOf (*aReader, 1), aGreen);
  // #10 lists #3 before #1; #3 has no appearance yet, so the search moves on to #1 and finds
  // green.
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 10)), aGreen);
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 8)), aGreen);
  // #4 refers to the green point #1 as well, but its own entry is looked at before any reference.
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 4)), aRed) << "its own first";
  aStructure.Appearances.Insert (EntityOf (*aReader, 3), aBlue);
  // Nothing was removed: #1 is still green, and blue wins only because #3 comes first in the list
  // of points.
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 10)), aBlue) << "#3 before #1";
}

// Checks the order of the search, its end on cycles and its depth limit, with repeated questions
// so that results kept from one search cannot spoil the next.
TEST (IFCBIM_Elements, ShapeAppearanceDepthFirstThroughSharedCycledAndDeepGraphs)
{
  // #13 refers to #11 (whose operand #10 is styled) before #12 (styled); #21 cycles back to
  // itself through #22 before its styled operand #23; #30.. nest 2100 deep above a styled
  // block, deeper than a walk goes.
  std::string aData =
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
    "#10=IFCBLOCK(#2,1.,1.,1.);\n"
    "#11=IFCBOOLEANRESULT(.UNION.,#14,#10);\n"
    "#12=IFCBLOCK(#2,4.,4.,4.);\n"
    "#13=IFCBOOLEANRESULT(.UNION.,#11,#12);\n"
    "#14=IFCBLOCK(#2,2.,2.,2.);\n"
    "#21=IFCBOOLEANRESULT(.UNION.,#22,#23);\n"
    "#22=IFCBOOLEANRESULT(.UNION.,#21,#14);\n"
    "#23=IFCBLOCK(#2,5.,5.,5.);\n"
    "#24=IFCBOOLEANRESULT(.UNION.,#14,#21);\n";
  // Has to exceed the depth limit of the walk, or the last part of the test would find green
  // instead of null.
  constexpr int THE_DEPTH = 2100;
  for (int i = 0; i < THE_DEPTH; ++i) {
    // Each level names the unstyled #14 first and the next level second, so the search has to go
    // down all the way. The records run from #30 to #2129, the last of which refers to #2130.
    aData += "#" + std::to_string (30 + i) + "=IFCBOOLEANRESULT(.UNION.,#14,#" + std::to_string (31 + i) + ");\n";
  }
  // The number is 30 + 2100 = 2130, the block that ends the chain; the appearance attached below
  // uses the same sum.
  aData += "#" + std::to_string (30 + THE_DEPTH) + "=IFCBLOCK(#2,3.,3.,3.);\n";
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("appearance-graphs.ifc", "IFC4", aData));
  IFCBIM_Structure aStructure;
  const ModelData_Appearance aRed = aStructure.AppearanceRepository.Insert (ModelData_Color (1.f, 0.f, 0.f, 1.f));
  const ModelData_Appearance aBlue = aStructure.AppearanceRepository.Insert (ModelData_Color (0.f, 0.f, 1.f, 1.f));
  const ModelData_Appearance aGreen = aStructure.AppearanceRepository.Insert (ModelData_Color (0.f, 1.f, 0.f, 1.f));
  aStructure.Appearances.Insert (EntityOf (*aReader, 10), aRed);
  aStructure.Appearances.Insert (EntityOf (*aReader, 12), aBlue);
  aStructure.Appearances.Insert (EntityOf (*aReader, 23), aGreen);
  aStructure.Appearances.Insert (EntityOf (*aReader, 30 + THE_DEPTH), aGreen);
  // Asked in turn, each answer standing on those found before it.
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 11)), aRed);
  // Goes #13, #11, #14 without result, then #10, which is red. A search by levels would meet the
  // blue #12 first, as #13 refers to it directly.
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 13)), aRed) << "the first operand's first";
  // A block that earlier searches passed through without result; asking for it directly must give
  // null and leave the answer for #13, asked again next, unchanged.
  EXPECT_TRUE (aStructure.ShapeAppearance (EntityOf (*aReader, 14)).IsNull());
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 13)), aRed);
  // The second round repeats the questions because a search cut short by the cycle finds nothing
  // on that branch, and such a partial result must not stand as the answer for the entity later.
  for (int aRound = 0; aRound < 2; ++aRound) {
    // Goes #22, #21, back to #22, where the cycle is cut, and then to the second operand of #21,
    // the green #23.
    EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 22)), aGreen) << "past the cycle";
    // Enters the same cycle from outside and at its other member: #14 gives nothing, then #21
    // tries #22 before it reaches #23.
    EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 24)), aGreen);
  }
  // Too deep: the walk stops (and logs it) before the styled block, each time it is asked.
  Base_LoggerCapture aCapture;
  // This is #2120, ten references above the styled block, so the chain itself is sound and the
  // null for #30 is due to depth alone.
  EXPECT_EQ (aStructure.ShapeAppearance (EntityOf (*aReader, 30 + THE_DEPTH - 10)), aGreen);
  EXPECT_TRUE (aStructure.ShapeAppearance (EntityOf (*aReader, 30)).IsNull());
  // Asked twice on purpose: a null remembered from the first search would give the same answer but
  // no second message, which the count below would reveal.
  EXPECT_TRUE (aStructure.ShapeAppearance (EntityOf (*aReader, 30)).IsNull());
  std::size_t aDeepLines = 0;
  for (const Base_LoggerCapture::Line& aLine : aCapture.Lines()) {
    aDeepLines += aLine.Text.find ("nested deeper than") != std::string::npos ? 1 : 0;
  }
  // One line for each of the two questions about #30 and none for #2120.
  EXPECT_EQ (aDeepLines, 2u);
}

// How a read driver takes a record: every record of the driver fixtures has a driver, an
// IFC2X3 record is read whole whatever withSupertypes says while a newer one then gives the
// class's own values only, and the IFC2X3 branch checks the instance's class before it
// reads anything.

#include <IFCRM_DriverFixtures.hxx>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using namespace mirol;
using namespace mirol::internal;
using namespace mirol::internal::DriverTest;

// Every record of each fixture of the second set has a driver and becomes an instance.
TEST (IFCRM_DriverCalls, FixturesReadWhole)
{
  ASSERT_NE (Ifc2x3(), nullptr);
  ASSERT_NE (Ifc4(), nullptr);
  ASSERT_NE (Ifc4x3(), nullptr);
  const std::size_t aCounts[] = {58, 61, 60};
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const IFCRM_FixtureModel& aModel = IFCRM_DriverFixture (IFCRM_FixtureSet::Second, aVersion);
    ASSERT_NE (aModel, nullptr);
    EXPECT_EQ (aModel->Entities().size(), aCounts[aVersion]);
  });
}

// An IFC2X3 record (an element, an element type, a profile, a property, a relation, a
// quantity, a rendering) is read whole whatever withSupertypes says; a newer one then gives
// the class's own values only.
TEST (IFCRM_DriverCalls, WithoutSupertypes)
{
  const auto aFurniture = MakeEntity<IFCSchema_IfcFurnitureType>();
  EXPECT_EQ (Read ("IFCFURNITURETYPE", "'g',$,'n','d','ao',$,$,'tag','et',.SITE.)", *aFurniture, 0, false), "");
  EXPECT_EQ (aFurniture->GlobalId, "g");
  EXPECT_EQ (Str (aFurniture->ElementType), "et");
  EXPECT_EQ (aFurniture->AssemblyPlace, IFCSchema_IfcAssemblyPlaceEnum::SITE);
  EXPECT_FALSE (aFurniture->PredefinedType.has_value());

  const auto aNewFurniture = MakeEntity<IFCSchema_IfcFurnitureType>();
  EXPECT_EQ (Read ("IFCFURNITURETYPE", ".SITE.,.SOFA.)", *aNewFurniture, 1, false), "");
  EXPECT_TRUE (aNewFurniture->GlobalId.empty());
  EXPECT_EQ (aNewFurniture->AssemblyPlace, IFCSchema_IfcAssemblyPlaceEnum::SITE);
  EXPECT_EQ (Value (aNewFurniture->PredefinedType), Value (IFCSchema_IfcFurnitureTypeEnum::SOFA));

  const auto aProfile = MakeEntity<IFCSchema_IfcLShapeProfileDef>();
  EXPECT_EQ (Read ("IFCLSHAPEPROFILEDEF", ".CURVE.,'L',$,100.,80.,8.,6.,2.,1.5,30.,25.)", *aProfile, 0, false), "");
  EXPECT_EQ (Str (aProfile->ProfileName), "L");
  ExpectReal (aProfile->LegSlope, 1.5);

  const auto aDoor = MakeEntity<IFCSchema_IfcDoor>();
  EXPECT_EQ (Read ("IFCDOOR", "'g',$,'n',$,$,$,$,'t',2.,1.)", *aDoor, 0, false), "");
  EXPECT_EQ (Str (aDoor->Tag), "t");
  ExpectReal (aDoor->OverallWidth, 1.0);
  const auto aWall = MakeEntity<IFCSchema_IfcWallStandardCase>();
  EXPECT_EQ (Read ("IFCWALLSTANDARDCASE", "'g',$,'W',$,$,$,$,'T')", *aWall, 0, false), "");
  EXPECT_EQ (Str (aWall->Name), "W");
  ASSERT_TRUE (aWall->Tag.has_value());
  EXPECT_FALSE (aWall->PredefinedType.has_value());
  const auto aNewerWall = MakeEntity<IFCSchema_IfcWall>();
  EXPECT_EQ (Read ("IFCWALL", ".SOLIDWALL.)", *aNewerWall, 1, false), "");
  EXPECT_TRUE (HasValue (aNewerWall->PredefinedType, IFCSchema_IfcWallTypeEnum::SOLIDWALL));
  EXPECT_FALSE (aNewerWall->Name.has_value());

  // IfcSimpleProperty and IfcRelDefines as supertype steps of a subclass's instance
  const auto aProperty = MakeEntity<IFCSchema_IfcPropertySingleValue>();
  EXPECT_EQ (Read ("IFCSIMPLEPROPERTY", "'N','D')", *aProperty, 0, false), "");
  EXPECT_EQ (aProperty->Name, "N");
  EXPECT_EQ (Str (aProperty->Specification), "D");
  EXPECT_EQ (Read ("IFCSIMPLEPROPERTY", "'N','D')", *MakeEntity<IFCSchema_IfcPropertySingleValue>(), 2, false),
             "'N','D')");
  const auto aRelation = MakeEntity<IFCSchema_IfcRelDefinesByType>();
  EXPECT_EQ (Read ("IFCRELDEFINES", "'g',$,'R',$)", *aRelation, 0, false), "");
  EXPECT_EQ (Str (aRelation->Name), "R");

  const auto aQuantity = MakeEntity<IFCSchema_IfcQuantityVolume>();
  EXPECT_EQ (Read ("IFCQUANTITYVOLUME", "'V',$,$,2.5)", *aQuantity, 0, false), "");
  EXPECT_EQ (aQuantity->Name, "V");
  EXPECT_EQ (aQuantity->VolumeValue, 2.5);

  // the rendering reads the IFC2X3 Transparency after the cast, also without supertypes
  const auto aRendering = MakeEntity<IFCSchema_IfcSurfaceStyleRendering>();
  EXPECT_EQ (Read ("IFCSURFACESTYLERENDERING", "0.3,$,$,$,$,$,$,.MATT.)", *aRendering, 0, false), "");
  ASSERT_TRUE (aRendering->Transparency.has_value());
  EXPECT_EQ (*aRendering->Transparency, 0.3);
  EXPECT_EQ (aRendering->ReflectanceMethod, IFCSchema_IfcReflectanceMethodEnum::MATT);}

// The IFC2X3 branch checks the instance's class before it reads anything.
TEST (IFCRM_DriverCalls, ClassCheckComesFirst)
{
  const auto aColumn = MakeEntity<IFCSchema_IfcColumn>();
  std::string aRest;
  EXPECT_THROW (aRest = Read ("IFCBEAM", "'g',$,$,$,$,$,$,$)", *aColumn, 0, true), std::bad_cast);
  EXPECT_TRUE (aColumn->GlobalId.empty());
  const auto aSpace = MakeEntity<IFCSchema_IfcSpace>();
  const std::string aText = "'g',$,'W',$,$,$,$,'T')";
  const IFCRM_ParserContext aContext (nullptr, nullptr, 0);
  boost::string_view aSource (aText);
  EXPECT_THROW (IFCRM_TestDriver ("IFCWALL").ReadAttributes (aSource, *aSpace, aContext, true), std::bad_cast);
  EXPECT_EQ (aSource.size(), aText.size());
  EXPECT_FALSE (aSpace->Name.has_value());
  const IFCRM_ParserContext aNewer (nullptr, nullptr, 2);
  EXPECT_THROW (IFCRM_TestDriver ("IFCTRIANGULATEDFACESET").ReadAttributes (aSource, *aSpace, aNewer, true), std::bad_cast);
  EXPECT_EQ (aSource.size(), aText.size());}

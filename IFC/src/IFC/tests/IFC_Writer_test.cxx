/*
 * Transfers models into a writer, writes them as IFC text and, in most tests, reads the result
 * back to check its entities. A write needs an earlier successful transfer and a supported schema
 * version; otherwise it returns false and leaves no output. A transfer that throws keeps the model
 * of the one before, and one transferred model can be written several times. The closing part
 * measures the signed volume of the written faces to find out which way they look.
 */
#include <IFC_Writer.hxx>
#include <IFC_Writer_Private.hxx>

#include <Base_LoggerCapture.hxx>
#include <Base_TestHooks.hxx>
#include <IFCBase_Model.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFC_Reader.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_Model.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace mirol {

namespace {

//! Expects theWriter to refuse writing to thePath (no file left there) and to a stream
//! (nothing written to it).
void ExpectWritesNothing (IFC_Writer& theWriter, const std::string& thePath)
{
  // A file left by an earlier run would make the existence check below fail for the wrong reason;
  // removing a path that does not exist is not an error.
  std::filesystem::remove (thePath);
  EXPECT_FALSE (theWriter.WriteFile (Base_UTF16String (thePath.c_str())));
  EXPECT_FALSE (std::filesystem::exists (thePath));
  std::ostringstream aStream;
  EXPECT_FALSE (theWriter.WriteFile (aStream));
  EXPECT_TRUE (aStream.str().empty());
}

}

TEST (IFC_Writer, NothingTransferredWritesNothing)
{
  IFC_Writer aWriter;
  ExpectWritesNothing (aWriter, (std::filesystem::path (MIROL_BINARY_DIR) / "IFC_Writer_test_nothing.ifc").string());
}

TEST (IFC_Writer, ProgressWeightAndFixedIds)
{
  internal::IFC_Writer_Private aWriter;
  EXPECT_FLOAT_EQ (aWriter.ProgressWeight(), 70.f);
  EXPECT_EQ (aWriter.FixedIdList(), std::vector<std::int32_t> {1});
}


namespace {

std::string TestPath (const std::string& theName)
{
  return (std::filesystem::path (MIROL_BINARY_DIR) / ("IFC_Writer_test_" + theName)).string();
}

//! A site holding one storey with walls named theNames.
ModelData_BIMModel Walls (std::initializer_list<const char*> theNames)
{
  ModelData_BIMSite aSite;
  aSite.SetName (Base_UTF16String ("Site"));
  ModelData_BIMStorey aStorey;
  aStorey.SetName (Base_UTF16String ("Storey"));
  // The storey joins the site while still empty. The walls added to aStorey afterwards still reach
  // the model, because the site refers to the same storey data and not to a snapshot of it.
  aSite.Add (aStorey);
  for (const char* aName : theNames) {
    ModelData_BIMWall aWall;
    aWall.SetName (Base_UTF16String (aName));
    aStorey.Impl<internal::ModelData_BIMHostImpl>()->Add (aWall);
  }
  ModelData_BIMModel aModel;
  aModel.SetRoot (aSite);
  return aModel;
}

//! The instances of the file at thePath by class name of the read record, and its
//! GlobalIds.
struct Content
{
  std::map<std::string, int> Classes;
  std::vector<std::string> GlobalIds;
  std::vector<std::string> Names;
};

Content Read (const std::string& thePath)
{
  IFC_Reader aReader;
  // This must be an EXPECT: the fatal ASSERT macros return without a value and cannot be used in a
  // function that returns one. The check for a null model below therefore has to stop the function
  // itself.
  EXPECT_TRUE (aReader.ReadFile (Base_UTF16String (thePath.c_str()))) << thePath;
  Content aContent;
  if (!aReader.EntityModel()) {
    return aContent;
  }
  for (const auto& anEntry : aReader.EntityModel()->Entities()) {
    const auto& anEntity = *anEntry.Entity;
    // The entity is passed as a reference to a polymorphic object, so typeid gives its actual
    // class and not the base class. The names depend on the compiler, which does no harm as they
    // are only compared within one run.
    ++aContent.Classes[typeid (anEntity).name()];
    if (const auto* aRoot = dynamic_cast<const internal::IFCSchema_IfcRoot*> (&anEntity)) {
      aContent.GlobalIds.emplace_back (aRoot->GlobalId.c_str());
      // A dollar sign, the STEP mark for an unset value, stands for a missing name, so Names keeps
      // one entry for each GlobalId.
      aContent.Names.emplace_back (aRoot->Name ? aRoot->Name->c_str() : "$");
    }
  }
  return aContent;
}

}

TEST (IFC_Writer, VersionOutsideTheTwoSchemasWritesNothing)
{
  IFC_Writer aWriter;
  // The transfer succeeds under the default version. The bad version is set only afterwards, so it
  // is the write that has to refuse it.
  ASSERT_TRUE (aWriter.Transfer (Walls ({"Wall"})));
  aWriter.Parameters().Version() = static_cast<IFC_WriterParameters::VersionType> (2);
  ExpectWritesNothing (aWriter, TestPath ("version2.ifc"));
}

TEST (IFC_Writer, TwoWritesGiveTheSameStructureWithNewGlobalIds)
{
  IFC_Writer aWriter;
  aWriter.Parameters().NoTimestamp() = true;
  ASSERT_TRUE (aWriter.Transfer (Walls ({"A", "B"})));
  const std::string aFirst = TestPath ("first.ifc");
  const std::string aSecond = TestPath ("second.ifc");
  ASSERT_TRUE (aWriter.WriteFile (Base_UTF16String (aFirst.c_str())));
  ASSERT_TRUE (aWriter.WriteFile (Base_UTF16String (aSecond.c_str())));
  const Content aOne = Read (aFirst);
  const Content aTwo = Read (aSecond);
  // Class counts and the sequence of names must agree, which shows that the second write neither
  // loses nor adds entities. The GlobalIds are then compared position by position, and each must
  // differ.
  EXPECT_EQ (aOne.Classes, aTwo.Classes);
  EXPECT_EQ (aOne.Names, aTwo.Names);
  ASSERT_EQ (aOne.GlobalIds.size(), aTwo.GlobalIds.size());
  ASSERT_FALSE (aOne.GlobalIds.empty());
  for (std::size_t i = 0; i < aOne.GlobalIds.size(); ++i) {
    EXPECT_NE (aOne.GlobalIds[i], aTwo.GlobalIds[i]);
  }
}

// A model made from scratch holds nothing the target schema cannot take: writing it in
// either schema logs no warning (the owner history's change action among others).
TEST (IFC_Writer, AModelMadeFromScratchIsWrittenWithoutWarnings)
{
  for (const auto aVersion : { IFC_WriterParameters::IFC2X3, IFC_WriterParameters::IFC4 }) {
    SCOPED_TRACE (aVersion);
    IFC_Writer aWriter;
    aWriter.Parameters().NoTimestamp() = true;
    aWriter.Parameters().Version() = aVersion;
    // The capture begins before the transfer and lasts until the end of the loop body, so warnings
    // from both the transfer and the write are caught.
    internal::Base_LoggerCapture aCapture;
    ASSERT_TRUE (aWriter.Transfer (Walls ({"A"})));
    std::ostringstream aStream;
    ASSERT_TRUE (aWriter.WriteFile (aStream));
    EXPECT_NE (aStream.str().find (aVersion == IFC_WriterParameters::IFC2X3 ? "'IFC2X3'" : "'IFC4'"), std::string::npos);
    for (const auto& aLine : aCapture.Lines()) {
      EXPECT_LT (aLine.Level, Base_Logger::Warning) << aLine.Text;
    }
  }
}

TEST (IFC_Writer, FailedTransferKeepsThePreviousModel)
{
  IFC_Writer aWriter;
  aWriter.Parameters().NoTimestamp() = true;
  ASSERT_TRUE (aWriter.Transfer (Walls ({"Kept"})));
  // The second model is built before allocations start to fail, so the failure falls inside
  // Transfer() and not in the making of its input.
  const ModelData_BIMModel aNext = Walls ({"Lost 1", "Lost 2"});
  bool isThrown = false;
  internal::Base_TestHooks::FailAllocationsAfter (5);
  try {
    aWriter.Transfer (aNext);
  } catch (const std::bad_alloc&) {
    isThrown = true;
  }
  // Allocation has to work again before the checks below, since the write and the test framework
  // need memory too.
  internal::Base_TestHooks::StopFailingAllocations();
  EXPECT_TRUE (isThrown);
  const std::string aPath = TestPath ("kept.ifc");
  ASSERT_TRUE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));
  const Content aContent = Read (aPath);
  EXPECT_NE (std::find (aContent.Names.begin(), aContent.Names.end(), "Kept"), aContent.Names.end());
  EXPECT_EQ (std::find (aContent.Names.begin(), aContent.Names.end(), "Lost 1"), aContent.Names.end());
}

TEST (IFC_Writer, ProductStructureRootsBecomeProxiesUnderASite)
{
  ModelData_Model aModel;
  aModel.AddRoot (ModelData_Part (Base_UTF16String ("first")));
  aModel.AddRoot (ModelData_Part (Base_UTF16String ("second")));
  IFC_Writer aWriter;
  aWriter.Parameters().Version() = IFC_WriterParameters::IFC4;
  ASSERT_TRUE (aWriter.Transfer (aModel));
  const std::string aPath = TestPath ("product_structure.ifc");
  ASSERT_TRUE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));

  IFC_Reader aReader;
  ASSERT_TRUE (aReader.ReadFile (Base_UTF16String (aPath.c_str())));
  int aProxies = 0;
  bool isFound = false;
  for (const auto& anEntry : aReader.EntityModel()->Entities()) {
    aProxies += dynamic_cast<const internal::IFCSchema_IfcBuildingElementProxy*> (anEntry.Entity.get()) ? 1 : 0;
    const auto* aRelation = dynamic_cast<const internal::IFCSchema_IfcRelAggregates*> (anEntry.Entity.get());
    // The relation wanted is the one whose parent is the site; other aggregations, such as one
    // from a project to its site, are passed over. Both roots must hang under it, and the total of
    // two proxies shows that none was written twice.
    if (aRelation && dynamic_cast<const internal::IFCSchema_IfcSite*> (aRelation->RelatingObject.get())) {
      isFound = true;
      EXPECT_EQ (aRelation->RelatedObjects.size(), 2u);
      for (const auto& anObject : aRelation->RelatedObjects) {
        EXPECT_TRUE (dynamic_cast<const internal::IFCSchema_IfcBuildingElementProxy*> (anObject.get()));
      }
    }
  }
  EXPECT_TRUE (isFound);
  EXPECT_EQ (aProxies, 2);
}


namespace {

//! An IFC4 file in metres: a proxy whose body is one face-based surface model of two closed
//! cubes, the unit cube at the origin with every loop looking in and a cube of side 2 at
//! x = 5 with three loops looking in and three out.
std::string CubesAsSurfaceModel()
{
  // The fixed entities use ids below 100. Some refer to entities that come later in the text, such
  // as #13, which is written last; STEP allows such forward references.
  std::string aText = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                      "FILE_NAME('cubes.ifc','2026-01-01T00:00:00',(''),(''),'','','');\n"
                      "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
                      "#1=IFCPROJECT('0000000000000000000001',$,'project',$,$,$,$,(#3),#9);\n"
                      "#2=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
                      "#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);\n"
                      "#4=IFCCARTESIANPOINT((0.,0.,0.));\n"
                      "#5=IFCSITE('0000000000000000000005',$,'site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
                      "#6=IFCRELAGGREGATES('0000000000000000000006',$,$,$,#1,(#5));\n"
                      "#7=IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000007',$,$,$,(#12),#5);\n"
                      "#8=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n#9=IFCUNITASSIGNMENT((#8));\n"
                      "#10=IFCSHAPEREPRESENTATION(#3,'Body','SurfaceModel',(#13));\n"
                      "#11=IFCPRODUCTDEFINITIONSHAPE($,$,(#10));\n"
                      "#12=IFCBUILDINGELEMENTPROXY('0000000000000000000012',$,'cubes',$,$,$,#11,$,$);\n";
  // Corner c of a cube has x, y, z from bits 0, 1, 2 of c; each face's corners run
  // counterclockwise seen from outside.
  const int aFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  // Generated ids start at 100, clear of the fixed ones. Each cube takes 8 ids for points and 3
  // for each face: the first cube has points 100 to 107 and faces' entities 108 to 125, so the
  // second starts at 126.
  int anId = 100;
  std::string aFaceList[2];
  for (int aCube = 0; aCube < 2; ++aCube) {
    const double aSide = aCube == 0 ? 1. : 2.;
    const double anX = aCube == 0 ? 0. : 5.;
    const int aFirstPoint = anId;
    for (int c = 0; c < 8; ++c) {
      // Corner 5 is binary 101, so x and z are at the far side and y is not: in the second cube it
      // lies at (5 + 2, 0, 2).
      aText += "#" + std::to_string (anId++) + "=IFCCARTESIANPOINT((" + std::to_string (anX + aSide * (c & 1)) + "," +
               std::to_string (aSide * ((c >> 1) & 1)) + "," + std::to_string (aSide * ((c >> 2) & 1)) + "));\n";
    }
    for (int f = 0; f < 6; ++f) {
      // In the first cube every face is turned in; in the second, faces 0, 2 and 4 are. Neither
      // cube can thus be written correctly by copying its loops, and the second also has faces
      // that disagree with each other.
      const bool isInward = aCube == 0 || f % 2 == 0;
      std::string aLoop;
      for (int k = 0; k < 4; ++k) {
        // Reading the corners backwards turns the face round: face 0 goes from 0, 2, 3, 1 to 1, 3,
        // 2, 0.
        const int aCorner = aFaces[f][isInward ? 3 - k : k];
        aLoop += (k ? ",#" : "#") + std::to_string (aFirstPoint + aCorner);
      }
      const int aLoopId = anId++;
      aText += "#" + std::to_string (aLoopId) + "=IFCPOLYLOOP((" + aLoop + "));\n";
      aText += "#" + std::to_string (anId) + "=IFCFACEOUTERBOUND(#" + std::to_string (aLoopId) + ",.T.);\n";
      aText += "#" + std::to_string (anId + 1) + "=IFCFACE((#" + std::to_string (anId) + "));\n";
      // The list names the face entity, which has the last of the three ids: #110, #113 and so on
      // up to #125 for the first cube.
      aFaceList[aCube] += (f ? ",#" : "#") + std::to_string (anId + 1);
      anId += 2;
    }
  }
  aText += "#20=IFCCONNECTEDFACESET((" + aFaceList[0] + "));\n#21=IFCCONNECTEDFACESET((" + aFaceList[1] + "));\n"
           "#13=IFCFACEBASEDSURFACEMODEL((#20,#21));\nENDSEC;\nEND-ISO-10303-21;\n";
  return aText;
}

//! The volume enclosed by the planar faces of theText's entities (positive when they look
//! out), in the file's own length unit.
double SignedVolumeOfFaces (const std::string& theText)
{
  std::istringstream anInput (theText);
  IFC_Reader aReader;
  EXPECT_TRUE (aReader.ReadFile (anInput));
  double aVolume = 0.;
  if (!aReader.EntityModel()) {
    // A failed read has already been recorded but does not stop the function, so the missing model
    // must not be used.
    return aVolume;
  }
  for (const auto& anEntry : aReader.EntityModel()->Entities()) {
    const auto* aFace = dynamic_cast<const internal::IFCSchema_IfcFace*> (anEntry.Entity.get());
    if (!aFace) {
      continue;
    }
    for (const auto& aBound : aFace->Bounds) {
      const auto* aLoop = dynamic_cast<const internal::IFCSchema_IfcPolyLoop*> (aBound->Bound.get());
      if (!aLoop) {
        ADD_FAILURE() << "a bound that is not a poly loop";
        continue;
      }
      std::vector<std::array<double, 3>> aPoints;
      for (const auto& aPoint : aLoop->Polygon) {
        aPoints.push_back ({aPoint->Coordinates[0], aPoint->Coordinates[1], aPoint->Coordinates[2]});
      }
      // An orientation of false means that the loop runs against the face's own direction, so its
      // points are reversed before their order is used for the sign.
      if (!aBound->Orientation) {
        std::reverse (aPoints.begin(), aPoints.end());
      }
      // A fan from the first point: the loops written are planar and convex here.
      for (std::size_t i = 1; i + 1 < aPoints.size(); ++i) {
        const auto& a = aPoints[0];
        const auto& b = aPoints[i];
        const auto& c = aPoints[i + 1];
        // Adds the signed volume of the tetrahedron between the origin and the triangle, a · (b ×
        // c) / 6. For an outward unit cube at the origin, the three faces through the origin give
        // 0 and the others 2 × 1/6 each, together 1. Over a closed shell the position cancels out,
        // so the cube at x = 5 adds exactly its own 8.
        aVolume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                    a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.;
      }
    }
  }
  return aVolume;
}

}

// Healing makes the faces of a surface model's shell agree with one another, not with the
// outside: the mesh written for IFC2X3 turns each closed shell outward, as the B-rep
// written for IFC4 does.
TEST (IFC_Writer, ClosedShellsOfASurfaceModelAreWrittenOutwardInBothSchemas)
{
  const std::string anInput = CubesAsSurfaceModel();
  std::istringstream aStream (anInput);
  IFC_Reader aReader;
  ASSERT_TRUE (aReader.ReadFile (aStream));
  ModelData_BIMModel aModel;
  ASSERT_TRUE (aReader.Transfer (aModel));
  for (const auto aVersion : {IFC_WriterParameters::IFC2X3, IFC_WriterParameters::IFC4}) {
    SCOPED_TRACE (static_cast<int> (aVersion));
    IFC_Writer aWriter;
    aWriter.Parameters().Version() = aVersion;
    ASSERT_TRUE (aWriter.Transfer (aModel));
    std::ostringstream anOutput;
    // One cubic metre is 1e9 cubic millimetres, so 1 + 8 gives 9e9. A shell left looking inward
    // would count as negative: with the unit cube turned in, the sum would be 7e9, far outside the
    // tolerance.
    ASSERT_TRUE (aWriter.WriteFile (anOutput));
    // The unit cube and the cube of side 2: 9 cubic metres, written in millimetres.
    EXPECT_NEAR (SignedVolumeOfFaces (anOutput.str()), 9.e9, 1e-3);
  }
}

}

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

#include <filesystem>
#include <map>
#include <new>
#include <sstream>
#include <string>

namespace mirol {

TEST (IFC_Writer, NothingTransferredWritesNothing)
{
  IFC_Writer aWriter;
  const std::filesystem::path aPath = std::filesystem::path (MIROL_BINARY_DIR) / "IFC_Writer_test_nothing.ifc";
  std::filesystem::remove (aPath);
  EXPECT_FALSE (aWriter.WriteFile (Base_UTF16String (aPath.string())));
  EXPECT_FALSE (std::filesystem::exists (aPath));

  std::ostringstream aStream;
  EXPECT_FALSE (aWriter.WriteFile (aStream));
  EXPECT_TRUE (aStream.str().empty());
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
  EXPECT_TRUE (aReader.ReadFile (Base_UTF16String (thePath.c_str()))) << thePath;
  Content aContent;
  if (!aReader.EntityModel()) {
    return aContent;
  }
  for (const auto& anEntry : aReader.EntityModel()->Entities()) {
    const auto& anEntity = *anEntry.Entity;
    ++aContent.Classes[typeid (anEntity).name()];
    if (const auto* aRoot = dynamic_cast<const internal::IFCSchema_IfcRoot*> (&anEntity)) {
      aContent.GlobalIds.emplace_back (aRoot->GlobalId.c_str());
      aContent.Names.emplace_back (aRoot->Name ? aRoot->Name->c_str() : "$");
    }
  }
  return aContent;
}

}

TEST (IFC_Writer, VersionOutsideTheTwoSchemasWritesNothing)
{
  IFC_Writer aWriter;
  ASSERT_TRUE (aWriter.Transfer (Walls ({"Wall"})));
  aWriter.Parameters().Version() = static_cast<IFC_WriterParameters::VersionType> (2);
  const std::string aPath = TestPath ("version2.ifc");
  std::filesystem::remove (aPath);
  EXPECT_FALSE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));
  EXPECT_FALSE (std::filesystem::exists (aPath));
  std::ostringstream aStream;
  EXPECT_FALSE (aWriter.WriteFile (aStream));
  EXPECT_TRUE (aStream.str().empty());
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
  const ModelData_BIMModel aNext = Walls ({"Lost 1", "Lost 2"});
  bool isThrown = false;
  internal::Base_TestHooks::FailAllocationsAfter (5);
  try {
    aWriter.Transfer (aNext);
  } catch (const std::bad_alloc&) {
    isThrown = true;
  }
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

}

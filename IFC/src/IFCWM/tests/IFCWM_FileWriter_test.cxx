// Whole-file writes: the writer front end, the target schema's filter, and every class
// written in each target schema and checked against the published schemas.

#include <IFCWM_AllClassesTest.hxx>
#include <IFCWM_CheckedWrite.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFCWM_VersionFilter.hxx>

#include <Base_LoggerCapture.hxx>
#include <Base_Settings.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFC_Writer_Private.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mirol {
namespace internal {

//! Test-only entry: hands a writer the model builder that a transfer would produce.
class IFC_WriterTestAccess
{
public:
  static void SetBuilder (IFC_Writer_Private& theWriter, std::shared_ptr<IFCWG_ModelBuilder> theBuilder)
  {
    theWriter.myModelBuilder = std::move (theBuilder);
  }
};

}
}

using namespace mirol;
using namespace mirol::internal;

namespace {

std::string TempDir()
{
  const std::string aDir = std::string (MIROL_BINARY_DIR) + "/test-output/writer";
  std::filesystem::create_directories (aDir);
  return aDir;
}

std::string ReadAll (const std::string& thePath)
{
  std::ifstream aFile (thePath, std::ios::binary);
  std::stringstream aText;
  aText << aFile.rdbuf();
  return aText.str();
}

//! Writes an IFC4 file at thePath named theName in its header, with theData as its DATA
//! section (records, each ending in a line break).
void WriteIFC4File (const std::string& thePath, const char* theName, const std::string& theData)
{
  std::ofstream aFile (thePath, std::ios::binary);
  aFile << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
           "FILE_NAME('" << theName << "','',(''),(''),'','','');\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
        << theData << "ENDSEC;\nEND-ISO-10303-21;\n";
}

//! Reads thePath and writes all its instances as IFC4 to theOut: the written text, empty
//! when the file does not read or write.
std::string RewrittenAsIFC4 (const std::string& thePath, const std::string& theOut)
{
  InitDrivers();
  IFCRM_Parser aParser;
  if (!aParser.Parse (Base_UTF16String (thePath.c_str()))) {
    return std::string();
  }
  IFCWG_ModelBuilder aBuilder;
  for (const IFCBase_ModelEntry& anEntry : aParser.Model()->Entities()) {
    aBuilder.AddEntity (anEntry.Entity);
  }
  IFC_WriterParameters aParameters;
  aParameters.Version() = IFC_WriterParameters::IFC4;
  if (!IFCWM_FileWriter::Write (aBuilder, aParameters, Base_UTF16String (theOut.c_str()))) {
    return std::string();
  }
  return ReadAll (theOut);
}

std::shared_ptr<IFCWG_ModelBuilder> SmallModel()
{
  auto aBuilder = std::make_shared<IFCWG_ModelBuilder>();
  auto aWall = MakeEntity<IFCSchema_IfcWall>();
  aWall->GlobalId = "w";
  auto aBridge = MakeEntity<IFCSchema_IfcBridge>();
  aBridge->GlobalId = "b";
  auto anAggregate = MakeEntity<IFCSchema_IfcRelAggregates>();
  anAggregate->GlobalId = "a";
  anAggregate->RelatingObject = aBridge;
  anAggregate->RelatedObjects.push_back (aWall);
  auto aContained = MakeEntity<IFCSchema_IfcRelContainedInSpatialStructure>();
  aContained->GlobalId = "c";
  aContained->RelatingStructure = MakeEntity<IFCSchema_IfcBuildingStorey>();
  aContained->RelatedElements.push_back (aWall);
  aContained->RelatedElements.push_back (MakeEntity<IFCSchema_IfcBeamStandardCase>());
  aBuilder->AddEntity (anAggregate);
  aBuilder->AddEntity (aContained);
  return aBuilder;
}

//! The text of SmallModel written as theVersion; empty when the write fails.
std::string SmallModelAs (IFC_WriterParameters::VersionType theVersion)
{
  IFC_WriterParameters aParameters;
  aParameters.Version() = theVersion;
  std::ostringstream aStream;
  return IFCWM_FileWriter::Write (*SmallModel(), aParameters, aStream) ? aStream.str() : std::string();
}

}

TEST (IFCWM_FileWriter, ClassesTheTargetLacksAreLeftOutInCascade)
{
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  Base_LoggerCapture aCapture;
  struct Case
  {
    IFC_WriterParameters::VersionType Version;
    std::vector<const char*> Written;
    std::vector<const char*> LeftOut;
  };
  const Case aCases[] = {
    // IFC4 has no IfcBridge: the aggregation that needs it goes too; the wall stays.
    {IFC_WriterParameters::IFC4,
     {"IFCWALL('w'", "IFCBEAMSTANDARDCASE", "FILE_SCHEMA(('IFC4'));"},
     {"IFCBRIDGE", "IFCRELAGGREGATES"}},
    // IFC2X3 has no IfcBeamStandardCase either: the containment's list drops it. Numbers
    // run without gaps.
    {IFC_WriterParameters::IFC2X3,
     {"IFCRELCONTAINEDINSPATIALSTRUCTURE('c',$,$,$,(#", "FILE_SCHEMA(('IFC2X3'));", "\n#1=", "\n#3="},
     {"IFCBEAMSTANDARDCASE", "\n#4="}},
  };
  for (const Case& aCase : aCases) {
    const std::string aText = SmallModelAs (aCase.Version);
    ASSERT_FALSE (aText.empty());
    for (const char* aWritten : aCase.Written) {
      EXPECT_NE (aText.find (aWritten), std::string::npos) << aWritten;
    }
    for (const char* aLeftOut : aCase.LeftOut) {
      EXPECT_EQ (aText.find (aLeftOut), std::string::npos) << aLeftOut;
    }
  }
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}

// Instances that cannot be written validly because they hold an instance that was not
// read (#2, a complex record) are left out, and in cascade those that hold them in a
// mandatory slot; an optional slot gets '$' and a list loses the element.
TEST (IFCWM_FileWriter, InstancesThatNeedUnreadOnesAreLeftOutInCascade)
{
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  Base_LoggerCapture aCapture;
  const std::string aPath = TempDir() + "/unread.ifc";
  WriteIFC4File (aPath, "u.ifc",
                 "#1=IFCPROJECT('p',$,$,$,$,$,$,$,$);\n"
                 "#2=(IFCBUILDINGELEMENTPROXY()IFCWALL());\n"
                 "#3=IFCRELAGGREGATES('only-unread',$,$,$,#1,(#2));\n"
                 "#4=IFCRELAGGREGATES('one-read',$,$,$,#1,(#2,#5));\n"
                 "#5=IFCWALL('w',$,$,$,$,$,#9,$,$);\n"
                 "#6=IFCSHAPEREPRESENTATION(#10,'Body','Brep',(#2));\n"
                 "#7=IFCPROPERTYSET('ps',$,'P',$,(#2));\n"
                 "#8=IFCRELDEFINESBYPROPERTIES('d',$,$,$,(#5),#7);\n"
                 "#9=IFCPRODUCTDEFINITIONSHAPE($,$,(#6));\n"
                 "#10=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,$,#11,$);\n"
                 "#11=IFCAXIS2PLACEMENT3D(#12,$,$);\n"
                 "#12=IFCCARTESIANPOINT((0.,0.,0.));\n");
  const std::string aText = RewrittenAsIFC4 (aPath, TempDir() + "/unread-out.ifc");
  ASSERT_FALSE (aText.empty());
  // RelatedObjects needs one element: the aggregation of the unread record alone goes
  EXPECT_EQ (aText.find ("'only-unread'"), std::string::npos);
  EXPECT_NE (aText.find ("IFCRELAGGREGATES('one-read',$,$,$,#"), std::string::npos);
  // Items needs one element: the representation goes, then the product shape that needs it
  EXPECT_EQ (aText.find ("IFCSHAPEREPRESENTATION"), std::string::npos);
  EXPECT_EQ (aText.find ("IFCPRODUCTDEFINITIONSHAPE"), std::string::npos);
  // the property set goes, and the relationship that holds it in a mandatory slot
  EXPECT_EQ (aText.find ("IFCPROPERTYSET"), std::string::npos);
  EXPECT_EQ (aText.find ("IFCRELDEFINESBYPROPERTIES"), std::string::npos);
  // the wall stays, '$' for its optional Representation
  EXPECT_NE (aText.find ("IFCWALL('w',$,$,$,$,$,$,$,$)"), std::string::npos);

  std::vector<std::string> aLines;
  for (const auto& aLine : aCapture.Lines()) {
    if (aLine.Text.find ("IFC writer:") != std::string::npos && aLine.Text.find ("not written") != std::string::npos) {
      aLines.push_back (aLine.Text.substr (0, aLine.Text.find (" file:")));
    }
  }
  const std::vector<std::string> anExpected = {
    "IFC writer: 1 instance(s) of IFCPRODUCTDEFINITIONSHAPE not written to the IFC4",
    "IFC writer: 1 instance(s) of IFCPROPERTYSET not written to the IFC4",
    "IFC writer: 1 instance(s) of IFCRELAGGREGATES not written to the IFC4",
    "IFC writer: 1 instance(s) of IFCRELDEFINESBYPROPERTIES not written to the IFC4",
    "IFC writer: 1 instance(s) of IFCSHAPEREPRESENTATION not written to the IFC4",
  };
  std::vector<std::string> aSorted = aLines;
  std::sort (aSorted.begin(), aSorted.end());
  EXPECT_EQ (aSorted, anExpected);
  std::filesystem::remove (aPath);
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}

// Door and window types whose property sets are all of keywords that are not read:
// their optional HasPropertySets (SET [1:?]) would be empty and is written '$'; a type
// that keeps one of its sets keeps it. The checker finds nothing in the output that
// the input lacks.
TEST (IFCWM_FileWriter, OptionalListsLeftBelowTheirBoundAreWrittenNull)
{
  MIROL_REQUIRE_SHARED();
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  Base_LoggerCapture aCapture;
  const std::string aPath = TempDir() + "/unread-sets.ifc";
  WriteIFC4File (aPath, "s.ifc",
                 "#1=IFCDOORLININGPROPERTIES('1Lining000000000000001',$,$,$,0.1,$,$,$,$,$,$,$,$,$,$,$,$);\n"
                 "#2=IFCDOORPANELPROPERTIES('1Panel0000000000000002',$,$,$,$,.SWINGING.,$,.LEFT.,$);\n"
                 "#3=IFCWINDOWLININGPROPERTIES('1Lining000000000000003',$,$,$,0.1,$,$,$,$,$,$,$,$,$,$,$);\n"
                 "#4=IFCWINDOWPANELPROPERTIES('1Panel0000000000000004',$,$,$,.SIDEHUNGLEFTHAND.,.LEFT.,$,$,$);\n"
                 "#5=IFCDOORTYPE('1DoorType0000000000005',$,'door',$,$,(#1,#2),$,$,$,.DOOR.,.SINGLE_SWING_LEFT.,$,$);\n"
                 "#6=IFCWINDOWTYPE('1WindowType00000000006',$,'window',$,$,(#3,#4),$,$,$,.WINDOW.,.SINGLE_PANEL.,$,$);\n"
                 "#7=IFCPROPERTYSET('1PropertySet0000000007',$,'Pset_DoorCommon',$,(#8));\n"
                 "#8=IFCPROPERTYSINGLEVALUE('Reference',$,IFCIDENTIFIER('D1'),$);\n"
                 "#9=IFCDOORTYPE('1DoorType0000000000009',$,'kept',$,$,(#1,#7,#2),$,$,$,.DOOR.,.SINGLE_SWING_LEFT.,$,$);\n");
  const std::string anOut = TempDir() + "/unread-sets-out.ifc";
  const std::string aText = RewrittenAsIFC4 (aPath, anOut);
  ASSERT_FALSE (aText.empty());
  EXPECT_NE (aText.find ("IFCDOORTYPE('1DoorType0000000000005',$,'door',$,$,$,$,$,$,.DOOR."), std::string::npos) << aText;
  EXPECT_NE (aText.find ("IFCWINDOWTYPE('1WindowType00000000006',$,'window',$,$,$,$,$,$,.WINDOW."), std::string::npos)
    << aText;
  const std::size_t aSet = aText.find ("=IFCPROPERTYSET('1PropertySet0000000007'");
  ASSERT_NE (aSet, std::string::npos);
  const std::string aSetNumber = aText.substr (aText.rfind ('#', aSet), aSet - aText.rfind ('#', aSet));
  EXPECT_NE (aText.find ("IFCDOORTYPE('1DoorType0000000000009',$,'kept',$,$,(" + aSetNumber + "),$,"), std::string::npos)
    << aText;

  std::map<std::string, int> anInRules;
  std::map<std::string, int> anOutRules;
  std::map<std::string, int> anInCheck = IFCWM_CheckFile (aPath, &anInRules);
  const std::map<std::string, int> anOutCheck = IFCWM_CheckFile (anOut, &anOutRules);
  ASSERT_EQ (anInCheck["checked"], 1);
  EXPECT_EQ (anInCheck.size(), 1u) << "the fixture itself has errors";
  EXPECT_EQ (anOutCheck, anInCheck);
  EXPECT_TRUE (anOutRules.empty()) << anOutRules.begin()->first;
  std::filesystem::remove (aPath);
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}

TEST (IFCWM_FileWriter, WriterFrontEnd)
{
  const std::string aDir = TempDir();
  IFC_Writer_Private aWriter;
  std::ostringstream aStream;
  EXPECT_FALSE (aWriter.WriteFile (aStream));
  EXPECT_FALSE (aWriter.WriteFile (Base_UTF16String ((aDir + "/none.ifc").c_str())));

  IFC_WriterTestAccess::SetBuilder (aWriter, SmallModel());
  EXPECT_TRUE (aWriter.WriteFile (aStream));
  const std::string aPath = aDir + "/front.ifc";
  std::filesystem::remove (aPath);
  EXPECT_TRUE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));
  EXPECT_NE (ReadAll (aPath).find ("FILE_SCHEMA(('IFC2X3'));"), std::string::npos);

  // Another version: nothing touched.
  aWriter.Parameters().Version() = static_cast<IFC_WriterParameters::VersionType> (2);
  const std::string aNotWritten = aDir + "/version2.ifc";
  std::filesystem::remove (aNotWritten);
  std::ostringstream anUntouched;
  EXPECT_FALSE (aWriter.WriteFile (anUntouched));
  EXPECT_TRUE (anUntouched.str().empty());
  EXPECT_FALSE (aWriter.WriteFile (Base_UTF16String (aNotWritten.c_str())));
  EXPECT_FALSE (std::filesystem::exists (aNotWritten));

  // A path without a file name is refused before anything is written.
  aWriter.Parameters().Version() = IFC_WriterParameters::IFC4;
  EXPECT_FALSE (aWriter.WriteFile (Base_UTF16String ((aDir + "/").c_str())));
}

TEST (IFCWM_FileWriter, EveryClassFollowsItsTargetSchema)
{
  MIROL_REQUIRE_SHARED();
  const std::string aDir = TempDir();
  for (IFC_WriterParameters::VersionType aVersion : {IFC_WriterParameters::IFC2X3, IFC_WriterParameters::IFC4}) {
    Base_LoggerCapture aCapture;
    IFCWG_ModelBuilder aBuilder;
    if (aVersion == IFC_WriterParameters::IFC2X3) {
      IFCWM_MakeAllClassesIFC2X3 (aBuilder);
    } else {
      IFCWM_MakeAllClassesIFC4 (aBuilder);
    }
    IFC_WriterParameters aParameters;
    aParameters.Version() = aVersion;
    const std::string aPath = aDir + (aVersion == IFC_WriterParameters::IFC2X3 ? "/all-ifc2x3.ifc" : "/all-ifc4.ifc");
    ASSERT_TRUE (IFCWM_FileWriter::Write (aBuilder, aParameters, Base_UTF16String (aPath.c_str())));
    std::map<std::string, int> aCounts = IFCWM_CheckFile (aPath);
    ASSERT_EQ (aCounts["checked"], 1) << "the checker did not run on " << aPath;
    for (const char* aKind : {"attr_count", "star_not_derived", "derived_not_star", "bad_enum", "syntax",
                              "unknown_entity", "duplicate_id", "dangling_ref"}) {
      EXPECT_EQ (aCounts[aKind], 0) << aKind << " in " << aPath;
    }
  }
}

TEST (IFCWM_FileWriterParallel, AllCoresWriteTheSerialFileAndLog)
{
  // Enough instances for several pieces of a parallel write, with problems that are
  // logged every time (non-finite reals), once per file (an empty mandatory reference, a
  // value without literal: met in several pieces, first in a later one than the last)
  // and by the filter (a class neither target has, and in cascade the aggregations that
  // need it: a second pass leaves those out, a third finds nothing more).
  const bool aKept = Base_Settings::Default().BoolValue (Base_Settings::KeepGlobalIds, false);
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  IFCWG_ModelBuilder aBuilder;
  for (int i = 0; i < 60000; ++i) {
    if (i == 9000 || i == 20000 || i == 41000) {
      aBuilder.AddEntity (MakeEntity<IFCSchema_IfcShapeRepresentation>());
    } else if (i == 17000 || i == 26000 || i == 3000) {
      auto aWall = MakeEntity<IFCSchema_IfcWall>();
      aWall->GlobalId = "w" + std::to_string (i);
      if (i != 3000) {
        aWall->PredefinedType = static_cast<IFCSchema_IfcWallTypeEnum> (999);
      }
      aBuilder.AddEntity (aWall);
    } else if (i % 7000 == 11) {
      auto aBridge = MakeEntity<IFCSchema_IfcBridge>();
      aBridge->GlobalId = "b" + std::to_string (i);
      aBuilder.AddEntity (aBridge);
      auto anAggregate = MakeEntity<IFCSchema_IfcRelAggregates>();
      anAggregate->GlobalId = "a" + std::to_string (i);
      anAggregate->RelatingObject = aBridge;
      anAggregate->RelatedObjects.push_back (aBridge);
      aBuilder.AddEntity (anAggregate);
    } else {
      auto aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
      aPoint->Coordinates = {0.5 * i, i % 5000 == 7 ? std::nan ("") : 1.0, 2.0};
      aBuilder.AddEntity (aPoint);
    }
  }
  for (IFC_WriterParameters::VersionType aVersion : {IFC_WriterParameters::IFC2X3, IFC_WriterParameters::IFC4}) {
    std::string aTexts[2];
    std::vector<Base_LoggerCapture::Line> aLines[2];
    for (bool isParallel : {false, true}) {
      Base_LoggerCapture aCapture;
      IFC_WriterParameters aParameters;
      aParameters.Version() = aVersion;
      aParameters.SetNoTimestamp (true);
      aParameters.SetParallelProcessing (isParallel);
      std::ostringstream aStream;
      ASSERT_TRUE (IFCWM_FileWriter::Write (aBuilder, aParameters, aStream));
      aTexts[isParallel] = aStream.str();
      aLines[isParallel] = aCapture.Lines();
    }
    EXPECT_GT (aTexts[0].size(), 1000000u);
    EXPECT_TRUE (aTexts[0] == aTexts[1]) << "version " << aVersion;
    ASSERT_EQ (aLines[0].size(), aLines[1].size());
    for (std::size_t i = 0; i < aLines[0].size(); ++i) {
      EXPECT_EQ (aLines[0][i].Level, aLines[1][i].Level);
      EXPECT_EQ (aLines[0][i].Text, aLines[1][i].Text);
      EXPECT_EQ (aLines[0][i].LineNumber, aLines[1][i].LineNumber);
    }
    // 12 non-finite reals and, once each: IFC2X3 the filter's lines of the bridges, their
    // aggregations and the representations without context, the walls' empty owner
    // history; IFC4 the filter's lines of the bridges and their aggregations, the empty
    // context, the literal the walls lack.
    std::string aLog;
    for (const Base_LoggerCapture::Line& aLine : aLines[0]) {
      aLog += aLine.Text + "\n";
    }
    EXPECT_EQ (aLines[0].size(), 16u) << aLog;
    EXPECT_NE (aLog.find ("9 instance(s) of IFCRELAGGREGATES not written"), std::string::npos) << aLog;
  }
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, aKept);
}

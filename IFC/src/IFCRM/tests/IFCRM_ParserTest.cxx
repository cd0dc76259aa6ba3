/*
 * Tests how the schema version of an IFC file is found and reaches the drivers, and what parsers
 * share. SetIt searches a range of header text and sets the extractor to 0 for IFC2X3, 1 for IFC4
 * or 2 for IFC4X3; 1 also stands when nothing matches. Each parser has its own extractor and
 * model, and a context fixes the version at the moment it is made, so it has to be made after the
 * header is read. Tests that parse files call InitDrivers first, since the parsers take their
 * drivers from one shared registry.
 */
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_TestFiles.hxx>

#include <BaseError_UnsupportedVersion.hxx>
#include <Base_Allocator.hxx>
#include <Base_ReaderParametersImpl.hxx>
#include <IFCBase_Model.hxx>

#include <gtest/gtest.h>

#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

using ParserProbe = IFCRM_TestParser;

// A header text and its outcome. Found is read only when Version is -1 and is null in the other
// cases.
struct HeaderCase
{
  const char* Text;
  int Version;          //!< expected version, or -1 when SetIt throws
  const char* Found;    //!< the name the exception reports
};

}

// The schema version that SetIt finds in the header range it is given.
TEST (IFCRM_FileHeaderExtractor, SchemaNames)
{
  // A name that is matched but not supported throws, as IFC4X3_ADD2 and IFC2x3 do. Text that does
  // not match at all leaves 1 without an error: a lower-case "ifc4", a dot in the name, two names
  // in the list, or a FILE_SCHEMA that follows other text on its line. Of two matches the first
  // counts.
  const HeaderCase aCases[] = {
    {"FILE_SCHEMA(('IFC2X3'));", 0, nullptr},
    {"FILE_SCHEMA(('IFC4'));", 1, nullptr},
    {"FILE_SCHEMA(('IFC4X3'));", 2, nullptr},
    {"HEADER;\nFILE_NAME('a');\nFILE_SCHEMA(('IFC2X3'));\nENDSEC;", 0, nullptr},
    {"FILE_SCHEMA (( 'IFC2X3' )) ;", 0, nullptr},
    {"  FILE_SCHEMA\n(\n(\n'IFC4X3'\n)\n)\n;\n", 2, nullptr},
    {"FILE_SCHEMA(('IFC4X3_ADD2'));", -1, "IFC4X3_ADD2"},
    {"FILE_SCHEMA(('IFC2X3_TC1'));", -1, "IFC2X3_TC1"},
    {"FILE_SCHEMA(('IFC2x3'));", -1, "IFC2x3"},
    {"FILE_SCHEMA(('IFC'));", -1, "IFC"},
    {"FILE_SCHEMA(('ifc4'));", 1, nullptr},
    {"FILE_SCHEMA(('Ifc2X3'));", 1, nullptr},
    {"file_schema(('IFC2X3'));", 1, nullptr},
    {"FILE_SCHEMA(('IFC4.3'));", 1, nullptr},
    {"FILE_SCHEMA(('IFC2X3','IFC4'));", 1, nullptr},
    {"FILE_NAME('a'); FILE_SCHEMA(('IFC2X3'));", 1, nullptr},
    {"FILE_DESCRIPTION(('x'),'2;1');", 1, nullptr},
    {"", 1, nullptr},
    {"FILE_SCHEMA(('IFC4X3'));\nFILE_SCHEMA(('IFC2X3'));", 2, nullptr},
  };
  for (const HeaderCase& aCase : aCases) {
    SCOPED_TRACE (aCase.Text);
    // A named string, because SetIt takes a begin and an end pointer and the characters have to
    // stay alive during the call.
    const std::string aText = aCase.Text;
    IFCRM_FileHeaderExtractor anExtractor;
    if (aCase.Version < 0) {
      try {
        anExtractor.SetIt (aText.data(), aText.data() + aText.size());
        ADD_FAILURE() << "no exception";
      } catch (const BaseError_UnsupportedVersion& theError) {
        const std::string aMessage = theError.what();
        EXPECT_NE (aMessage.find (aCase.Found), std::string::npos) << aMessage;
        // The message has to name the supported schemas too, not just the one that was refused.
        EXPECT_NE (aMessage.find ("IFC2X3, IFC4"), std::string::npos) << aMessage;
      }
      // The exception leaves the extractor as it was made, at 1.
      EXPECT_EQ (anExtractor.Version(), 1u);
    } else {
      anExtractor.SetIt (aText.data(), aText.data() + aText.size());
      EXPECT_EQ (anExtractor.Version(), static_cast<std::uint32_t> (aCase.Version));
    }
  }
}

// The first text sets 0, which differs from the initial 1, so a second call that reset the version
// would show.
TEST (IFCRM_FileHeaderExtractor, SecondCallWithoutMatchKeepsVersion)
{
  IFCRM_FileHeaderExtractor anExtractor;
  const std::string aFirst = "FILE_SCHEMA(('IFC2X3'));";
  const std::string aSecond = "FILE_NAME('x');";
  anExtractor.SetIt (aFirst.data(), aFirst.data() + aFirst.size());
  anExtractor.SetIt (aSecond.data(), aSecond.data() + aSecond.size());
  EXPECT_EQ (anExtractor.Version(), 0u);
}

// Through a whole read the header is found wherever the file puts FILE_SCHEMA.
TEST (IFCRM_Parser, SchemaOfWholeFiles)
{
  InitDrivers();
  struct FileCase
  {
    const char* Header;
    std::uint32_t Version;
  };
  // In the first two headers FILE_SCHEMA stands behind other text on its line. SetIt misses that
  // arrangement when given such a range directly, as SchemaNames shows, but a whole read finds it.
  const FileCase aCases[] = {
    {"FILE_DESCRIPTION((''),'2;1');FILE_NAME('','',(''),(''),'','','');FILE_SCHEMA(('IFC2X3'));", 0},
    {"FILE_DESCRIPTION((''),'2;1');\n/* schema follows */ FILE_SCHEMA(('IFC4X3'));", 2},
    {"FILE_SCHEMA ( ( 'IFC2X3' ) ) ;", 0},
    {"FILE_SCHEMA((\n  'IFC4X3'\n));", 2},
    {"FILE_SCHEMA(('IFC4'));", 1},
    {"FILE_NAME('','',(''),(''),'','','');", 1},
  };
  int anIndex = 0;
  for (const FileCase& aCase : aCases) {
    SCOPED_TRACE (aCase.Header);
    // The running index gives each case a file name of its own.
    IFCRM_TestFile aFile ("header" + std::to_string (anIndex++), aCase.Header, "#1=IFCCARTESIANPOINT((1.,2.));");
    ParserProbe aParser;
    ASSERT_TRUE (aParser.Parse (Base_UTF16String (aFile.Path().c_str())));
    // The context is made only now, after Parse: one made earlier would still hold 1.
    EXPECT_EQ (IFCRM_SchemaVersion (*aParser.CreateContext()), aCase.Version);
    EXPECT_EQ (aParser.Model()->Entities().size(), 1u);
  }
}

TEST (IFCRM_Parser, UnsupportedSchemaThrowsOutOfParse)
{
  InitDrivers();
  IFCRM_TestFile aFile ("unsupported", "FILE_SCHEMA(('IFC4X3_ADD2'));", "#1=IFCCARTESIANPOINT((1.,2.));");
  IFCRM_Parser aParser;
  // An unsupported schema is not reported through the return value of Parse: the exception passes
  // through to the caller.
  EXPECT_THROW (aParser.Parse (Base_UTF16String (aFile.Path().c_str())), BaseError_UnsupportedVersion);
}

TEST (IFCRM_Parser, ContextTakesTheVersionWhenMade)
{
  ParserProbe aParser;
  // Made before a header is seen, this context holds 1 and has to keep it while the extractor
  // moves on to 0 and then 2.
  const auto aBefore = aParser.CreateContext();
  EXPECT_EQ (IFCRM_SchemaVersion (*aBefore), 1u);
  const std::string aHeader = "FILE_SCHEMA(('IFC2X3'));";
  aParser.HeaderExtractor()->SetIt (aHeader.data(), aHeader.data() + aHeader.size());
  EXPECT_EQ (IFCRM_SchemaVersion (*aParser.CreateContext()), 0u);
  EXPECT_EQ (IFCRM_SchemaVersion (*aBefore), 1u);
  const std::string aNewer = "FILE_SCHEMA(('IFC4X3'));";
  aParser.HeaderExtractor()->SetIt (aNewer.data(), aNewer.data() + aNewer.size());
  EXPECT_EQ (IFCRM_SchemaVersion (*aParser.CreateContext()), 2u);
  // an extractor of another class, or none, reads as IFC4
  aParser.SetHeaderExtractor (std::make_shared<P21RM_FileHeaderExtractor>());
  EXPECT_EQ (IFCRM_SchemaVersion (*aParser.CreateContext()), 1u);
  aParser.SetHeaderExtractor (nullptr);
  EXPECT_EQ (IFCRM_SchemaVersion (*aParser.CreateContext()), 1u);
}

// Registry, format name and combined bases are the same objects for both parsers, which the
// comparisons of the pointers show. Model and header extractor differ, so the result of one read
// cannot reach another parser.
TEST (IFCRM_Parser, ParsersShareTheRegistryButNotTheModel)
{
  InitDrivers();
  const auto aParameters = std::make_shared<Base_ReaderParametersImpl>();
  ParserProbe aFirst (aParameters);
  ParserProbe aSecond;
  EXPECT_EQ (aFirst.Registry(), aSecond.Registry());
  EXPECT_EQ (aFirst.FormatName(), aSecond.FormatName());
  EXPECT_EQ (*aFirst.FormatName(), "IFC");
  EXPECT_EQ (aFirst.CombinedBases(), aSecond.CombinedBases());
  EXPECT_TRUE (aFirst.CombinedBases()->empty());
  EXPECT_NE (aFirst.Model(), aSecond.Model());
  EXPECT_NE (aFirst.HeaderExtractor(), aSecond.HeaderExtractor());
  EXPECT_EQ (aFirst.CreateContext()->Registry(), aFirst.Registry());
  EXPECT_EQ (aFirst.CreateContext()->Model(), aFirst.Model().get());
  EXPECT_EQ (aFirst.Parameters(), aParameters);
  // Without an argument the parser supplies parameters of its own.
  EXPECT_NE (aSecond.Parameters(), nullptr);
}

TEST (IFCRM_Parser, RegistryKeysAreExact)
{
  InitDrivers();
  InitDrivers(); // a second run keeps one driver per keyword
  ParserProbe aParser;
  const P21RM_DriverRegistry& aRegistry = *aParser.Registry();
  EXPECT_EQ (aRegistry.size(), 437u); // 436 of the keyword table, and IFCSTAIRTYPE
  EXPECT_NE (aRegistry.find (Base_String ("IFCWALL")), aRegistry.end());
  EXPECT_NE (aRegistry.find (Base_String ("IFCLABEL")), aRegistry.end());
  EXPECT_NE (aRegistry.find (Base_String ("IFCSTAIRTYPE")), aRegistry.end());
  // Keys are compared with case, and they are the keywords of the file format: neither the
  // spelling IfcWall nor the name of an entity class finds a driver.
  EXPECT_EQ (aRegistry.find (Base_String ("IfcWall")), aRegistry.end());
  EXPECT_EQ (aRegistry.find (Base_String ("IFCLABELENTITY")), aRegistry.end());
}

// A reference to a record that no driver reads is null, and the model learns what it named:
// the keyword per referring instance and attribute, on one thread and on all cores, over
// chunks small enough for the records to spread over many lanes. List elements are not kept.
TEST (IFCRM_Parser, SkippedReferencesKeepTheKeywordTheyNamed)
{
  InitDrivers();
  // No driver reads this keyword, so #1 never becomes an instance, yet references to it have to
  // remember the name.
  std::string aData = "#1=IFCGRIDPLACEMENT($,$);\n";
  const int aCount = 600;
  for (int i = 0; i < aCount; ++i) {
    // Column i gets the even rank 10 + 2i and its placement the odd rank after it: 10 and 11 for i
    // = 0, 1208 and 1209 for i = 599. The placements refer in turn to #1, #5 and #9999.
    const int aRank = 10 + 2 * i;
    aData += "#" + std::to_string (aRank) + "=IFCCOLUMN('c',$,'C',$,$,#1,$,$,$);\n#" + std::to_string (aRank + 1)
             + "=IFCLOCALPLACEMENT(#" + (i % 3 == 0 ? "1" : i % 3 == 1 ? "5" : "9999") + ",$);\n";
  }
  // #5 is defined after the placements that refer to it, so those references point forward.
  aData += "#5=IFCCARTESIANPOINT((0.,0.,0.));\n#3=IFCRELCONTAINEDINSPATIALSTRUCTURE('r',$,$,$,(#1,#10),$);\n";
  const IFCRM_TestFile aFile ("skipped_references", IFCRM_TestHeader ("IFC4"), aData);
  for (const bool isParallel : {false, true}) {
    SCOPED_TRACE (isParallel);
    auto aParameters = std::allocate_shared<Base_ReaderParametersImpl> (Base_Allocator<Base_ReaderParametersImpl>());
    aParameters->ParallelProcessing() = isParallel;
    IFCRM_Parser aParser (aParameters);
    // Both sizes have to be set before Parse. They are small so that the 1203 records are split up
    // even in this short file.
    aParser.SetChunkSize (16);
    aParser.SetScanChunkSize (1024);
    ASSERT_TRUE (aParser.Parse (Base_UTF16String (aFile.Path().c_str())));
    const IFCBase_Model& aModel = *aParser.Model();
    for (int i = 0; i < aCount; ++i) {
      const std::uint64_t aRank = 10 + 2 * i;
      // Attributes count from 0 here, unlike in the log lines: #1 is the sixth value of the
      // column, hence 5, and the first of the placement, hence 0.
      const std::string* aKeyword = aModel.SkippedReference (aRank, 5);
      ASSERT_NE (aKeyword, nullptr) << aRank;
      EXPECT_EQ (*aKeyword, "IFCGRIDPLACEMENT");
      const std::string* aParent = aModel.SkippedReference (aRank + 1, 0);
      // The grid placement only: not a point (a reference of the wrong class), not #9999
      // (undefined).
      EXPECT_EQ (aParent != nullptr, i % 3 == 0) << aRank + 1;
      // The fifth value of the column is '$', which names nothing and leaves no entry.
      EXPECT_EQ (aModel.SkippedReference (aRank, 4), nullptr);
    }
    // A list element is not kept.
    EXPECT_EQ (aModel.SkippedReference (3, 4), nullptr);
  }
}

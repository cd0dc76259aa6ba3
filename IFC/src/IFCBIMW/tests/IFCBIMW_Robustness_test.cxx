// Files with cycles, deep chains and broken records: read, transferred and exported
// without a crash, into valid files.

#include "IFCBIMW_TestTools.hxx"
#include <Base_SharedTestData.hxx>

#include <fstream>
#include <sstream>

namespace ifcbimwtest {

// Feeds the reader a hand-written IFC file of bad records, then exports the transferred model in
// both versions. A pass needs every step to return and both files to satisfy the checker.
TEST (IFCBIMW_Robustness, CyclicDeepAndBrokenInputExports)
{
  MIROL_REQUIRE_SHARED();
  const int aDepth = 20000;
  std::ostringstream aData;
  // #1 is placed relative to itself, and #4 further down lists itself among its related elements,
  // so two kinds of cycle occur. #9 points to an absent instance and has values of the wrong kind
  // in its last attributes.
  aData << "#1=IFCLOCALPLACEMENT(#1,$);\n"
           "#2=IFCWALL('0Wall2',$,'Cyclic',$,$,#1,$,$,$);\n"
           "#5=IFCSITE('0Site',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
           "#6=IFCBUILDING('0Building',$,'Building',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
           "#7=IFCRELAGGREGATES('0Rel7',$,$,$,#5,(#6));\n"
           "#9=IFCWALL('0Wall9',$,'Broken',$,$,#77777777,'x',12,.FOO.);\n";
  // The chain takes #100 to #20099, clear of the single-digit ids. Each placement refers to the
  // next, and the last one ends the chain with $.
  const int aDown = 100;
  for (int i = 0; i < aDepth; ++i) {
    aData << "#" << aDown + i << "=IFCLOCALPLACEMENT(" << (i + 1 < aDepth ? "#" + std::to_string (aDown + i + 1) : "$")
          << ",$);\n";
  }
  aData << "#3=IFCWALL('0Wall3',$,'Deep',$,$,#" << aDown << ",$,$,$);\n";
  aData << "#4=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Rel4',$,$,$,(#2,#3,#4),#6);\n";
  const std::string anInput = TestPath ("robust_in.ifc");
  {
    // The inner block closes the stream, so the whole file is on disk before the reader opens it.
    std::ofstream aFile (anInput, std::ios::binary | std::ios::trunc);
    aFile << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('a','',(''),(''),'','','');\n"
             "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
          << aData.str() << "ENDSEC;\nEND-ISO-10303-21;\n";
  }
  IFC_Reader aReader;
  ASSERT_TRUE (aReader.ReadFile (Base_UTF16String (anInput.c_str())));
  ModelData_BIMModel aModel;
  aReader.Transfer (aModel);
  for (int aVersion : {0, 1}) {
    const ReadBack aFile = Export (aModel, aVersion, "robust_" + std::to_string (aVersion) + ".ifc");
    ExpectValid (aFile.Path);
    // The input holds no IFCPROJECT, so the one counted here was made by the export.
    EXPECT_EQ (aFile.All<IFCSchema_IfcProject>().size(), 1u);
  }
}

}

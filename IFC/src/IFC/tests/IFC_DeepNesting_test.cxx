// A product structure nested 20,000 deep (element assemblies, each aggregating the next)
// goes through reading, both transfers, the walks and both writing roads without a
// crash: every walk on the way is iterative or bounded.

#include <IFC_Reader.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCModelWG_ProductStructureWalker.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace mirol {

namespace {

constexpr int THE_DEPTH = 20000;

//! An IFC4 file: project, site, building, storey holding assembly 0; assembly i
//! aggregates assembly i+1, the innermost one a proxy with a box as body. With
//! theProxies, the assemblies are proxies with that body too.
std::string NestedAssemblies (int theDepth, bool theProxies = false)
{
  std::string aText;
  aText.reserve (static_cast<std::size_t> (theDepth) * 140 + 2000);
  char aLine[256];
  const auto anId = [] (int theNumber) {
    char anIdText[32];
    std::snprintf (anIdText, sizeof (anIdText), "'%022d'", theNumber);
    return std::string (anIdText);
  };
  aText += "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
           "FILE_NAME('nested.ifc','2026-01-01T00:00:00',(''),(''),'','','');\n"
           "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n";
  aText += "#1=IFCPROJECT(" + anId (1) + ",$,'project',$,$,$,$,(#3),$);\n"
           "#2=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
           "#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);\n"
           "#4=IFCCARTESIANPOINT((0.,0.,0.));\n"
           "#5=IFCSITE(" + anId (5) + ",$,'site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
           "#6=IFCBUILDING(" + anId (6) + ",$,'building',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
           "#7=IFCBUILDINGSTOREY(" + anId (7) + ",$,'storey',$,$,$,$,$,.ELEMENT.,$);\n"
           "#8=IFCRELAGGREGATES(" + anId (8) + ",$,$,$,#1,(#5));\n"
           "#9=IFCRELAGGREGATES(" + anId (9) + ",$,$,$,#5,(#6));\n"
           "#10=IFCRELAGGREGATES(" + anId (10) + ",$,$,$,#6,(#7));\n"
           "#11=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + anId (11) + ",$,$,$,(#100),#7);\n"
           "#12=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,2.);\n#13=IFCDIRECTION((0.,0.,1.));\n"
           "#17=IFCEXTRUDEDAREASOLID(#12,#2,#13,3.);\n"
           "#14=IFCSHAPEREPRESENTATION(#3,'Body','SweptSolid',(#17));\n"
           "#15=IFCPRODUCTDEFINITIONSHAPE($,$,(#14));\n"
           "#16=IFCBUILDINGELEMENTPROXY(" + anId (16) + ",$,'innermost',$,$,$,#15,$,$);\n";
  for (int i = 0; i < theDepth; ++i) {
    const int anAssembly = 100 + 2 * i;
    const int aNext = i + 1 < theDepth ? anAssembly + 2 : 16;
    std::snprintf (aLine, sizeof (aLine),
                   theProxies ? "#%d=IFCBUILDINGELEMENTPROXY('%022d',$,'proxy %d',$,$,$,#15,$,$);\n"
                              : "#%d=IFCELEMENTASSEMBLY('%022d',$,'assembly %d',$,$,$,$,$,$,$);\n",
                   anAssembly, anAssembly, i);
    aText += aLine;
    std::snprintf (aLine, sizeof (aLine), "#%d=IFCRELAGGREGATES('%022d',$,$,$,#%d,(#%d));\n", anAssembly + 1,
                   anAssembly + 1, anAssembly, aNext);
    aText += aLine;
  }
  aText += "ENDSEC;\nEND-ISO-10303-21;\n";
  return aText;
}

//! Counts the BIM objects and the deepest nesting of containers.
class BIMCounter : public ModelData_BIMVoidVisitor
{
public:
  void Visit (const ModelData_BIMCustomGeometryElement& theElement) override
  {
    ++Elements;
    if (theElement.Name() == Base_UTF16String ("innermost")) {
      ++Innermost;
    }
  }
  bool VisitEnter (const ModelData_BIMCompositeElement&) override { return Enter(); }
  void VisitLeave (const ModelData_BIMCompositeElement&) override { --myDepth; }

  std::size_t Elements = 0;
  std::size_t Innermost = 0;
  std::size_t Composites = 0;
  std::size_t MaxDepth = 0;

private:
  bool Enter()
  {
    ++Composites;
    MaxDepth = std::max (MaxDepth, ++myDepth);
    return true;
  }
  std::size_t myDepth = 0;
};

//! Counts the elements of a walk and its deepest nesting of assemblies.
class ModelCounter : public ModelData_Model::VoidElementVisitor
{
public:
  void Visit (const ModelData_Part&) override { ++Parts; }
  bool VisitEnter (const ModelData_Assembly&) override
  {
    ++Assemblies;
    MaxDepth = std::max (MaxDepth, ++myDepth);
    return true;
  }
  void VisitLeave (const ModelData_Assembly&) override
  {
    --myDepth;
    ++Left;
  }

  std::size_t Parts = 0;
  std::size_t Assemblies = 0;
  std::size_t Left = 0;
  std::size_t MaxDepth = 0;

private:
  std::size_t myDepth = 0;
};

std::size_t Count (const std::string& theText, const std::string& theWord)
{
  std::size_t aCount = 0;
  for (std::size_t aPos = theText.find (theWord); aPos != std::string::npos; aPos = theText.find (theWord, aPos + 1)) {
    ++aCount;
  }
  return aCount;
}

}

TEST (IFC_DeepNesting, NestedAssembliesGoThroughReadingAndWriting)
{
  std::istringstream anInput (NestedAssemblies (THE_DEPTH));
  IFC_Reader aReader;
  ASSERT_TRUE (aReader.ReadFile (anInput));

  // The BIM model: one composite per assembly, the innermost holding the proxy.
  ModelData_BIMModel aBIM;
  ASSERT_TRUE (aReader.Transfer (aBIM));
  EXPECT_TRUE (aReader.ImportErrors().empty());
  BIMCounter aBIMCounter;
  aBIM.Accept (aBIMCounter);
  EXPECT_EQ (aBIMCounter.Composites, static_cast<std::size_t> (THE_DEPTH));
  EXPECT_EQ (aBIMCounter.MaxDepth, static_cast<std::size_t> (THE_DEPTH));
  EXPECT_EQ (aBIMCounter.Elements, 1u);
  EXPECT_EQ (aBIMCounter.Innermost, 1u);

  // The product-structure model: site, building, storey, the assemblies and the
  // proxy's own assembly nest inside each other, the proxy's body at the bottom.
  ModelData_Model aModel;
  ASSERT_TRUE (aReader.Transfer (aModel));
  ModelCounter aCounter;
  aModel.Accept (aCounter);
  const std::size_t aNested = THE_DEPTH + 4u;
  EXPECT_EQ (aCounter.Assemblies, aNested);
  EXPECT_EQ (aCounter.Left, aNested);
  EXPECT_EQ (aCounter.MaxDepth, aNested);
  EXPECT_EQ (aCounter.Parts, 1u);

  // The BIM road writes every composite as an assembly and the proxy.
  IFC_Writer aBIMWriter;
  aBIMWriter.Parameters().Version() = IFC_WriterParameters::IFC4;
  ASSERT_TRUE (aBIMWriter.Transfer (aBIM));
  std::ostringstream aBIMOutput;
  ASSERT_TRUE (aBIMWriter.WriteFile (aBIMOutput));
  EXPECT_EQ (Count (aBIMOutput.str(), "=IFCELEMENTASSEMBLY("), static_cast<std::size_t> (THE_DEPTH));
  EXPECT_EQ (Count (aBIMOutput.str(), "'innermost'"), 1u);
  EXPECT_TRUE (aBIMWriter.ImportErrors().empty());

  // The public writer takes the product-structure model as well.
  IFC_Writer aModelWriter;
  aModelWriter.Parameters().Version() = IFC_WriterParameters::IFC4;
  ASSERT_TRUE (aModelWriter.Transfer (aModel));
  std::ostringstream aModelOutput;
  ASSERT_TRUE (aModelWriter.WriteFile (aModelOutput));
  EXPECT_GE (Count (aModelOutput.str(), "=IFCBUILDINGELEMENTPROXY("), 1u);

  // The product-structure export: one assembly and one aggregation per nesting level.
  auto aParameters = std::make_shared<internal::IFC_WriterParametersImpl>();
  aParameters->Version() = IFC_WriterParameters::IFC4;
  Base_ProgressStatus aStatus;
  const auto anInfo = std::make_shared<internal::Base_RWInfo>();
  internal::IFCModelWG_ProductStructureWalker::Counts aCounts;
  const std::shared_ptr<internal::IFCWG_ModelBuilder> aBuilder =
    internal::IFCModelWG_ProductStructureWalker::Convert (aModel, aParameters, aStatus, anInfo, &aCounts);
  ASSERT_TRUE (aBuilder);
  EXPECT_EQ (aCounts.ElementAssemblies, aNested);
  EXPECT_EQ (aCounts.InstanceRelations, aNested);
  EXPECT_EQ (aCounts.Proxies, 1u);
  EXPECT_TRUE (anInfo->ImportErrors().empty());
  IFC_WriterParameters aWriterParameters;
  aWriterParameters.Version() = IFC_WriterParameters::IFC4;
  std::ostringstream aWalkOutput;
  ASSERT_TRUE (internal::IFCWM_FileWriter::Write (*aBuilder, aWriterParameters, aWalkOutput));
  EXPECT_EQ (Count (aWalkOutput.str(), "=IFCELEMENTASSEMBLY("), aNested);
  EXPECT_EQ (Count (aWalkOutput.str(), "=IFCBUILDINGELEMENTPROXY("), 1u);
}

// Geometry elements aggregating each other merge their parts' geometry down to the
// walk depth limit; deeper ones are reported, not dropped in silence.
TEST (IFC_DeepNesting, PartsBelowTheMergeDepthAreReported)
{
  std::istringstream anInput (NestedAssemblies (2100, true));
  IFC_Reader aReader;
  ASSERT_TRUE (aReader.ReadFile (anInput));
  ModelData_BIMModel aBIM;
  ASSERT_TRUE (aReader.Transfer (aBIM));
  std::size_t aTooDeep = 0;
  for (const auto& anError : aReader.ImportErrors()) {
    aTooDeep += anError.Text (0) == Base_UTF16String ("The product structure is nested too deeply") ? 1 : 0;
  }
  EXPECT_GE (aTooDeep, 1u);
}

}

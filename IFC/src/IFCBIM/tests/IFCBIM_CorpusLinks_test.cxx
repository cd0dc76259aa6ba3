// Units, precisions, relationships and merged parts of every file of the shared corpus.

#include "IFCBIM_TestFiles.hxx"
#include <Base_SharedTestData.hxx>

#include <IFCBIM_Context.hxx>
#include <IFCBIM_Converter.hxx>

#include <Base_LoggerCapture.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_BIMVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

std::string CorpusPath (const std::string& theFile)
{
  // The path is built by joining adjacent string literals, so MIROL_CORPUS_DIR has to expand to a
  // quoted literal; a variable in its place would not compile.
  return std::string (MIROL_CORPUS_DIR "/") + theFile;
}

// Each name here also needs a row in the table of TransferLinksAndLogs, which looks rows up with
// at() and throws for a file without one.
const char* const THE_FILES[] = {"duplex.ifc", "example.ifc", "sample-entities.ifc", "composite-profile.ifc",
                                 "open-house-ifc4.ifc", "surface-curve-swept.ifc"};

//! The objects of a walk of a BIM model by class, and the geometry elements with a material
//! and with a prototype.
class Counter : public ModelData_BIMElementVisitor<Counter, ModelData_BIMVisitor>
{
public:
  // The order is part of the test: values 0 to 14, Wall to WithPrototype, are copied as they stand
  // into the first 15 columns of the table in TransferLinksAndLogs. Railing, Plate and Furniture
  // come after them so that they stay out of that copy. A new kind belongs just before KindCount,
  // which sizes the array; put earlier, it would shift the columns.
  enum Kind { Wall, Slab, Door, Window, Beam, Column, Stair, Roof, Custom, Composite, Site, Building, Storey,
              WithMaterial, WithPrototype, Railing, Plate, Furniture, KindCount };

  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char* theKind)
  {
    // Built once and keyed by the class name the base visitor passes in. A name not listed makes
    // at() throw, so an unexpected class stops the test instead of going uncounted.
    static const std::map<std::string, Kind> THE_KINDS = {
      {"CustomGeometryElement", Custom}, {"Window", Window}, {"Wall", Wall}, {"Stair", Stair}, {"Slab", Slab},
      {"Roof", Roof}, {"Railing", Railing}, {"Plate", Plate}, {"Furniture", Furniture}, {"Door", Door},
      {"Column", Column}, {"Beam", Beam}};
    Count (THE_KINDS.at (theKind), theElement);
  }

  // The comma operator counts the object, then yields true so that the walk goes on into its
  // children.
  bool VisitEnter (const ModelData_BIMStorey&) override { return ++Counts[Storey], true; }
  bool VisitEnter (const ModelData_BIMSite&) override { return ++Counts[Site], true; }
  bool VisitEnter (const ModelData_BIMBuilding&) override { return ++Counts[Building], true; }
  bool VisitEnter (const ModelData_BIMCompositeElement&) override { return ++Counts[Composite], true; }
  void VisitLeave (const ModelData_BIMStorey&) override {}
  void VisitLeave (const ModelData_BIMSite&) override {}
  void VisitLeave (const ModelData_BIMBuilding&) override {}
  void VisitLeave (const ModelData_BIMCompositeElement&) override {}

  // The braces zero the counters, which are only ever incremented afterwards.
  std::array<std::size_t, KindCount> Counts {};
  std::vector<ModelData_BIMGeometryElement> Elements;

private:
  // One element can raise up to three counters: its kind, WithMaterial and WithPrototype. The sum
  // of Counts is therefore not the number of elements; the size of Elements is.
  void Count (Kind theKind, const ModelData_BIMGeometryElement& theElement)
  {
    ++Counts[theKind];
    Counts[WithMaterial] += theElement.Material().IsNull() ? 0 : 1;
    Counts[WithPrototype] += theElement.Impl<ModelData_BIMGeometryElementImpl>()->Prototype().IsNull() ? 0 : 1;
    Elements.push_back (theElement);
  }
};

}

TEST (IFCBIM_CorpusLinks, UnitsAndPrecisions)
{
  MIROL_REQUIRE_SHARED();
  const struct
  {
    const char* File;
    double Length;
    double Angle;
    std::size_t Contexts;
    double Precision;
  } aCases[] = {
    {"duplex.ifc", 1000.0, 0.0174532925199432, 3, 1e-7},
    {"example.ifc", 1.0, 0.0174532925199432, 5, 0.01},
    {"sample-entities.ifc", 1.0, 0.0174532925199432, 8, 0.01},
    {"composite-profile.ifc", 1000.0, 0.0174532925199432, 3, 1e-5},
    {"open-house-ifc4.ifc", 1.0, 0.0174532925199432, 1, 1e-5},
    {"surface-curve-swept.ifc", 1000.0, 1.0, 5, 1e-5},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.File);
    const std::unique_ptr<IFC_Reader> aReader = Read (CorpusPath (aCase.File));
    IFCBIM_Context aContext;
    IFCBIM_Converter::ConvertContext (*aReader->EntityModel(), aContext);
    EXPECT_EQ (aContext.LengthCoef(), aCase.Length);
    // Compared exactly, with no tolerance. 0.0174532925199432 is pi/180 cut after 15 significant
    // digits, so a coefficient computed from pi at full precision would differ in the last bits
    // and fail.
    EXPECT_EQ (aContext.AngleCoef(), aCase.Angle);
    // Pins the number of contexts first, since the loop below would pass without checking anything
    // if the list were empty. Being an ASSERT, a mismatch leaves the whole test, and the files
    // after this one are not checked.
    ASSERT_EQ (aContext.Precisions().Size(), aCase.Contexts);
    for (const auto& anEntry : aContext.Precisions().Items()) {
      EXPECT_EQ (anEntry.second, aCase.Precision) << "#" << anEntry.first->Rank();
      // Looking the context up by its entity must give the same precision as the stored entry.
      EXPECT_EQ (aContext.Precision (*anEntry.first), aCase.Precision);
    }
    if (std::string (aCase.File) == "composite-profile.ifc") {
      EXPECT_DOUBLE_EQ (aContext.UnitCoef (283), 31556926.0); // its "Year"
    }
  }
}

TEST (IFCBIM_CorpusLinks, TransferLinksAndLogs)
{
  MIROL_REQUIRE_SHARED();
  // Wall Slab Door Window Beam Column Stair Roof Custom Composite Site Building Storey
  // with material, with prototype; then the level-2 and level-3 lines of the transfer.
  const std::map<std::string, std::array<std::size_t, 17>> aTable = {
    {"duplex.ifc", {57, 20, 14, 24, 8, 0, 2, 1, 81, 21, 1, 1, 4, 99, 61, 3, 0}},
    {"example.ifc", {17, 9, 0, 0, 43, 42, 0, 0, 4, 1, 1, 1, 2, 104, 115, 0, 2}},
    {"sample-entities.ifc", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0}},
    {"composite-profile.ifc", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0}},
    {"open-house-ifc4.ifc", {4, 0, 1, 5, 0, 0, 1, 1, 1, 0, 1, 1, 1, 4, 0, 6, 0}},
    {"surface-curve-swept.ifc", {5, 1, 0, 16, 0, 0, 0, 3, 2, 1, 1, 1, 4, 20, 16, 7, 0}},
  };
  // The logger is global, so its level is kept here and put back after each transfer.
  const int aLevel = Base_Logger::GlobalInstance().GetLevel();
  for (const char* aFile : THE_FILES) {
    SCOPED_TRACE (aFile);
    const std::unique_ptr<IFC_Reader> aReader = Read (CorpusPath (aFile));
    aReader->Parameters().DelayedConversion() = true; // no B-reps: the geometry's own messages stay out
    ModelData_BIMModel aModel;
    std::vector<Base_LoggerCapture::Line> aLines;
    {
      // The capture lives only for this block, around the transfer; its lines are copied to
      // aLines, declared outside, because they are needed after it is gone.
      Base_LoggerCapture aCapture;
      Base_Logger::GlobalInstance().SetLevel (2);
      // An EXPECT and not an ASSERT, so that a transfer returning false still reaches the line
      // that restores the level.
      EXPECT_TRUE (aReader->Transfer (aModel));
      Base_Logger::GlobalInstance().SetLevel (aLevel);
      aLines = aCapture.Lines();
    }
    EXPECT_EQ (aReader->ImportErrors().size(), 0u);

    Counter aCounter;
    aModel.Accept (aCounter);
    // Slots 0 to 14 take the counters, slot 15 the level-2 lines and slot 16 the level-3 lines.
    // For duplex.ifc the last two must end as 3 and 0.
    std::array<std::size_t, 17> aFound {};
    std::copy (aCounter.Counts.begin(), aCounter.Counts.begin() + 15, aFound.begin());
    for (const Base_LoggerCapture::Line& aLine : aLines) {
      if (aLine.Level == 2) {
        ++aFound[15];
        // rfind with position 0 tests for a prefix: it gives 0 only if the line starts with the
        // text. The literal has to match the logged message letter for letter, spelling included.
        EXPECT_EQ (aLine.Text.rfind ("Add BIM elements to Construction Elemenent for IfcElement: #", 0), 0u) << aLine.Text;
      } else if (aLine.Level == 3) {
        ++aFound[16];
        EXPECT_EQ (aLine.Text.rfind ("Setting BIM ", 0), 0u) << aLine.Text;
      }
    }
    EXPECT_EQ (aFound, aTable.at (aFile));
    // Only the kinds of the table occur.
    EXPECT_EQ (aCounter.Counts[Counter::Railing] + aCounter.Counts[Counter::Plate] + aCounter.Counts[Counter::Furniture], 0u);

    if (std::string (aFile) == "duplex.ifc") {
      // The stair holds one assembly per part, in the order of the aggregation.
      const std::vector<std::string> anExpected = {
        "Stair:Residential - 200mm Max Riser 250mm Tread:151086:1", "Stair:Residential - 200mm Max Riser 250mm Tread:151086:1",
        "Stair:Residential - 200mm Max Riser 250mm Tread:151086:2", "Railing:900mm Handrail Only:151162",
        "Railing:1100mm Guard Rail:151166"};
      std::size_t aStairs = 0;
      for (const ModelData_BIMGeometryElement& anElement : aCounter.Elements) {
        // The full name is compared, because the parts of the stair have the same name with a
        // suffix such as ":1".
        if (anElement.Name().ToStdString() != "Stair:Residential - 200mm Max Riser 250mm Tread:151086") {
          continue;
        }
        ++aStairs;
        std::vector<std::string> aNames;
        for (ModelData_Model::ElementIterator anIter (anElement.Geometry()); anIter.HasNext();) {
          const ModelData_SceneGraphElement aRoot = anIter.Next();
          EXPECT_TRUE (ModelData_Assembly::CompareType (aRoot));
          aNames.push_back (aRoot.Name().ToStdString());
        }
        // Comparing vectors checks order and repeats too: the name ending in ":1" is expected
        // twice in a row.
        EXPECT_EQ (aNames, anExpected);
      }
      // Without this count the comparison above could pass by never running, for instance if no
      // element had the name.
      EXPECT_EQ (aStairs, 1u);
    }
  }
}

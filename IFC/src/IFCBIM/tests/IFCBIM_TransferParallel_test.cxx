// The BIM transfer on all cores gives the model of the transfer on one thread: the same
// objects in the same order, with the same names, types, tables, materials, prototypes,
// geometry (parts, their items, appearances and openings) and sharing, and the same
// import errors and log lines.

#include "IFCBIM_TestFiles.hxx"
#include <Base_SharedTestData.hxx>

#include <IFCBIM_BRepRepresentationProvider.hxx>
#include <IFCBIM_Converter.hxx>
#include <IFCBIM_Structure.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>

#include <Base_LoggerCapture.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMVisitor.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Color.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

std::string Text (const Base_UTF16String& theText)
{
  return theText.ToUTF8().c_str();
}

//! One line per object, table, material, part, instance, body and opening item of a BIM
//! model, in the order of a walk; shared objects are named by the order of their first
//! appearance, so two dumps are equal only when the sharing is too.
class Dumper : public ModelData_BIMElementVisitor<Dumper, ModelData_BIMVisitor>,
               private ModelData_Model::ElementVisitor,
               private ModelData_PropertyTable::Visitor
{
public:
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char* theKind)
  {
    Object (theKind, theElement);
    const auto* anImpl = theElement.Impl<ModelData_BIMGeometryElementImpl>();
    Line() << "types " << anImpl->ClassValue (0) << " " << anImpl->ClassValue (1);
    if (!theElement.Material().IsNull()) {
      const ModelData_BIMMaterial aMaterial = theElement.Material();
      if (Shared ("material", aMaterial.SharedImpl().get())) {
        Line() << "material " << Text (aMaterial.Name()) << " / " << Text (aMaterial.Description()) << " / "
               << Text (aMaterial.Category());
        Appearance (aMaterial.Appearance());
        Library (aMaterial.Properties());
      }
    }
    if (!anImpl->Prototype().IsNull() && Shared ("prototype", anImpl->Prototype().SharedImpl().get())) {
      Line() << "prototype " << Text (anImpl->Prototype().Name());
      Library (anImpl->Prototype().Properties());
    }
    Trsf (theElement.Transformation().Trsf());
    const ModelData_Model aGeometry = theElement.Geometry();
    Line() << "geometry " << Text (aGeometry.Name()) << " roots " << aGeometry.NumberOfRoots();
    aGeometry.Accept (*this);
  }

  bool VisitEnter (const ModelData_BIMStorey& theStorey) override
  {
    Object ("Storey", theStorey);
    Line() << "elevation " << theStorey.Elevation();
    return Enter();
  }
  bool VisitEnter (const ModelData_BIMSite& theSite) override { return Object ("Site", theSite), Enter(); }
  bool VisitEnter (const ModelData_BIMBuilding& theBuilding) override { return Object ("Building", theBuilding), Enter(); }
  bool VisitEnter (const ModelData_BIMCompositeElement& theComposite) override
  {
    return Object ("CompositeElement", theComposite), Enter();
  }
  void VisitLeave (const ModelData_BIMStorey&) override { --myDepth; }
  void VisitLeave (const ModelData_BIMSite&) override { --myDepth; }
  void VisitLeave (const ModelData_BIMBuilding&) override { --myDepth; }
  void VisitLeave (const ModelData_BIMCompositeElement&) override { --myDepth; }

  void Library (const ModelData_BIMPropertyLibrary& theLibrary)
  {
    for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theLibrary); anIt.HasNext();) {
      const ModelData_PropertyTable aTable = anIt.Next();
      if (Shared ("table", aTable.SharedImpl().get())) {
        Line() << "table " << Text (aTable.Name());
        aTable.Accept (*this);
      }
    }
  }

  std::vector<std::string> Lines;

private:
  //! A new line (the one before it is done).
  std::ostringstream& Line()
  {
    Commit();
    myLine << std::string (2 * myDepth, ' ');
    return myLine;
  }

  void Object (const char* theKind, const ModelData_BIMBaseObject& theObject)
  {
    Line() << theKind << " " << Text (theObject.Name());
    Library (theObject.Properties());
  }
  bool Enter()
  {
    ++myDepth;
    return true;
  }

  //! True the first time theObject is met; names it either way.
  bool Shared (const char* theKind, const void* theObject)
  {
    const auto aResult = myIds.emplace (theObject, myIds.size());
    Line() << theKind << " #" << aResult.first->second;
    return aResult.second;
  }

public:
  void Commit()
  {
    if (!myLine.str().empty()) {
      Lines.push_back (myLine.str());
    }
    myLine.str (std::string());
  }

private:
  void Appearance (const ModelData_Appearance& theAppearance)
  {
    ModelData_Color aColor;
    if (!theAppearance.IsNull() && Shared ("appearance", theAppearance.SharedImpl().get())) {
      EXPECT_TRUE (theAppearance.ToColor (aColor));
      Line() << "colour " << aColor.Value (0) << " " << aColor.Value (1) << " " << aColor.Value (2) << " "
             << aColor.Value (3);
    }
  }

  void Trsf (const gp_Trsf& theTrsf)
  {
    std::ostringstream& aLine = Line();
    aLine << "trsf";
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 4; ++j) {
        aLine << " " << theTrsf.Value (i, j);
      }
    }
  }

  void Visit (const ModelData_Part& thePart) override
  {
    if (!Shared ("part", thePart.SharedImpl().get())) {
      return;
    }
    Line() << "part " << Text (thePart.Name());
    const ModelData_BRepRepresentation aRep = thePart.BRepRepresentation();
    if (aRep.IsNull()) {
      return;
    }
    for (const auto& aProvider : aRep.Impl<ModelData_BRepRepresentationImpl>()->PendingProviders()) {
      const auto* anIfc = dynamic_cast<const IFCBIM_BRepRepresentationProvider*> (aProvider.get());
      ASSERT_NE (anIfc, nullptr);
      for (const auto& aBody : anIfc->Bodies()) {
        Line() << "body #" << aBody.Item->Rank() << " " << aBody.Precision;
        Appearance (aBody.Appearance);
      }
      for (const auto& anOpening : anIfc->Openings()) {
        Line() << "opening #" << anOpening.Item->Rank() << " " << anOpening.Precision;
        Trsf (anOpening.Transformation);
      }
    }
  }
  bool VisitEnter (const ModelData_Instance& theInstance) override
  {
    Line() << "instance " << Text (theInstance.Name());
    Trsf (theInstance.Transformation().Trsf());
    Appearance (theInstance.Appearance());
    return Enter();
  }
  bool VisitEnter (const ModelData_Assembly& theAssembly) override
  {
    if (!Shared ("assembly", theAssembly.SharedImpl().get())) {
      return false;
    }
    Line() << "assembly " << Text (theAssembly.Name());
    return Enter();
  }
  void VisitLeave (const ModelData_Instance&) override { --myDepth; }
  void VisitLeave (const ModelData_Assembly&) override { --myDepth; }

  template <class T>
  void Entry (const Base_UTF16String& theName, const T& theValue)
  {
    Line() << "  " << Text (theName) << " = " << theValue;
  }
  void operator() (const Base_UTF16String& theName, const ModelData_Box&) override { Entry (theName, "box"); }
  void operator() (const Base_UTF16String& theName, const ModelData_Point&) override { Entry (theName, "point"); }
  void operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue) override
  {
    Entry (theName, Text (theValue));
  }
  void operator() (const Base_UTF16String& theName, ModelData_PropertyTable::TimeType theValue) override
  {
    Entry (theName, static_cast<std::int64_t> (theValue));
  }
  void operator() (const Base_UTF16String& theName, double theValue) override { Entry (theName, theValue); }
  void operator() (const Base_UTF16String& theName, float theValue) override { Entry (theName, theValue); }
  void operator() (const Base_UTF16String& theName, long long theValue) override { Entry (theName, theValue); }
  void operator() (const Base_UTF16String& theName, int theValue) override { Entry (theName, theValue); }

  std::map<const void*, std::size_t> myIds;
  std::ostringstream myLine;
  std::size_t myDepth = 0;
};

struct Transferred
{
  std::vector<std::string> Dump;
  std::vector<std::string> Errors;
  std::vector<std::string> Log;
};

//! A delayed transfer of thePath (bodies stay pending: their items are dumped), on all
//! cores or on one thread, with GlobalIds.
Transferred Transfer (const std::string& thePath, bool theParallel)
{
  const std::unique_ptr<IFC_Reader> aReader = Read (thePath, true);
  aReader->Parameters().ParallelProcessing() = theParallel;
  aReader->Parameters().DelayedConversion() = true;
  const std::size_t anErrorsBefore = aReader->ImportErrors().size();
  Transferred aResult;
  ModelData_BIMModel aModel;
  {
    Base_LoggerCapture aCapture;
    EXPECT_TRUE (aReader->Transfer (aModel));
    for (const Base_LoggerCapture::Line& aLine : aCapture.Lines()) {
      aResult.Log.push_back (std::to_string (aLine.Level) + " " + aLine.Text);
    }
  }
  Dumper aDumper;
  aDumper.Library (aModel.Properties());
  aModel.Accept (aDumper);
  aDumper.Commit();
  aResult.Dump = std::move (aDumper.Lines);
  const auto& anErrors = aReader->ImportErrors();
  for (std::size_t i = anErrorsBefore; i < anErrors.size(); ++i) {
    aResult.Errors.push_back (anErrors[i].Text (0).ToStdString());
  }
  return aResult;
}

//! The instance numbers of the keys of the structure's maps after the structure walk, in
//! their order, map after map.
std::vector<std::uint64_t> StructureOrder (const IFC_Reader& theReader, bool theParallel)
{
  IFCBIM_Structure aStructure;
  IFCBIM_Converter::ConvertStructure (*theReader.EntityModel(), aStructure, true, theParallel);
  std::vector<std::uint64_t> anOrder;
  const auto anAppend = [&anOrder] (const auto& theMap) {
    for (const auto& anEntry : theMap.Items()) {
      anOrder.push_back (anEntry.first->Rank());
    }
    anOrder.push_back (0);
  };
  anAppend (aStructure.Elements);
  anAppend (aStructure.Prototypes);
  anAppend (aStructure.Materials);
  anAppend (aStructure.Appearances);
  return anOrder;
}

void ExpectAlike (const std::string& thePath)
{
  SCOPED_TRACE (thePath);
  {
    const std::unique_ptr<IFC_Reader> aReader = Read (thePath);
    const std::vector<std::uint64_t> aSerial = StructureOrder (*aReader, false);
    EXPECT_GT (aSerial.size(), 500u);
    EXPECT_EQ (aSerial, StructureOrder (*aReader, true));
  }
  const Transferred aSerial = Transfer (thePath, false);
  const Transferred aParallel = Transfer (thePath, true);
  EXPECT_GT (aSerial.Dump.size(), 1000u);
  ASSERT_EQ (aSerial.Dump.size(), aParallel.Dump.size());
  for (std::size_t i = 0; i < aSerial.Dump.size(); ++i) {
    ASSERT_EQ (aSerial.Dump[i], aParallel.Dump[i]) << "line " << i;
  }
  EXPECT_EQ (aSerial.Errors, aParallel.Errors);
  EXPECT_EQ (aSerial.Log, aParallel.Log);
}

}

TEST (IFCBIM_TransferParallel, DuplexAndTenCopiesAlikeOnAllCores)
{
  MIROL_REQUIRE_SHARED();
  ExpectAlike (std::string (MIROL_CORPUS_DIR "/") + "duplex.ifc");
  const std::string aBig = Base_BigDuplexFile (std::filesystem::path (MIROL_BINARY_DIR) / "IFCBIM_tests",
                                               "transfer-parallel-duplex-x10.ifc", 10);
  ASSERT_FALSE (aBig.empty());
  ExpectAlike (aBig);
}

// A chain of placements nested deeper than a piece of the walk on all cores may go (and
// deeper than any walk may go), in a file big enough to be walked in pieces: the objects,
// their order and the log lines are those of the walk on one thread.
TEST (IFCBIM_TransferParallel, DeepGraphsWalkedAsOnOneThread)
{
  for (const std::size_t aDepth : {600u, 2100u}) {
    SCOPED_TRACE (aDepth);
    std::ostringstream aData;
    aData << "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n";
    // Each placement refers to the next one: the walk from the first one goes down the chain.
    const std::size_t aFirst = 10;
    for (std::size_t i = 0; i < aDepth; ++i) {
      aData << "#" << aFirst + i << "=IFCLOCALPLACEMENT(" << (i + 1 < aDepth ? "#" + std::to_string (aFirst + i + 1) : "$")
            << ",#2);\n";
    }
    // Objects spread over the file, between fillers, so that the pieces hold some each.
    std::size_t aRank = aFirst + aDepth;
    for (std::size_t i = 0; i < 12000; ++i) {
      if (i % 1000 == 0) {
        aData << "#" << aRank++ << "=IFCBUILDINGELEMENTPROXY('proxy" << i << "',$,'P" << i << "',$,$,#" << aFirst
              << ",$,$,$);\n";
      }
      aData << "#" << aRank++ << "=IFCCARTESIANPOINT((" << i << ".,0.,0.));\n";
    }
    const std::string aPath = WriteIFC ("transfer_parallel_deep.ifc", "IFC2X3", aData.str());
    const std::unique_ptr<IFC_Reader> aReader = Read (aPath);
    std::vector<std::uint64_t> anOrders[2];
    std::vector<std::string> aLogs[2];
    for (int isParallel = 0; isParallel < 2; ++isParallel) {
      Base_LoggerCapture aCapture;
      anOrders[isParallel] = StructureOrder (*aReader, isParallel == 1);
      for (const Base_LoggerCapture::Line& aLine : aCapture.Lines()) {
        aLogs[isParallel].push_back (aLine.Text);
      }
    }
    EXPECT_EQ (anOrders[0].size(), 12u + 4u);
    EXPECT_EQ (anOrders[0], anOrders[1]);
    EXPECT_EQ (aLogs[0], aLogs[1]);
    EXPECT_EQ (aLogs[0].size(), aDepth > 2000 ? 1u : 0u);
  }
}

// A body representation whose items nest deeper than the walks made ahead on all cores may
// go (and deeper than any walk may go): the model, messages and log lines of the transfer
// on one thread. Beside it, elements enough for their geometry to be made on all cores,
// sharing one representation (the first one's part shared by all), and one whose placement
// chain is cyclic (reported, left without geometry).
TEST (IFCBIM_TransferParallel, DeepBodyRepresentationsAsOnOneThread)
{
  for (const std::size_t aDepth : {100u, 300u, 1100u}) {
    SCOPED_TRACE (aDepth);
    std::ostringstream aData;
    aData << "#1=IFCPROJECT('p',$,'P',$,$,$,$,(#20),#30);\n"
             "#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#21,$);\n"
             "#21=IFCAXIS2PLACEMENT3D(#22,$,$);\n#22=IFCCARTESIANPOINT((0.,0.,0.));\n"
             "#30=IFCUNITASSIGNMENT((#31));\n#31=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
             "#40=IFCSITE('s',$,'S',$,$,#41,$,$,.ELEMENT.,$,$,$,$,$);\n#41=IFCLOCALPLACEMENT($,#21);\n"
             "#50=IFCRELAGGREGATES('a',$,$,$,#1,(#40));\n"
             "#60=IFCBUILDINGELEMENTPROXY('x',$,'X',$,$,#41,#61,$,$);\n"
             "#61=IFCPRODUCTDEFINITIONSHAPE($,$,(#62));\n"
             "#62=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#70,#100));\n"
             "#70=IFCEXTRUDEDAREASOLID(#71,#21,#72,10.);\n#71=IFCRECTANGLEPROFILEDEF(.AREA.,$,#73,1.,1.);\n"
             "#72=IFCDIRECTION((0.,0.,1.));\n#73=IFCAXIS2PLACEMENT2D(#74,$);\n#74=IFCCARTESIANPOINT((0.,0.));\n"
             "#63=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#70));\n#64=IFCPRODUCTDEFINITIONSHAPE($,$,(#63));\n"
             "#90=IFCLOCALPLACEMENT(#91,#21);\n#91=IFCLOCALPLACEMENT(#90,#21);\n";
    std::string aContained = "#60";
    for (std::size_t i = 0; i < 40; ++i) {
      aData << "#" << 200 + 2 * aDepth + i << "=IFCBUILDINGELEMENTPROXY('y" << i << "',$,'Y" << i << "',$,$,"
            << (i == 25 ? "#90" : "#41") << ",#64,$,$);\n";
      aContained += ",#" + std::to_string (200 + 2 * aDepth + i);
    }
    aData << "#80=IFCRELCONTAINEDINSPATIALSTRUCTURE('c',$,$,$,(" << aContained << "),#40);\n"
             "#81=IFCPOLYLINE((#74,#75));\n#75=IFCCARTESIANPOINT((1.,0.));\n";
    // Composite curves, each the parent curve of the segment of the one before.
    for (std::size_t i = 0; i < aDepth; ++i) {
      const std::size_t aCurve = 100 + 2 * i;
      aData << "#" << aCurve << "=IFCCOMPOSITECURVE((#" << aCurve + 1 << "),.F.);\n"
            << "#" << aCurve + 1 << "=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#"
            << (i + 1 < aDepth ? aCurve + 2 : 81) << ");\n";
    }
    for (std::size_t i = 0; i < 9000; ++i) {
      aData << "#" << 100000 + i << "=IFCCARTESIANPOINT((" << i << ".,0.,0.));\n";
    }
    const std::string aPath = WriteIFC ("transfer_parallel_deep_body.ifc", "IFC2X3", aData.str());
    const Transferred aSerial = Transfer (aPath, false);
    const Transferred aParallel = Transfer (aPath, true);
    EXPECT_EQ (aSerial.Dump, aParallel.Dump);
    EXPECT_EQ (aSerial.Errors, aParallel.Errors);
    EXPECT_EQ (aSerial.Log, aParallel.Log);
    EXPECT_EQ (aSerial.Log.empty(), aDepth < 1000);
    EXPECT_EQ (aSerial.Errors.size(), 1u);
  }
}

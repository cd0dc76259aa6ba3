// mirol-ifc FILE [OUT]: reads one IFC file, converts it into a BIM model and prints what it
// got: the tree of the root site's containers with the geometry elements each holds, the
// counts of all elements and containers, the property tables and the import errors. With
// OUT, the BIM model is written back as IFC4 (IFC2X3 when OUT's name ends in .ifc2x3.ifc)
// with its shapes, read again, and the written file's counts are printed.
#include <IFCBase_Model.hxx>
#include <IFCBase_Version.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcShapeRepresentation.hxx>
#include <IFC_Reader.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParameters.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_BIMVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BIMWindow.hxx>
#include <ModelData_Body.hxx>
#include <ModelData_BodyList.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

using namespace mirol;

namespace {

//! The schema named by the header of thePath ("IFC2X3", "IFC4", "IFC4X3").
const char* SchemaOf (const char* thePath)
{
  std::ifstream aFile (thePath, std::ios::binary);
  std::string aHeader, aLine;
  bool anInHeader = false;
  while (std::getline (aFile, aLine)) {
    anInHeader = anInHeader || aLine.find ("HEADER;") != std::string::npos;
    if (anInHeader) {
      aHeader += aLine;
      aHeader += '\n';
    }
    if (anInHeader && aLine.find ("ENDSEC;") != std::string::npos) {
      break;
    }
  }
  mirol::internal::IFCRM_FileHeaderExtractor anExtractor;
  anExtractor.SetIt (aHeader.data(), aHeader.data() + aHeader.size());
  static const char* const aNames[] = {"IFC2X3", "IFC4", "IFC4X3"};
  return anExtractor.Version() < 3 ? aNames[anExtractor.Version()] : "unknown";
}

using Counts = std::map<std::string, unsigned long>;

//! "Class count" pairs in class-name order, each preceded by theLead.
std::string PairsOf (const Counts& theCounts, const char* theFirstLead, const char* theLead)
{
  std::string aText;
  for (const auto& aPair : theCounts) {
    aText += aText.empty() ? theFirstLead : theLead;
    aText += aPair.first + " " + std::to_string (aPair.second);
  }
  return aText;
}

//! Walks a BIM model: one tree line per container, the counts of elements and
//! containers, and the distinct property tables of the objects met.
class Walker : public ModelData_BIMElementVisitor<Walker, ModelData_BIMVisitor>
{
public:
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char* theKind) { Element (theKind, theElement); }
  bool VisitEnter (const ModelData_BIMStorey& theStorey) override { return Enter ("Storey", theStorey); }
  bool VisitEnter (const ModelData_BIMSite& theSite) override { return Enter ("Site", theSite); }
  bool VisitEnter (const ModelData_BIMBuilding& theBuilding) override { return Enter ("Building", theBuilding); }
  bool VisitEnter (const ModelData_BIMCompositeElement& theComposite) override { return Enter ("CompositeElement", theComposite); }
  void VisitLeave (const ModelData_BIMStorey&) override { myOpen.pop_back(); }
  void VisitLeave (const ModelData_BIMSite&) override { myOpen.pop_back(); }
  void VisitLeave (const ModelData_BIMBuilding&) override { myOpen.pop_back(); }
  void VisitLeave (const ModelData_BIMCompositeElement&) override { myOpen.pop_back(); }

  //! Counts the tables of theLibrary among the distinct ones.
  void AddTables (const ModelData_BIMPropertyLibrary& theLibrary)
  {
    for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theLibrary); anIt.HasNext();) {
      const ModelData_PropertyTable aTable = anIt.Next();
      if (aTable.SharedImpl()) {
        myTables.insert (aTable.SharedImpl().get());
      }
    }
  }

  void Print() const
  {
    for (const Line& aLine : myLines) {
      std::printf ("%s%s \"%s\"%s\n", std::string (2 * aLine.Level, ' ').c_str(), aLine.Class, aLine.Name.c_str(),
                   PairsOf (aLine.Elements, ": ", ", ").c_str());
    }
    std::printf ("elements:%s\n", PairsOf (myElements, " ", ", ").c_str());
    std::printf ("containers:%s\n", PairsOf (myContainers, " ", ", ").c_str());
  }

  std::size_t NumberOfTables() const noexcept { return myTables.size(); }

private:
  struct Line
  {
    std::size_t Level;
    const char* Class;
    std::string Name;
    Counts Elements;
  };

  void Element (const char* theClass, const ModelData_BIMBaseObject& theElement)
  {
    ++myElements[theClass];
    if (!myOpen.empty()) {
      ++myLines[myOpen.back()].Elements[theClass];
    }
    AddTables (theElement.Properties());
  }

  bool Enter (const char* theClass, const ModelData_BIMBaseObject& theContainer)
  {
    ++myContainers[theClass];
    myLines.push_back (Line {myOpen.size(), theClass, theContainer.Name().ToUTF8().c_str(), {}});
    myOpen.push_back (myLines.size() - 1);
    AddTables (theContainer.Properties());
    return true;
  }

  std::vector<Line> myLines;
  std::vector<std::size_t> myOpen;
  Counts myElements;
  Counts myContainers;
  std::unordered_set<const void*> myTables;
};

//! The distinct parts in the geometry models of the walked elements and their bodies by
//! type: "parts: N, bodies: N (solid N, sheet N, wireframe N, acorn N)".
class PartCounter : public ModelData_BIMElementVisitor<PartCounter>
{
public:
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char*) { Walk (theElement); }

  void Print() const
  {
    unsigned long aBodies = 0, aByType[5] = {};
    for (const ModelData_Part& aPart : myParts) {
      for (const ModelData_Body& aBody : aPart.BRepRepresentation().Get()) {
        ++aBodies;
        const int aType = static_cast<int> (aBody.BodyType());
        ++aByType[aType < 0 || aType > 4 ? 0 : aType];
      }
    }
    std::printf ("parts: %zu, bodies: %lu (solid %lu, sheet %lu, wireframe %lu, acorn %lu)\n", myParts.size(), aBodies,
                 aByType[4], aByType[3], aByType[2], aByType[1]);
  }

private:
  struct Parts : ModelData_Model::VoidElementVisitor
  {
    explicit Parts (PartCounter& theOwner) : Owner (theOwner) {}
    void Visit (const ModelData_Part& thePart) override
    {
      if (Owner.mySeen.insert (thePart.SharedImpl().get()).second) {
        Owner.myParts.push_back (thePart);
      }
    }
    PartCounter& Owner;
  };

  void Walk (const ModelData_BIMGeometryElement& theElement)
  {
    Parts aParts (*this);
    theElement.Geometry().Accept (aParts);
  }

  std::vector<ModelData_Part> myParts;
  std::unordered_set<const void*> mySeen;
};

//! Writes theModel to theOut and prints what the file read back holds; false on failure.
bool WriteBack (const ModelData_BIMModel& theModel, const std::string& theOut)
{
  const std::string aSuffix = ".ifc2x3.ifc";
  const bool isIfc2x3 = theOut.size() >= aSuffix.size()
                        && theOut.compare (theOut.size() - aSuffix.size(), aSuffix.size(), aSuffix) == 0;
  IFC_Writer aWriter;
  aWriter.Parameters().Version() = isIfc2x3 ? IFC_WriterParameters::IFC2X3 : IFC_WriterParameters::IFC4;
  if (!aWriter.Transfer (theModel) || !aWriter.WriteFile (Base_UTF16String (theOut.c_str()))) {
    std::fprintf (stderr, "mirol-ifc: cannot write %s\n", theOut.c_str());
    return false;
  }
  IFC_Reader aBack;
  if (!aBack.ReadFile (Base_UTF16String (theOut.c_str()))) {
    std::fprintf (stderr, "mirol-ifc: the written file %s does not read back\n", theOut.c_str());
    return false;
  }
  std::size_t aShapes = 0, aMapped = 0, aBodies = 0;
  for (const auto& anEntry : aBack.EntityModel()->Entities()) {
    if (const auto* aShape = dynamic_cast<const mirol::internal::IFCSchema_IfcShapeRepresentation*> (anEntry.Entity.get())) {
      ++aShapes;
      aBodies += aShape->RepresentationIdentifier && *aShape->RepresentationIdentifier == "Body" ? 1 : 0;
    } else if (dynamic_cast<const mirol::internal::IFCSchema_IfcMappedItem*> (anEntry.Entity.get())) {
      ++aMapped;
    }
  }
  std::printf ("written: %s (%s), instances: %zu, shape representations: %zu (Body %zu), mapped items: %zu\n",
               theOut.c_str(), isIfc2x3 ? "IFC2X3" : "IFC4", aBack.EntityModel()->Entities().size(), aShapes,
               aBodies, aMapped);
  return true;
}

}

int main (int argc, char** argv)
{
  std::printf ("MirolIFC %s\n", mirol::IFCBase_Version());
  if (argc != 2 && argc != 3) {
    std::fprintf (stderr, "usage: mirol-ifc <file.ifc> [<out.ifc>]\n");
    return 2;
  }
  const char* aPath = argv[1];
  try {
    IFC_Reader aReader;
    if (!aReader.ReadFile (Base_UTF16String (aPath))) {
      std::fprintf (stderr, "mirol-ifc: cannot read %s: not a readable IFC file\n", aPath);
      return 1;
    }
    std::printf ("file: %s\n", aPath);
    std::printf ("schema: %s\n", SchemaOf (aPath));
    std::printf ("instances: %zu\n", aReader.EntityModel()->Entities().size());
    const std::size_t anErrorsBefore = aReader.ImportErrors().size();
    ModelData_BIMModel aModel;
    if (!aReader.Transfer (aModel)) {
      std::fprintf (stderr, "mirol-ifc: cannot convert %s: it holds no site, building, storey or other element\n", aPath);
      return 1;
    }
    Walker aWalker;
    aModel.Accept (aWalker);
    aWalker.AddTables (aModel.Properties());
    aWalker.Print();
    PartCounter aParts;
    aModel.Accept (aParts);
    aParts.Print();
    std::printf ("property tables: %zu, import errors: %zu\n", aWalker.NumberOfTables(),
                 aReader.ImportErrors().size() - anErrorsBefore);
    if (argc == 3 && !WriteBack (aModel, argv[2])) {
      return 1;
    }
  } catch (const std::exception& anError) {
    std::fprintf (stderr, "mirol-ifc: cannot read %s: %s\n", aPath, anError.what());
    return 1;
  }
  return 0;
}

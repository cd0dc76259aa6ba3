// A BIM model of a few hundred elements with property tables (own, shared, on containers,
// prototypes and a material) and box parts, written with the writer's parallel work on and
// off: the same file, GlobalIds apart. Run under the thread sanitizer as well.

#include "IFCBIMW_TestTools.hxx"

#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <BRepPrimAPI_MakeBox.hxx>

#include <fstream>
#include <regex>
#include <sstream>

namespace ifcbimwtest {

namespace {

// One property of each kind: integer, real, text, volume and point. All but the property names
// derive from theValue, so tables made with different values differ in content; with 7 the ratio
// is 1, with most others it is a fraction without a finite decimal form.
ModelData_PropertyTable Table (const std::string& theName, int theValue)
{
  ModelData_PropertyTable aTable;
  aTable.SetName (Base_UTF16String (theName.c_str()));
  aTable.Add (Base_UTF16String ("index"), theValue);
  aTable.Add (Base_UTF16String ("ratio"), theValue / 7.0);
  aTable.Add (Base_UTF16String ("label"), Base_UTF16String (("item " + std::to_string (theValue)).c_str()));
  aTable.Add (ModelData_PropertyTable::VolumePropertyName(), 1e6 * theValue);
  aTable.Add (ModelData_PropertyTable::CentroidPropertyName(), ModelData_Point (theValue, 2.0 * theValue, 0.5));
  return aTable;
}

ModelData_Model BoxModel (const std::string& theName, double theSize)
{
  ModelData_Part aPart {Base_UTF16String (theName.c_str())};
  ModelData_BRepRepresentation aBRep;
  aBRep.Add (BRepPrimAPI_MakeBox (theSize, 2.0 * theSize, 3.0 * theSize).Shape());
  aPart.AddRepresentation (aBRep);
  ModelData_Model aModel;
  aModel.AddRoot (aPart);
  return aModel;
}

// Builds 3 storeys of 150 elements. In each, every third element is a slab, which makes 50 slabs
// and 100 walls; the walls share one prototype. The remainders by 4, 5 and 2 mix shared table,
// material and geometry independently of the class.
ModelData_BIMModel ManyElements()
{
  ModelData_BIMSite aSite = Named<ModelData_BIMSite> ("Site");
  aSite.Properties().Add (Table ("Site data", 1));
  const ModelData_PropertyTable aShared = Table ("Shared", 2);
  const ModelData_PropertyTable anEmpty;
  ModelData_BIMWall aPrototype = Named<ModelData_BIMWall> ("Wall type");
  aPrototype.Properties().Add (Table ("Type data", 3));
  aPrototype.Properties().Add (aShared);
  ModelData_BIMMaterial aMaterial = Named<ModelData_BIMMaterial> ("Brick");
  aMaterial.Properties().Add (Table ("Brick data", 4));
  for (int aLevel = 0; aLevel < 3; ++aLevel) {
    ModelData_BIMStorey aStorey = Named<ModelData_BIMStorey> (("Storey " + std::to_string (aLevel)).c_str());
    aStorey.Properties().Add (Table ("Storey data", 10 + aLevel));
    aStorey.Properties().Add (aShared);
    aSite.Add (aStorey);
    for (int i = 0; i < 150; ++i) {
      // Unique over all storeys, since a storey has fewer than 1000 elements: the second starts at
      // 1000, the third ends at 2149. Each own table therefore stays distinct.
      const int anIndex = 1000 * aLevel + i;
      const std::string aName = "Element " + std::to_string (anIndex);
      ModelData_BIMGeometryElement anElement;
      if (i % 3 == 0) {
        ModelData_BIMSlab aSlab = Named<ModelData_BIMSlab> (aName.c_str());
        anElement = aSlab;
      } else {
        ModelData_BIMWall aWall = Named<ModelData_BIMWall> (aName.c_str());
        SetPrototype (aWall, aPrototype);
        anElement = aWall;
      }
      anElement.Properties().Add (Table ("Own data", anIndex));
      if (i % 4 == 0) {
        anElement.Properties().Add (aShared);
      }
      if (i % 5 == 0) {
        anElement.SetMaterial (aMaterial);
      }
      if (i % 2 == 0) {
        // The size depends on i and the name on the element, and each call builds a new part, so
        // no two elements share geometry.
        anElement.SetGeometry (BoxModel (aName, 100.0 + i));
      }
      AddTo (aStorey, anElement);
    }
  }
  ModelData_BIMModel aModel;
  aModel.SetRoot (aSite);
  return aModel;
}

//! The text of the file that theModel writes to theName, GlobalIds masked.
std::string Written (const ModelData_BIMModel& theModel, int theVersion, bool theParallel, const std::string& theName)
{
  IFC_Writer aWriter;
  aWriter.Parameters().Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  // Without this the two files could differ in their time stamps alone.
  aWriter.Parameters().NoTimestamp() = true;
  aWriter.Parameters().SetParallelProcessing (theParallel);
  EXPECT_TRUE (aWriter.Transfer (theModel));
  const std::string aPath = TestPath (theName);
  EXPECT_TRUE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));
  // Binary mode keeps the line ends as written, so they take part in the comparison.
  std::ifstream aStream (aPath, std::ios::binary);
  std::ostringstream aText;
  aText << aStream.rdbuf();
  // Masks any quoted run of exactly 22 characters from the GlobalId alphabet. The ids are new in
  // each write. Names used in this model don't match, being shorter or containing a space.
  static const std::regex aGlobalId ("'[0-9A-Za-z_$]{22}'");
  // Cuts the header entry up to the line end, as the two compared files are written under
  // different names.
  static const std::regex aFileName ("FILE_NAME\\([^\\n]*");
  return std::regex_replace (std::regex_replace (aText.str(), aGlobalId, "'id'"), aFileName, "FILE_NAME");
}

} // namespace

TEST (IFCBIMW_ExportParallel, SameFileAsSerial)
{
  const ModelData_BIMModel aModel = ManyElements();
  for (const int aVersion : {0, 1}) {
    SCOPED_TRACE (aVersion);
    const std::string aSerial = Written (aModel, aVersion, false, "many_serial_" + std::to_string (aVersion) + ".ifc");
    const std::string aParallel = Written (aModel, aVersion, true, "many_parallel_" + std::to_string (aVersion) + ".ifc");
    EXPECT_EQ (aParallel, aSerial);
    // Every distinct table with properties is one set: own tables, the shared one and
    // those of the site, the storeys and the type (the material's table gives material
    // properties of IFC4, no set).
    const ReadBack aBack = ReadFile (TestPath ("many_parallel_" + std::to_string (aVersion) + ".ifc"));
    EXPECT_EQ (aBack.All<IFCSchema_IfcPropertySet>().size(), 450u + 1u + 1u + 3u + 1u);
    // Half of the 150 elements on each of the 3 storeys have a box, 75 each, and each box gives
    // one mapped item: 225.
    EXPECT_EQ (aBack.All<IFCSchema_IfcMappedItem>().size(), 225u);
  }
}

} // namespace ifcbimwtest

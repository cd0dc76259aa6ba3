// The walk of a product structure into IFC, written and read back; the part loop of the
// product-structure export.

#include <IFCModelWG_ProductStructureConverter.hxx>
#include <IFCModelWG_ProductStructureWalker.hxx>

#include "../../IFCBIMW/tests/IFCBIMW_TestTools.hxx"
#include "../../IFCWM/tests/IFCWM_CheckedWrite.hxx"

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_Model.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_Reader.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_Appearance.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Gives the full path for theName and creates the folder on demand. Within one process two equal
// names would mean the same file, so each written case needs a name of its own.
std::string TestPath (const std::string& theName)
{
  // One folder per test process: CTest runs the cases of a suite as processes at once.
  const std::filesystem::path aDir = std::filesystem::path (MIROL_BINARY_DIR) / "IFCModelWG_tests" / std::to_string (::getpid());
  std::filesystem::create_directories (aDir);
  return (aDir / theName).string();
}

// The version number is cast to the enumeration unchecked; the tests here pass 0 or 1. Parallel
// conversion is the default, so the walks below run with it switched on.
std::shared_ptr<IFC_WriterParametersImpl> Parameters (int theVersion, bool theParallel = true)
{
  auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
  aParameters->Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  aParameters->NoTimestamp() = true;
  aParameters->ParallelProcessing() = theParallel;
  return aParameters;
}

// Null when theEntity is null or not a T. Callers that dereference the result at once therefore
// rely on the entity having that type; the others test it first.
template <class T>
boost::intrusive_ptr<T> As (const P21Schema_EntityHandle& theEntity)
{
  return boost::dynamic_pointer_cast<T> (theEntity);
}

using ifcbimwtest::ReadBack;

//! Writes theBuilder as theVersion to theName, checks it and reads it back.
ReadBack WriteAndRead (IFCWG_ModelBuilder& theBuilder, int theVersion, const std::string& theName)
{
  // The version is set afresh for writing, apart from the one given to the conversion, so a test
  // must pass the same number to both.
  IFC_WriterParameters aParameters;
  aParameters.Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  aParameters.NoTimestamp() = true;
  ReadBack aResult;
  aResult.Path = TestPath (theName);
  // Checks in this function are EXPECT ones because gtest's ASSERT macros can only return from a
  // void function. A failed write is thus reported and the steps after it still run.
  EXPECT_TRUE (IFCWM_FileWriter::Write (theBuilder, aParameters, Base_UTF16String (aResult.Path.c_str())));
  const std::map<std::string, int> aCounts = IFCWM_CheckFile (aResult.Path);
  EXPECT_EQ (aCounts.count ("checked"), 1u) << "the checker did not run on " << aResult.Path;
  // The checker's map must hold the key "checked" and nothing else: any further key counts as an
  // error, whatever its number.
  EXPECT_EQ (aCounts.size(), 1u) << "errors in " << aResult.Path;
  aResult.Reader.reset (new IFC_Reader());
  EXPECT_TRUE (aResult.Reader->ReadFile (Base_UTF16String (aResult.Path.c_str()))) << aResult.Path;
  return aResult;
}

//! A part of a cube of edge 10, or of theSize.
ModelData_Part BoxPart (const char* theName, double theSize = 10.)
{
  return ifcbimwtest::MakeBoxPart (theName, theSize);
}

// theName serves both as the name of the table and as its "Mark" value. The table's name is what
// SetsOf later looks for in the file.
ModelData_PropertyTable Table (const char* theName)
{
  ModelData_PropertyTable aTable;
  aTable.SetName (Base_UTF16String (theName));
  aTable.Add (Base_UTF16String ("Mark"), Base_UTF16String (theName));
  return aTable;
}

// The order matters once the turn does not leave the move's direction alone. For J, 30 degrees
// about X with a move of (0, 0, 1000), the origin lands at (0, 0, 1000); moving first and turning
// afterwards would put it at about (0, -500, 866).
gp_Trsf Placed (const gp_Ax1& theAxis, double theAngle, const gp_Vec& theMove)
{
  gp_Trsf aRotation;
  aRotation.SetRotation (theAxis, theAngle);
  gp_Trsf aMove;
  aMove.SetTranslation (theMove);
  return aMove * aRotation; // turned, then moved
}

// Two values are required, as at() throws on a shorter list. A missing third one reads as 0, so a
// 2D point or direction lies in the XY plane.
gp_XYZ Triple (const Base_Vector<double>& theValues)
{
  return gp_XYZ (theValues.at (0), theValues.at (1), theValues.size() > 2 ? theValues[2] : 0.);
}

//! The placement as the transformation from its axes to its parent's.
gp_Trsf ToTrsf (const IFCSchema_IfcAxis2Placement3DHandle& thePlacement)
{
  const gp_XYZ anOrigin = Triple (As<IFCSchema_IfcCartesianPoint> (thePlacement->Location)->Coordinates);
  // Axis and RefDirection are optional; where one is absent, the parent's Z or X direction stands
  // in for it.
  gp_XYZ aZ (0., 0., 1.), aX (1., 0., 0.);
  if (thePlacement->Axis) {
    aZ = Triple ((*thePlacement->Axis)->DirectionRatios).Normalized();
  }
  if (thePlacement->RefDirection) {
    aX = Triple ((*thePlacement->RefDirection)->DirectionRatios);
  }
  // The reference direction need not be perpendicular to Z, so its part along Z is taken off
  // before scaling to unit length: with Z = (0, 0, 1), (1, 0, 1) becomes (1, 0, 0). It must not be
  // parallel to Z, since nothing would be left to normalise.
  aX = (aX - aZ * aX.Dot (aZ)).Normalized();
  const gp_XYZ aY = aZ.Crossed (aX);
  gp_Trsf aTrsf;
  // SetValues takes the matrix row by row, so the axes form its columns and the origin the fourth
  // one. The local point (1, 0, 0) then maps to the origin plus aX.
  aTrsf.SetValues (aX.X(), aY.X(), aZ.X(), anOrigin.X(), aX.Y(), aY.Y(), aZ.Y(), anOrigin.Y(), aX.Z(), aY.Z(), aZ.Z(),
                   anOrigin.Z());
  return aTrsf;
}

//! The world transformation of a product's placement chain.
gp_Trsf World (const IFCSchema_IfcObjectPlacementHandle& thePlacement)
{
  // A null placement, or one that is not a local placement, ends the chain as the identity.
  const auto aLocal = As<IFCSchema_IfcLocalPlacement> (thePlacement);
  if (!aLocal) {
    return gp_Trsf();
  }
  const gp_Trsf aRelative = ToTrsf (As<IFCSchema_IfcAxis2Placement3D> (aLocal->RelativePlacement.Entity()));
  // The parent's transformation stands on the left, so a point is first taken into the parent's
  // axes and from there outwards. Swapping the factors would turn the child's offset wrongly under
  // a rotated parent.
  return aLocal->PlacementRelTo ? World (*aLocal->PlacementRelTo) * aRelative : aRelative;
}

// An affine map is fixed by the images of the origin and the three unit points, so agreement at
// these four covers both the rotation and the translation.
void ExpectSamePlacement (const gp_Trsf& theActual, const gp_Trsf& theExpected)
{
  for (const gp_Pnt& aPoint : {gp_Pnt (0., 0., 0.), gp_Pnt (1., 0., 0.), gp_Pnt (0., 1., 0.), gp_Pnt (0., 0., 1.)}) {
    EXPECT_LT (aPoint.Transformed (theActual).Distance (aPoint.Transformed (theExpected)), 1e-9)
      << aPoint.X() << " " << aPoint.Y() << " " << aPoint.Z();
  }
}

// Collects the representations by address, so two products give equal sets only if they share the
// very same entities, not merely equal geometry. The addresses are comparable within one read file
// only.
std::set<const void*> MappedRepresentations (const IFCSchema_IfcProductHandle& theProduct)
{
  std::set<const void*> aResult;
  if (!theProduct->Representation) {
    return aResult;
  }
  for (const auto& aShape : (*theProduct->Representation)->Representations) {
    for (const auto& anItem : aShape->Items) {
      if (const auto aMapped = As<IFCSchema_IfcMappedItem> (anItem)) {
        aResult.insert (aMapped->MappingSource->MappedRepresentation.get());
      }
    }
  }
  return aResult;
}

//! The property-set names of theObject.
std::set<std::string> SetsOf (const ReadBack& theFile, const P21Schema_BaseEntity* theObject)
{
  // The link is stored on the relation and not on the object, so every relation is searched for
  // theObject by address. Unnamed sets are passed over.
  std::set<std::string> aNames;
  for (const auto& aRelation : theFile.All<IFCSchema_IfcRelDefinesByProperties>()) {
    for (const auto& anObject : aRelation->RelatedObjects) {
      const auto aSet = As<IFCSchema_IfcPropertySet> (aRelation->RelatingPropertyDefinition.Entity());
      if (anObject.get() == theObject && aSet && aSet->Name) {
        aNames.insert (aSet->Name->c_str());
      }
    }
  }
  return aNames;
}

//! A holds instance "left" of P at (1000, 0, 0) and an unnamed instance i of B, turned a
//! quarter about Z, at (0, 5000, 0); B holds instance j of P at (0, 0, 1000), turned 30
//! degrees about X. Each instance carries a table named after it.
struct Fixture
{
  ModelData_Model Model;
  gp_Trsf Left, I, J;

  Fixture()
  {
    // The same part goes into both assemblies, which is what makes it one distinct part with two
    // occurrences.
    const ModelData_Part aP = BoxPart ("P");
    ModelData_Assembly aB (Base_UTF16String ("B"));
    J = Placed (gp::OX(), M_PI / 6., gp_Vec (0., 0., 1000.));
    aB.AddInstance (aP, J, Base_UTF16String ("j")).AddProperties (Table ("j props"));
    ModelData_Assembly anA (Base_UTF16String ("A"));
    // A turn by 0 is the identity, which leaves a pure move along X.
    Left = Placed (gp::OZ(), 0., gp_Vec (1000., 0., 0.));
    anA.AddInstance (aP, Left, Base_UTF16String ("left")).AddProperties (Table ("left props"));
    I = Placed (gp::OZ(), M_PI / 2., gp_Vec (0., 5000., 0.));
    anA.AddInstance (aB, I, Base_UTF16String()).AddProperties (Table ("i props"));
    Model.AddRoot (anA);
  }
};

// The parameter is the version number, used for both the conversion and the writing.
class IFCModelWG_ProductStructureWalk : public testing::TestWithParam<int>
{
};

}

TEST_P (IFCModelWG_ProductStructureWalk, TwoOccurrencesOfOnePartPlacedThroughTheChain)
{
  MIROL_REQUIRE_SHARED();
  const Fixture aFixture;
  Base_ProgressStatus aStatus;
  IFCModelWG_ProductStructureWalker::Counts aCounts;
  const std::shared_ptr<IFCWG_ModelBuilder> aBuilder = IFCModelWG_ProductStructureWalker::Convert (
    aFixture.Model, Parameters (GetParam()), aStatus, std::make_shared<Base_RWInfo>(), &aCounts);
  ASSERT_TRUE (aBuilder);
  // P is placed twice but counts as one part, while each placement gets its own proxy. The element
  // assemblies are A and B; the relations stand for "left", i and j, the root A having none.
  EXPECT_EQ (aCounts.Parts, 1u);
  EXPECT_EQ (aCounts.Proxies, 2u);
  EXPECT_EQ (aCounts.ElementAssemblies, 2u);
  EXPECT_EQ (aCounts.InstanceRelations, 3u);

  const ReadBack aFile = WriteAndRead (*aBuilder, GetParam(), "walk_" + std::to_string (GetParam()) + ".ifc");
  const auto aProxies = aFile.All<IFCSchema_IfcBuildingElementProxy>();
  const auto anAssemblies = aFile.All<IFCSchema_IfcElementAssembly>();
  ASSERT_EQ (aProxies.size(), 2u);
  ASSERT_EQ (anAssemblies.size(), 2u);
  std::map<std::string, IFCSchema_IfcElementAssemblyHandle> aByName;
  for (const auto& anAssembly : anAssemblies) {
    ASSERT_TRUE (anAssembly->Name);
    aByName[anAssembly->Name->c_str()] = anAssembly;
    ASSERT_TRUE (anAssembly->PredefinedType);
    EXPECT_EQ (*anAssembly->PredefinedType, IFCSchema_IfcElementAssemblyTypeEnum::NOTDEFINED);
  }
  // Both names are confirmed before the lookups below, because operator[] would quietly insert a
  // null handle for a missing one.
  ASSERT_EQ (aByName.count ("A") + aByName.count ("B"), 2u);
  const auto& anA = aByName["A"];
  const auto& aB = aByName["B"];

  // One set of P's representations behind both proxies.
  const std::set<const void*> aShared = MappedRepresentations (aProxies[0]);
  // Two empty sets would also compare equal, so the sharing check that follows means something
  // only if this one is not empty.
  EXPECT_FALSE (aShared.empty());
  EXPECT_EQ (MappedRepresentations (aProxies[1]), aShared);
  EXPECT_EQ (aFile.All<IFCSchema_IfcShapeRepresentation>().size(), aShared.size() + 2); // + one "Body" per proxy

  // The relations: A contained in the building; "left" and "" aggregate into A, "j" into B.
  const auto aContainments = aFile.All<IFCSchema_IfcRelContainedInSpatialStructure>();
  ASSERT_EQ (aContainments.size(), 1u);
  ASSERT_EQ (aContainments.front()->RelatedElements.size(), 1u);
  EXPECT_EQ (aContainments.front()->RelatedElements.front(), anA);
  std::map<std::string, IFCSchema_IfcRelAggregatesHandle> aRelations;
  for (const auto& aRelation : aFile.All<IFCSchema_IfcRelAggregates>()) {
    // Aggregations without a Name are left out, so the three expected here are those of the
    // instances. The unnamed instance i must still be written with a Name, though an empty one.
    if (aRelation->Name) {
      aRelations[aRelation->Name->c_str()] = aRelation;
    }
  }
  ASSERT_EQ (aRelations.size(), 3u);
  EXPECT_EQ (aRelations["left"]->RelatingObject, anA);
  EXPECT_EQ (aRelations[""]->RelatingObject, anA);
  EXPECT_EQ (aRelations["j"]->RelatingObject, aB);
  ASSERT_EQ (aRelations[""]->RelatedObjects.size(), 1u);
  EXPECT_EQ (aRelations[""]->RelatedObjects.front(), aB);
  ASSERT_EQ (aRelations["left"]->RelatedObjects.size(), 1u);
  ASSERT_EQ (aRelations["j"]->RelatedObjects.size(), 1u);
  const auto aLeft = As<IFCSchema_IfcBuildingElementProxy> (aRelations["left"]->RelatedObjects.front());
  const auto aJ = As<IFCSchema_IfcBuildingElementProxy> (aRelations["j"]->RelatedObjects.front());
  ASSERT_TRUE (aLeft && aJ);
  // The proxy is named after the part; the instance's name "left" goes to the relation.
  EXPECT_EQ (*aLeft->Name, "P");

  // The placement chain: P's copies at A·left and A·i·j.
  ExpectSamePlacement (World (*anA->ObjectPlacement), gp_Trsf());
  ExpectSamePlacement (World (*aLeft->ObjectPlacement), aFixture.Left);
  ExpectSamePlacement (World (*aB->ObjectPlacement), aFixture.I);
  // The origin of J, (0, 0, 1000), is unchanged by the quarter turn about Z and then moved by I,
  // so this copy sits at (0, 5000, 1000).
  ExpectSamePlacement (World (*aJ->ObjectPlacement), aFixture.I * aFixture.J);

  // Each instance's properties on what it places.
  EXPECT_EQ (SetsOf (aFile, aLeft.get()), std::set<std::string> {"left props"});
  EXPECT_EQ (SetsOf (aFile, aJ.get()), std::set<std::string> {"j props"});
  EXPECT_EQ (SetsOf (aFile, aB.get()), std::set<std::string> {"i props"});
  // A is a root and no instance places it, so no table may reach it, not even those of the
  // instances it holds.
  EXPECT_TRUE (SetsOf (aFile, anA.get()).empty());
}

INSTANTIATE_TEST_SUITE_P (BothVersions, IFCModelWG_ProductStructureWalk, testing::Values (0, 1));

TEST (IFCModelWG_ProductStructureWalker, RootPartAndEmptyModel)
{
  MIROL_REQUIRE_SHARED();
  // A part as a root is contained in the building, placed at the origin.
  ModelData_Model aModel;
  aModel.AddRoot (BoxPart ("Root part"));
  Base_ProgressStatus aStatus;
  // The conversion is also run without an info object and without counts here.
  const auto aBuilder = IFCModelWG_ProductStructureWalker::Convert (aModel, Parameters (1), aStatus, nullptr);
  ASSERT_TRUE (aBuilder);
  const ReadBack aFile = WriteAndRead (*aBuilder, 1, "walk_root_part.ifc");
  const auto aContainments = aFile.All<IFCSchema_IfcRelContainedInSpatialStructure>();
  ASSERT_EQ (aContainments.size(), 1u);
  ASSERT_EQ (aContainments.front()->RelatedElements.size(), 1u);
  const auto aProxy = As<IFCSchema_IfcBuildingElementProxy> (aContainments.front()->RelatedElements.front());
  ASSERT_TRUE (aProxy);
  // With no parent placement, the proxy's own placement is already its world placement.
  EXPECT_FALSE (As<IFCSchema_IfcLocalPlacement> (*aProxy->ObjectPlacement)->PlacementRelTo);

  // Nothing to convert: a valid file with the project and the building.
  const auto anEmpty = IFCModelWG_ProductStructureWalker::Convert (ModelData_Model(), Parameters (0), aStatus, nullptr);
  ASSERT_TRUE (anEmpty);
  const ReadBack anEmptyFile = WriteAndRead (*anEmpty, 0, "walk_empty.ifc");
  EXPECT_EQ (anEmptyFile.All<IFCSchema_IfcProject>().size(), 1u);
  EXPECT_EQ (anEmptyFile.All<IFCSchema_IfcBuilding>().size(), 1u);

  // A cancelled status: no builder.
  Base_ProgressStatus aCancelled;
  aCancelled.Cancel();
  // aModel has a root and converted above, and even an empty model yields a builder, so the null
  // result can only come from the cancelled status.
  EXPECT_FALSE (IFCModelWG_ProductStructureWalker::Convert (aModel, Parameters (1), aCancelled, nullptr));
}

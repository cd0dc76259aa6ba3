// The distinct parts of a BIM model converted once (in parallel or not), and the mapped
// representations through which elements and type objects refer to them.

#include "IFCBIMW_TestTools.hxx"
#include <Base_SharedTestData.hxx>

#include <IFCBIMW_ConverterContext.hxx>
#include <IFCBIMW_MappedRepresentation.hxx>
#include <IFCBIMW_PartCollector.hxx>
#include <IFCModelWG_PartLoop.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <Base_RWInfo.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_PolyPointSet.hxx>

#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace ifcbimwtest {

namespace {

//! A part of a unit cube, or of a cube of edge theSize.
ModelData_Part BoxPart (const char* theName, double theSize = 1.)
{
  return ifcbimwtest::MakeBoxPart (theName, theSize);
}

// Each call makes a new model around the given root. Sharing between walls thus comes from the
// part itself, not from a common model.
ModelData_Model ModelOf (const ModelData_SceneGraphElement& theRoot)
{
  ModelData_Model aModel;
  aModel.AddRoot (theRoot);
  return aModel;
}

ModelData_BIMWall WallOf (const char* theName, const ModelData_Model& theGeometry)
{
  ModelData_BIMWall aWall = Named<ModelData_BIMWall> (theName);
  aWall.SetGeometry (theGeometry);
  return aWall;
}

// The axis passes through the origin and the angle is in radians. A move is added by multiplying a
// translation from the left.
gp_Trsf Rotation (const gp_Dir& theAxis, double theAngle)
{
  gp_Trsf aTrsf;
  aTrsf.SetRotation (gp_Ax1 (gp_Pnt(), theAxis), theAngle);
  return aTrsf;
}

gp_Trsf Translation (double theX, double theY, double theZ)
{
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (theX, theY, theZ));
  return aTrsf;
}

//! A context whose parts have the given representations (the part loop's result).
struct MappedContext
{
  // Fills in just the parameters and the model context, so that the mapping functions can be
  // called without a writer. The unit decides how placements are scaled: in metres an offset of
  // 1000 becomes 1.
  MappedContext (int theUnit = Base_LU_Millimeter)
  {
    auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
    aParameters->LengthUnit() = static_cast<Base_LengthUnit> (theUnit);
    Context.myParameters = aParameters;
    Context.myContext = CreateModelContext();
  }
  // Registers theCount new, empty representations for the part and returns them, so a test can
  // check by handle which one a map refers to. A count of 0 makes an entry with an empty list,
  // which is a different case from a part without entry.
  std::vector<IFCSchema_IfcRepresentationHandle> Give (const ModelData_Part& thePart, std::size_t theCount)
  {
    std::vector<IFCSchema_IfcRepresentationHandle> aList;
    for (std::size_t i = 0; i < theCount; ++i) {
      aList.push_back (MakeEntity<IFCSchema_IfcShapeRepresentation>());
    }
    Context.myRepresentationsByPart.insert ({thePart, aList});
    return aList;
  }
  IFCBIMW_ConverterContext Context;
};

// Returns nothing for an empty shape and for one that doesn't have exactly one representation;
// callers therefore check the number of items before they index. The identifier and type of the
// representation are checked on the way.
std::vector<IFCSchema_IfcMappedItemHandle> MappedItemsOf (const IFCSchema_IfcProductDefinitionShapeHandle& theShape)
{
  std::vector<IFCSchema_IfcMappedItemHandle> aResult;
  if (!theShape || theShape->Representations.size() != 1) {
    return aResult;
  }
  const auto* aRepresentation = dynamic_cast<const IFCSchema_IfcShapeRepresentation*> (theShape->Representations[0].get());
  EXPECT_TRUE (aRepresentation && aRepresentation->RepresentationIdentifier
               && *aRepresentation->RepresentationIdentifier == "Body" && aRepresentation->RepresentationType
               && *aRepresentation->RepresentationType == "MappedRepresentation");
  for (const auto& anItem : aRepresentation->Items) {
    // An item of another class becomes an empty handle instead of being skipped, so the count and
    // order of the items stay true.
    aResult.emplace_back (dynamic_cast<IFCSchema_IfcMappedItem*> (anItem.get()));
  }
  return aResult;
}

// One overload for optional directions and one for plain handles, as the schema classes use both.
// A missing direction gives an empty list, which ExpectNear then reports as a wrong size instead
// of a null access.
std::vector<double> Ratios (const boost::optional<IFCSchema_IfcDirectionHandle>& theDirection)
{
  if (!theDirection || !*theDirection) {
    return {};
  }
  return {(*theDirection)->DirectionRatios.begin(), (*theDirection)->DirectionRatios.end()};
}

std::vector<double> Ratios (const IFCSchema_IfcDirectionHandle& theDirection)
{
  return theDirection ? std::vector<double> (theDirection->DirectionRatios.begin(), theDirection->DirectionRatios.end())
                      : std::vector<double> {};
}

// A point that is missing or not cartesian gives an empty list, and the size check in ExpectNear
// fails on it.
std::vector<double> CoordinatesOf (const IFCSchema_IfcPointHandle& thePoint)
{
  const auto* aPoint = dynamic_cast<const IFCSchema_IfcCartesianPoint*> (thePoint.get());
  return aPoint ? std::vector<double> (aPoint->Coordinates.begin(), aPoint->Coordinates.end()) : std::vector<double> {};
}

// The fatal size check guards the indexing, but it leaves only this helper: the calling test runs
// on after a mismatch.
void ExpectNear (const std::vector<double>& theActual, const std::vector<double>& theExpected)
{
  ASSERT_EQ (theActual.size(), theExpected.size());
  for (std::size_t i = 0; i < theActual.size(); ++i) {
    EXPECT_NEAR (theActual[i], theExpected[i], 1e-9) << i;
  }
}

//! A B-rep whose bodies cannot be provided.
class ThrowingProvider : public ModelData_BRepRepresentation::Provider
{
public:
  // The text is looked for again in the reported error, so change it in both places.
  void Feed (ModelData_BRepRepresentation&) const override { throw std::runtime_error ("no bodies today"); }
};

// A file that can't be opened gives an empty text, so callers need a check of their own that
// something was written.
std::string Slurp (const std::string& thePath)
{
  std::ifstream aFile (thePath);
  std::stringstream aText;
  aText << aFile.rdbuf();
  return aText.str();
}

}

TEST (IFCBIMW_Parts, CollectionListsEachPartOnceInFirstMetOrder)
{
  const ModelData_Part aShared = BoxPart ("shared");
  const ModelData_Part aTwice = BoxPart ("twice");
  // The assembly holds "twice" two times and "shared" once, and "shared" has already been met
  // through wall "a". The expected list is therefore shared, twice; the wall without geometry adds
  // nothing.
  ModelData_Assembly anAssembly;
  anAssembly.AddInstance (aTwice, ModelData_Transformation (Translation (1., 0., 0.)), Base_UTF16String());
  anAssembly.AddInstance (aTwice, ModelData_Transformation (Translation (2., 0., 0.)), Base_UTF16String());
  anAssembly.AddInstance (aShared, Base_UTF16String());
  const ModelData_BIMModel aModel = InStorey ({WallOf ("a", ModelOf (aShared)), WallOf ("b", ModelOf (anAssembly)),
                                               WallOf ("c", ModelOf (aShared)), Named<ModelData_BIMWall> ("empty")});
  const std::vector<ModelData_Part> aParts = CollectParts (aModel);
  ASSERT_EQ (aParts.size(), 2u);
  EXPECT_EQ (aParts[0], aShared);
  EXPECT_EQ (aParts[1], aTwice);
  // The walk of one element still sees both occurrences.
  EXPECT_EQ (CollectPartItems (ModelOf (anAssembly)).size(), 3u);
}

// Five walls use one part, a sixth has its own and a seventh has none. This gives six shapes and
// six mapped items, but just two converted bodies.
TEST (IFCBIMW_PartsParallel, SharedPartIsWrittenOnceAndEveryElementMapsIt)
{
  MIROL_REQUIRE_SHARED();
  const ModelData_Part aShared = BoxPart ("shared");
  std::vector<ModelData_BIMBaseObject> aWalls;
  for (int i = 0; i < 5; ++i) {
    aWalls.push_back (WallOf (("w" + std::to_string (i)).c_str(), ModelOf (aShared)));
  }
  aWalls.push_back (WallOf ("own", ModelOf (BoxPart ("own", 2.))));
  aWalls.push_back (Named<ModelData_BIMWall> ("no geometry"));
  const ModelData_BIMModel aModel = InStorey (aWalls);
  for (const int aVersion : {0, 1}) {
    SCOPED_TRACE (aVersion);
    const ReadBack aFile = Export (aModel, aVersion, "parts_shared_" + std::to_string (aVersion) + ".ifc");
    ExpectValid (aFile.Path);
    int aWithShape = 0;
    for (const auto& aWall : aFile.All<IFCSchema_IfcWall>()) {
      aWithShape += aWall->Representation ? 1 : 0;
    }
    EXPECT_EQ (aWithShape, 6);
    EXPECT_EQ (aFile.All<IFCSchema_IfcMappedItem>().size(), 6u);
    // The maps are not shared, even where the representation is: each of the six occurrences has a
    // map of its own.
    EXPECT_EQ (aFile.All<IFCSchema_IfcRepresentationMap>().size(), 6u);
    if (aVersion == 0) {
      // Two meshes: the shared box once, the other box once.
      EXPECT_EQ (aFile.All<IFCSchema_IfcFacetedBrep>().size(), 2u);
      // Each box is meshed into 12 triangles, two for each of its six sides, and two boxes make 24
      // faces. Without sharing there would be 72 for the six walls.
      EXPECT_EQ (aFile.All<IFCSchema_IfcFace>().size(), 24u);
    }
  }
}

TEST (IFCBIMW_PartsParallel, SerialAndParallelWritesGiveTheSameFile)
{
  std::vector<ModelData_BIMBaseObject> aWalls;
  for (int i = 0; i < 12; ++i) {
    // All parts have the same name but a different size, so a result stored for the wrong part
    // would change the text. Twelve parts also give the parallel loop something to share out.
    aWalls.push_back (WallOf (("w" + std::to_string (i)).c_str(), ModelOf (BoxPart ("p", 1. + i))));
  }
  const ModelData_BIMModel aModel = InStorey (aWalls);
  std::vector<std::string> aTexts;
  for (const bool aParallel : {false, true}) {
    IFC_Writer aWriter;
    aWriter.Parameters().NoTimestamp() = true;
    aWriter.Parameters().SetParallelProcessing (aParallel);
    ASSERT_TRUE (aWriter.Transfer (aModel));
    // Both passes write to the same path, so the header can't differ by file name. The text has to
    // be read before the next pass overwrites the file.
    const std::string aPath = TestPath ("parts_switch.ifc");
    ASSERT_TRUE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));
    // GlobalIds are random: blank them.
    aTexts.push_back (std::regex_replace (Slurp (aPath), std::regex ("'[0-9A-Za-z_$]{22}'"), "'id'"));
  }
  EXPECT_EQ (aTexts[0], aTexts[1]);
  // Two files without any geometry would be equal as well; this makes sure that bodies were
  // written.
  EXPECT_NE (aTexts[0].find ("IFCFACETEDBREP"), std::string::npos);
}

TEST (IFCBIMW_PartsParallel, ThrowingPartIsReportedAndTheOthersConvert)
{
  MIROL_REQUIRE_SHARED();
  for (const bool aParallel : {false, true}) {
    // A provider that threw has run: each write gets a fresh broken part.
    ModelData_Part aBroken {Base_UTF16String ("broken")};
    ModelData_BRepRepresentation aBRep;
    aBRep.AddProvider (std::make_shared<ThrowingProvider>());
    aBroken.AddRepresentation (aBRep);
    const ModelData_BIMModel aModel = InStorey ({WallOf ("a", ModelOf (BoxPart ("good"))),
                                                 WallOf ("b", ModelOf (aBroken)), WallOf ("c", ModelOf (BoxPart ("good too")))});
    IFC_Writer aWriter;
    aWriter.Parameters().SetParallelProcessing (aParallel);
    // A part that fails doesn't fail the transfer: it is reported as an import error and the rest
    // goes on.
    ASSERT_TRUE (aWriter.Transfer (aModel));
    int aFound = 0;
    for (const Base_ImportError& anError : aWriter.ImportErrors()) {
      // The error is made of three texts: the message, the name of the part and the text of the
      // exception.
      if (anError.Text (0) == Base_UTF16String ("Failed to convert part")) {
        ++aFound;
        EXPECT_EQ (anError.Text (1), Base_UTF16String ("broken"));
        EXPECT_EQ (anError.Text (2), Base_UTF16String ("no bodies today"));
      }
    }
    // Exactly one report for one broken part, whether the loop ran in parallel or not.
    EXPECT_EQ (aFound, 1);
    const std::string aPath = TestPath ("parts_throwing.ifc");
    ASSERT_TRUE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));
    const ReadBack aFile = ReadFile (aPath);
    ExpectValid (aPath);
    EXPECT_EQ (aFile.All<IFCSchema_IfcFacetedBrep>().size(), 2u);
    EXPECT_EQ (aFile.All<IFCSchema_IfcMappedItem>().size(), 2u); // the broken part has no shape
  }
}

TEST (IFCBIMW_PartsParallel, CancellationBeforeTheLoopConvertsNothing)
{
  const std::vector<ModelData_Part> aParts {BoxPart ("a"), BoxPart ("b")};
  MappedContext aMapped;
  Base_ProgressStatus aStatus;
  // Cancelled before the loop starts, so the outcome doesn't depend on timing.
  aStatus.Cancel();
  ConvertCollectedParts (aStatus, aParts, aMapped.Context, std::make_shared<Base_RWInfo>());
  EXPECT_EQ (aMapped.Context.myRepresentationsByPart.size(), 0u);
  // The entries for both parts exist although neither was converted, whereas no representations
  // are recorded. Code that reads these entries can't take their presence as a sign of a finished
  // conversion.
  EXPECT_EQ (aMapped.Context.myPartEntities.size(), 2u);

  IFC_Writer aWriter;
  aWriter.ProgressStatus().Cancel();
  // Through the writer, the same cancellation has to show as a failed transfer.
  EXPECT_FALSE (aWriter.Transfer (InStorey ({WallOf ("a", ModelOf (aParts[0]))})));
}

TEST (IFCBIMW_Parts, MappedShapesOfPartOccurrences)
{
  MappedContext aMapped;
  const ModelData_Part aSingle = BoxPart ("single");
  const ModelData_Part aDouble = BoxPart ("double");
  const ModelData_Part aNone = BoxPart ("none");
  const auto aSingleList = aMapped.Give (aSingle, 1);
  const auto aDoubleList = aMapped.Give (aDouble, 2);
  aMapped.Give (aNone, 0);

  // One part without instances: default origin, identity target.
  auto anItems = MappedItemsOf (CreateMappedShape (aMapped.Context, ModelOf (aSingle)));
  ASSERT_EQ (anItems.size(), 1u);
  // Compared by handle: an occurrence without a placement uses the common default placement and
  // the common identity operator instead of entities of its own.
  EXPECT_EQ (anItems[0]->MappingSource->MappingOrigin.IfcAxis2Placement3D(), DefaultAxis2Placement3D());
  EXPECT_EQ (anItems[0]->MappingSource->MappedRepresentation, aSingleList[0]);
  EXPECT_EQ (anItems[0]->MappingTarget, IdentityTransformationOperator());

  // One part placed twice: two maps and placements, one representation.
  ModelData_Assembly aTwice;
  aTwice.AddInstance (aSingle, ModelData_Transformation (Translation (1., 0., 0.)), Base_UTF16String());
  aTwice.AddInstance (aSingle, ModelData_Transformation (Translation (0., 2., 0.)), Base_UTF16String());
  anItems = MappedItemsOf (CreateMappedShape (aMapped.Context, ModelOf (aTwice)));
  ASSERT_EQ (anItems.size(), 2u);
  // The placement sits in the map's origin, so two placements need two maps. What they share is
  // the representation, checked below.
  EXPECT_NE (anItems[0]->MappingSource, anItems[1]->MappingSource);
  const auto aFirst = anItems[0]->MappingSource->MappingOrigin.IfcAxis2Placement3D();
  const auto aSecond = anItems[1]->MappingSource->MappingOrigin.IfcAxis2Placement3D();
  ASSERT_TRUE (aFirst && aSecond);
  EXPECT_NE (aFirst, aSecond);
  ExpectNear (CoordinatesOf (aFirst->Location), {1., 0., 0.});
  ExpectNear (CoordinatesOf (aSecond->Location), {0., 2., 0.});
  EXPECT_EQ (anItems[0]->MappingSource->MappedRepresentation, anItems[1]->MappingSource->MappedRepresentation);

  // Two representations: two mapped items per occurrence, in order.
  anItems = MappedItemsOf (CreateMappedShape (aMapped.Context, ModelOf (aDouble)));
  ASSERT_EQ (anItems.size(), 2u);
  EXPECT_EQ (anItems[0]->MappingSource->MappedRepresentation, aDoubleList[0]);
  EXPECT_EQ (anItems[1]->MappingSource->MappedRepresentation, aDoubleList[1]);

  // Parts without representations, or without entry, or no parts at all: no shape.
  EXPECT_FALSE (CreateMappedShape (aMapped.Context, ModelOf (aNone)));
  // This part was never registered with the context, unlike aNone, whose list is empty. Both must
  // end without a shape, not with an empty one.
  EXPECT_FALSE (CreateMappedShape (aMapped.Context, ModelOf (BoxPart ("unknown"))));
  EXPECT_FALSE (CreateMappedShape (aMapped.Context, ModelData_Model()));

  // A type object's maps have the default origin whatever the placement.
  const auto aMaps = CreateRepresentationMaps (aMapped.Context, ModelOf (aTwice));
  // Two occurrences still give two maps, even though their origins are now the same.
  ASSERT_EQ (aMaps.size(), 2u);
  for (const auto& aMap : aMaps) {
    EXPECT_EQ (aMap->MappingOrigin.IfcAxis2Placement3D(), DefaultAxis2Placement3D());
  }
  EXPECT_TRUE (CreateRepresentationMaps (aMapped.Context, ModelOf (aNone)).empty());
}

TEST (IFCBIMW_Parts, NestedInstancesApplyTheInnermostFirst)
{
  // I1: a quarter turn about Z, then a move by (1000, 0, 0); I2: 30 degrees about X, then
  // a move by (0, 2000, 0). P goes to I1 (I2 (p)).
  MappedContext aMapped;
  const ModelData_Part aPart = BoxPart ("p");
  aMapped.Give (aPart, 1);
  ModelData_Assembly anInner;
  // In a product of transformations the right factor acts first, so the part is turned before it
  // is moved. Swapping the factors would turn the move as well.
  anInner.AddInstance (aPart, ModelData_Transformation (Translation (0., 2000., 0.) * Rotation (gp::DX(), M_PI / 6.)),
                       Base_UTF16String ("I2"));
  ModelData_Assembly anOuter;
  anOuter.AddInstance (anInner, ModelData_Transformation (Translation (1000., 0., 0.) * Rotation (gp::DZ(), M_PI / 2.)),
                       Base_UTF16String ("I1"));
  const auto anItems = MappedItemsOf (CreateMappedShape (aMapped.Context, ModelOf (anOuter)));
  ASSERT_EQ (anItems.size(), 1u);
  const auto anOrigin = anItems[0]->MappingSource->MappingOrigin.IfcAxis2Placement3D();
  ASSERT_TRUE (anOrigin);
  // Traced for the origin: the inner instance moves it to (0, 2000, 0), the quarter turn takes
  // that to (-2000, 0, 0) and the outer move to (-1000, 0, 0). Applied in the wrong order, the
  // result would be (1000, 2000, 0).
  ExpectNear (CoordinatesOf (anOrigin->Location), {-1000., 0., 0.});
  // The Z axis becomes (0, -0.5, 0.866) after 30 degrees about X, and the quarter turn about Z
  // makes it (0.5, 0, 0.866). The X axis is left alone by the first turn and ends as (0, 1, 0).
  ExpectNear (Ratios (anOrigin->Axis), {0.5, 0., std::sqrt (3.) / 2.});
  ExpectNear (Ratios (anOrigin->RefDirection), {0., 1., 0.});
  EXPECT_EQ (anItems[0]->MappingTarget, IdentityTransformationOperator());
}

// An axis placement is right-handed and has no scale, so it can't express these occurrences. The
// map then keeps the default origin and the whole transformation moves into the mapping target.
TEST (IFCBIMW_Parts, ScaledAndMirroredOccurrencesGetAnOperatorOfTheirOwn)
{
  MappedContext aMapped (Base_LU_Meter);
  const ModelData_Part aPart = BoxPart ("p");
  aMapped.Give (aPart, 1);

  gp_Trsf aScale;
  aScale.SetScale (gp_Pnt(), 2.);
  gp_Trsf aMirror;
  aMirror.SetMirror (gp_Ax2 (gp_Pnt(), gp::DX())); // x -> -x
  struct Case
  {
    const char* Name;
    gp_Trsf Trsf;
    double Scale;
    // The expected axes have unit length; the scale is held apart from them. A mirror shows as a
    // reversed first axis with scale 1, not as a negative scale.
    std::vector<double> Axis1, Axis2, Axis3;
  };
  const Case aCases[] {
    {"scaled by 2, moved", Translation (1000., 2000., 3000.) * aScale, 2., {1., 0., 0.}, {0., 1., 0.}, {0., 0., 1.}},
    {"mirrored, moved", Translation (1000., 2000., 3000.) * aMirror, 1., {-1., 0., 0.}, {0., 1., 0.}, {0., 0., 1.}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    ModelData_Assembly anAssembly;
    anAssembly.AddInstance (aPart, ModelData_Transformation (aCase.Trsf), Base_UTF16String());
    const auto anItems = MappedItemsOf (CreateMappedShape (aMapped.Context, ModelOf (anAssembly)));
    ASSERT_EQ (anItems.size(), 1u);
    EXPECT_EQ (anItems[0]->MappingSource->MappingOrigin.IfcAxis2Placement3D(), DefaultAxis2Placement3D());
    const auto* anOperator = dynamic_cast<const IFCSchema_IfcCartesianTransformationOperator3D*> (anItems[0]->MappingTarget.get());
    ASSERT_TRUE (anOperator);
    EXPECT_NE (anItems[0]->MappingTarget, IdentityTransformationOperator());
    ASSERT_TRUE (anOperator->Scale);
    EXPECT_NEAR (*anOperator->Scale, aCase.Scale, 1e-12);
    ExpectNear (Ratios (anOperator->Axis1), aCase.Axis1);
    ExpectNear (Ratios (anOperator->Axis2), aCase.Axis2);
    ExpectNear (Ratios (anOperator->Axis3), aCase.Axis3);
    // The move is applied after the scale, so it is not doubled: (1000, 2000, 3000) in millimetres
    // becomes (1, 2, 3) in metres in both cases.
    ExpectNear (CoordinatesOf (anOperator->LocalOrigin), {1., 2., 3.});
  }
}

}

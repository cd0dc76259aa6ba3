// Parts as IFC representations: triangle, polyline and point sets; the choice between the
// mesh and the B-rep road; styles; cancellation. Suites ending in "Parallel" run loops.

#include <IFCModelWG_PartConverter.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCModelWG_PolyConverter.hxx>

#include <Base_RWInfo.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFC_WriterParametersImpl.hxx>
#include <IFC_WriterParameters.hxx>

#include <ModelData_Color.hxx>
#include <ModelData_IndexedTriangleSet.hxx>
#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyPointSet.hxx>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// theVersion is cast to the VersionType enumeration; the tests use 0 for IFC2X3 and 1 for IFC4.
// Each call makes an info object of its own, so the errors that a test counts come from its own
// conversion. Keep the returned pointer when the style map or the errors have to be read
// afterwards.
std::shared_ptr<IFCModelWG_PartConverterContext> MakeContext (int theVersion = 0, bool theParallel = true,
                                                              Base_LengthUnit theUnit = Base_LU_Millimeter,
                                                              bool theBRep = true)
{
  auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
  aParameters->Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  aParameters->SetParallelProcessing (theParallel);
  aParameters->SetWriteBRep (theBRep);
  aParameters->LengthUnit() = theUnit;
  return std::make_shared<IFCModelWG_PartConverterContext> (MakeEntity<IFCSchema_IfcGeometricRepresentationContext>(),
                                                            Base_UTF16String ("Part"), aParameters,
                                                            std::make_shared<Base_RWInfo>());
}

using Triangles = std::vector<ModelData_IndexedTriangleSet::Triangle>;

//! The faces of a faceted B-rep or a surface model, and which of the two it is.
std::vector<IFCSchema_IfcFaceHandle> FacesOf (const IFCSchema_IfcRepresentationItemHandle& theItem, std::string& theKind)
{
  // A faceted B-rep has one outer shell, which stands for a watertight body, so its type alone
  // settles the kind.
  if (const auto* aBrep = dynamic_cast<const IFCSchema_IfcFacetedBrep*> (theItem.get())) {
    theKind = "closed";
    return {aBrep->Outer->CfsFaces.begin(), aBrep->Outer->CfsFaces.end()};
  }
  if (const auto* aModel = dynamic_cast<const IFCSchema_IfcShellBasedSurfaceModel*> (theItem.get())) {
    // The kind is "open" for exactly one boundary that holds an open shell. Another number of
    // boundaries or another shell type gives "?", which matches none of the kinds that the tests
    // expect.
    theKind = aModel->SbsmBoundary.size() == 1 && aModel->SbsmBoundary[0].IfcOpenShell() ? "open" : "?";
    const auto& aShell = aModel->SbsmBoundary[0].IfcOpenShell();
    return aShell ? std::vector<IFCSchema_IfcFaceHandle> {aShell->CfsFaces.begin(), aShell->CfsFaces.end()}
                  : std::vector<IFCSchema_IfcFaceHandle> {};
  }
  // A null item and an item of an unexpected type both have no faces to give. The different kinds
  // keep them apart, so a test that expects "none" fails on a wrong entity instead of taking it
  // for an empty result.
  theKind = theItem ? "?" : "none";
  return {};
}

//! The corner points of a triangle face (one outer bound, a poly loop of three points).
std::vector<const IFCSchema_IfcCartesianPoint*> CornersOf (const IFCSchema_IfcFaceHandle& theFace)
{
  // The pointers do not own the points: the item they were taken from must outlive the result. A
  // face that breaks the expected pattern gives an empty list, which callers see as a corner count
  // other than 3.
  std::vector<const IFCSchema_IfcCartesianPoint*> aCorners;
  if (theFace->Bounds.size() != 1) {
    return aCorners;
  }
  const auto* aBound = dynamic_cast<const IFCSchema_IfcFaceOuterBound*> (theFace->Bounds[0].get());
  const auto* aLoop = aBound ? dynamic_cast<const IFCSchema_IfcPolyLoop*> (aBound->Bound.get()) : nullptr;
  // A bound with a false orientation is to be read backwards, so its points would not be in the
  // face's own order. It is refused like a missing loop.
  if (!aLoop || !aBound->Orientation) {
    return aCorners;
  }
  for (const auto& aPoint : aLoop->Polygon) {
    aCorners.push_back (aPoint.get());
  }
  return aCorners;
}

//! A description of a triangle item that two equal conversions share: the kind, and per
//! face its corners as indices of distinct points (in order of first use) with their
//! coordinates.
std::string Describe (const IFCSchema_IfcRepresentationItemHandle& theItem)
{
  std::string aKind;
  const auto aFaces = FacesOf (theItem, aKind);
  std::string aText = aKind + ":";
  std::map<const IFCSchema_IfcCartesianPoint*, std::size_t> anIndex;
  for (const auto& aFace : aFaces) {
    for (const auto* aPoint : CornersOf (aFace)) {
      // The size is evaluated before the insertion, so a new point gets the next free number,
      // while a known one keeps its number because emplace does not overwrite. Faces {0, 2, 1} and
      // {1, 2, 3} of nodes thus read 0 1 2; 2 1 3. Numbers replace the addresses, which differ
      // between two conversions, yet the text still shows which corners share a point.
      const auto anIt = anIndex.emplace (aPoint, anIndex.size()).first;
      aText += " " + std::to_string (anIt->second) + "(";
      for (const double aValue : aPoint->Coordinates) {
        aText += std::to_string (aValue) + ",";
      }
      aText += ")";
    }
    aText += ";";
  }
  return aText;
}

// Points are told apart by address, not by coordinates. Two entities at the same place count
// twice, so the result shows whether neighbouring faces really share their vertices.
std::size_t DistinctPoints (const std::vector<IFCSchema_IfcFaceHandle>& theFaces)
{
  std::set<const IFCSchema_IfcCartesianPoint*> aPoints;
  for (const auto& aFace : theFaces) {
    for (const auto* aPoint : CornersOf (aFace)) {
      aPoints.insert (aPoint);
    }
  }
  return aPoints.size();
}

// Nodes 0 to 3 are the corners of a tetrahedron. Node 4 lies away from it and serves as an unused
// vertex or as a further apex, so 4 is the largest valid index in the cases below.
const std::vector<gp_XYZ> THE_TETRA {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}};

//! A strip of theCount triangles.
ModelData_IndexedTriangleSet Strip (std::size_t theCount)
{
  std::vector<gp_XYZ> aNodes;
  Triangles aTriangles;
  // Column i holds node 2i at y = 0 and node 2i + 1 at y = 1, and two triangles fill the square
  // between two columns. An odd count needs a column for its half square too: 101 triangles get
  // 101 / 2 + 2 = 52 columns, and the last triangle {100, 102, 101} stays within the 104 nodes.
  for (std::size_t i = 0; i < theCount / 2 + 2; ++i) {
    aNodes.emplace_back (double (i), 0., 0.);
    aNodes.emplace_back (double (i), 1., 0.);
  }
  for (std::size_t t = 0; t < theCount; ++t) {
    // Integer division drops the odd bit, so both triangles of a square start from the same
    // column: t = 6 and t = 7 give i = 6 and the triangles {6, 8, 7} and {7, 8, 9}. They run
    // through their common edge 7-8 in opposite directions, which keeps one winding along the
    // strip.
    const auto i = static_cast<std::int32_t> (t / 2 * 2);
    aTriangles.push_back (t % 2 == 0 ? ModelData_IndexedTriangleSet::Triangle {i, i + 2, i + 1}
                                     : ModelData_IndexedTriangleSet::Triangle {i + 1, i + 2, i + 3});
  }
  return ModelData_IndexedTriangleSet (aNodes, aTriangles);
}

// The part carries a B-rep and no mesh. Tests that need a mesh beside it or an appearance add
// these to the returned part themselves.
ModelData_Part BoxPart()
{
  ModelData_Part aPart (Base_UTF16String ("box"));
  ModelData_BRepRepresentation aBRep;
  aBRep.Add (BRepPrimAPI_MakeBox (1., 1., 1.).Shape());
  aPart.AddRepresentation (aBRep);
  return aPart;
}

// Besides collecting the types in list order, this checks the identifier of each representation.
// Pass false for theOneItemEach where one representation gathers several bodies. The checks are
// EXPECT and not ASSERT, since the fatal form works only in functions that return void.
std::vector<std::string> TypesOf (const IFCModelWG_PartConverter::RepresentationList& theList,
                                  bool theOneItemEach = true)
{
  std::vector<std::string> aTypes;
  for (const auto& aRepresentation : theList) {
    aTypes.emplace_back (aRepresentation->RepresentationType ? aRepresentation->RepresentationType->c_str() : "?");
    EXPECT_TRUE (aRepresentation->RepresentationIdentifier && *aRepresentation->RepresentationIdentifier == "Body");
    if (theOneItemEach) {
      EXPECT_EQ (aRepresentation->Items.size(), 1u);
    }
  }
  return aTypes;
}

//! A face without surface: the geometry export cannot convert it.
TopoDS_Face SurfacelessFace()
{
  const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (gp_Pln(), 0., 1., 0., 1.).Face();
  BRep_Builder aBuilder;
  TopoDS_Face aBroken;
  // MakeFace with no surface argument leaves the face without geometry. The wire of a regular face
  // is then added, so the result has a boundary and lacks just the surface.
  aBuilder.MakeFace (aBroken);
  aBuilder.Add (aBroken, TopExp_Explorer (aFace, TopAbs_WIRE).Current());
  return aBroken;
}

//! The largest X of the points of a faceted B-rep's poly loops.
double MaxX (const IFCSchema_IfcRepresentationItemHandle& theItem)
{
  const auto* aBrep = dynamic_cast<const IFCSchema_IfcFacetedBrep*> (theItem.get());
  // The start value is also the answer for an item that is not a faceted B-rep. The boxes measured
  // with this function begin at the origin, so -1 cannot be mistaken for one of their sizes.
  double aMax = -1.;
  if (!aBrep) {
    return aMax;
  }
  for (const auto& aFace : aBrep->Outer->CfsFaces) {
    for (const auto& aBound : aFace->Bounds) {
      // Bounds that are not poly loops are passed over and do not contribute to the result.
      if (const auto* aLoop = dynamic_cast<const IFCSchema_IfcPolyLoop*> (aBound->Bound.get())) {
        for (const auto& aPoint : aLoop->Polygon) {
          aMax = std::max (aMax, aPoint->Coordinates[0]);
        }
      }
    }
  }
  return aMax;
}

}

TEST (IFCModelWG_PolyConverter, TriangleSets)
{
  struct Case
  {
    const char* Name;
    std::vector<gp_XYZ> Nodes;
    Triangles Faces;
    const char* Kind; // "closed", "open" or "none"
    // The faces expected after bad triangles are dropped, and the points that these faces use.
    // Nodes that no remaining face uses are not counted.
    std::size_t NbFaces;
    std::size_t NbPoints;
    std::size_t NbErrors = 0; // bad triangles are reported
  };
  // "closed" is expected where no edge belongs to a single triangle, even if an edge carries
  // three; a lone triangle has three such edges and is "open". Errors are counted per set, not per
  // triangle: three bad triangles in the fourth case and two in the fifth give one error each. A
  // set with no triangles gives no item either, but reports nothing.
  const Case aCases[] {
    {"tetrahedron", THE_TETRA, {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}}, "closed", 4, 4},
    {"one triangle, an unused vertex", THE_TETRA, {{0, 1, 2}}, "open", 1, 3},
    // Edge 0-1 carries three triangles; every other edge two or three.
    {"edge of three triangles",
     THE_TETRA,
     {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {1, 2, 3}, {0, 4, 2}, {1, 4, 2}},
     "closed",
     7,
     5},
    {"corners out of range and repeated are dropped",
     THE_TETRA,
     {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}, {0, 1, 5}, {-1, 0, 1}, {2, 2, 3}},
     "closed",
     4,
     4,
     1},
    {"only bad triangles", THE_TETRA, {{0, 0, 1}, {7, 1, 2}}, "none", 0, 0, 1},
    {"no triangles", THE_TETRA, {}, "none", 0, 0},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    // A fresh context for each case keeps the style map and the error list free of what earlier
    // cases left.
    const auto aContext = MakeContext();
    const auto anItem = ConvertTriangleSet (ModelData_IndexedTriangleSet (aCase.Nodes, aCase.Faces), *aContext);
    std::string aKind;
    const auto aFaces = FacesOf (anItem, aKind);
    EXPECT_EQ (aKind, aCase.Kind);
    EXPECT_EQ (aFaces.size(), aCase.NbFaces);
    // The tetrahedron has 4 * 3 = 12 corners over 4 points, so a converter that wrote a point for
    // each corner would fail here.
    EXPECT_EQ (DistinctPoints (aFaces), aCase.NbPoints);
    for (const auto& aFace : aFaces) {
      // An empty corner list also means a wrong bound, loop or orientation, so this one number
      // covers the whole pattern of a triangle face.
      EXPECT_EQ (CornersOf (aFace).size(), 3u);
    }
    EXPECT_TRUE (aContext->myItemStyles.empty()); // no appearance anywhere
    EXPECT_EQ (aContext->myInfo->ImportErrors().size(), aCase.NbErrors);
  }
}

TEST (IFCModelWG_PolyConverter, CoordinatesAreDividedByTheLengthFactor)
{
  // The model's lengths are in millimetres and the context writes metres, so the factor is 1000:
  // 1000 becomes 1 and 500 becomes 0.5. These quotients are exact in binary, which allows the
  // plain comparison of doubles below.
  const auto aContext = MakeContext (0, true, Base_LU_Meter);
  const auto anItem = ConvertTriangleSet (
    ModelData_IndexedTriangleSet ({{1000., 2000., 0.}, {0., 0., 0.}, {0., 0., 500.}}, {{0, 1, 2}}), *aContext);
  std::string aKind;
  const auto aFaces = FacesOf (anItem, aKind);
  ASSERT_EQ (aFaces.size(), 1u);
  EXPECT_EQ (CornersOf (aFaces[0])[0]->Coordinates, (Base_Vector<double> {1., 2., 0.}));
  // The third corner is the node {0, 0, 500}, so the check also relies on the corners keeping the
  // order given in the triangle.
  EXPECT_EQ (CornersOf (aFaces[0])[2]->Coordinates, (Base_Vector<double> {0., 0., 0.5}));

  ModelData_PolyLineSet aLines;
  aLines.AddPolyLine ({{1000., 2000., 0.}, {3000., 0., 0.}});
  const IFCSchema_IfcRepresentationItemHandle aLineItem = ConvertPolyLineSet (aLines, *aContext);
  const auto* aSet = dynamic_cast<const IFCSchema_IfcGeometricCurveSet*> (aLineItem.get());
  ASSERT_TRUE (aSet);
  // An element of a curve set is a choice between several types. Asking for the curve and casting
  // it shows both which choice was made and that the curve is a polyline.
  const auto* aPolyline = dynamic_cast<const IFCSchema_IfcPolyline*> (aSet->Elements[0].IfcCurve().get());
  ASSERT_TRUE (aPolyline);
  EXPECT_EQ (aPolyline->Points[1]->Coordinates, (Base_Vector<double> {3., 0., 0.}));
}

TEST (IFCModelWG_PolyConverterParallel, SmallAndLargeSetsGiveTheSameEntitiesEitherWay)
{
  for (const std::size_t aCount : {100u, 101u, 1000u}) {
    const ModelData_IndexedTriangleSet aSet = Strip (aCount);
    // The two contexts differ in the parallel switch alone, so a difference in the texts can come
    // only from the way of processing.
    const auto aSerial = MakeContext (0, false);
    const auto aParallel = MakeContext (0, true);
    const std::string aSerialText = Describe (ConvertTriangleSet (aSet, *aSerial));
    // The text covers face order, corner order, coordinates and the sharing of points. Threads
    // that finish in another order must therefore not show in the result.
    EXPECT_EQ (aSerialText, Describe (ConvertTriangleSet (aSet, *aParallel))) << aCount;
    // Without this check, two conversions that both failed would give equal texts and pass.
    EXPECT_EQ (aSerialText.substr (0, 5), "open:");
  }
}

TEST (IFCModelWG_PolyConverter, PolylinesKeepTheirOwnPointsAndPointsMakeAGeometricSet)
{
  const auto aContext = MakeContext();
  ModelData_PolyLineSet aLines;
  aLines.AddPolyLine ({{0., 0., 0.}, {1., 0., 0.}});
  aLines.AddPolyLine ({{1., 0., 0.}, {1., 1., 0.}});
  const IFCSchema_IfcRepresentationItemHandle aLineItem = ConvertPolyLineSet (aLines, *aContext);
  const auto* aSet = dynamic_cast<const IFCSchema_IfcGeometricCurveSet*> (aLineItem.get());
  ASSERT_TRUE (aSet);
  ASSERT_EQ (aSet->Elements.size(), 2u);
  const auto* aFirst = dynamic_cast<const IFCSchema_IfcPolyline*> (aSet->Elements[0].IfcCurve().get());
  const auto* aSecond = dynamic_cast<const IFCSchema_IfcPolyline*> (aSet->Elements[1].IfcCurve().get());
  ASSERT_TRUE (aFirst && aSecond);
  EXPECT_EQ (aFirst->Points[1]->Coordinates, aSecond->Points[0]->Coordinates);
  // Handles compare by address, so this demands two entities although the line above finds their
  // coordinates equal. Triangle sets behave otherwise and share their vertices.
  EXPECT_NE (aFirst->Points[1], aSecond->Points[0]); // the meeting vertex is written twice

  // An empty set gives a null item and not a curve set without elements, so callers have to test
  // the result before they use it.
  EXPECT_FALSE (ConvertPolyLineSet (ModelData_PolyLineSet(), *aContext));
  EXPECT_FALSE (ConvertPointSet (ModelData_PolyPointSet(), *aContext));
  const IFCSchema_IfcRepresentationItemHandle aPointItem =
    ConvertPointSet (ModelData_PolyPointSet ({{1., 2., 3.}, {4., 5., 6.}}), *aContext);
  const auto* aPoints = dynamic_cast<const IFCSchema_IfcGeometricCurveSet*> (aPointItem.get());
  ASSERT_TRUE (aPoints);
  ASSERT_EQ (aPoints->Elements.size(), 2u);
  EXPECT_TRUE (aPoints->Elements[1].IfcPoint());
}

// Five shapes go in and four representations come out, in the order of adding: the tetrahedron is
// "Brep", the empty triangle set gives nothing, the line is "GeometricSet", the single triangle
// "SurfaceModel" and the point "GeometricSet" again. Shapes of the same type are not merged,
// unlike the bodies of a B-rep further down.
TEST (IFCModelWG_PartConverterParallel, PolygonalPartGivesOneRepresentationPerNonEmptyShape)
{
  ModelData_Part aPart;
  ModelData_PolyRepresentation aPoly;
  aPoly.Add (ModelData_IndexedTriangleSet (THE_TETRA, {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}}));
  aPoly.Add (ModelData_IndexedTriangleSet (THE_TETRA, {}));
  ModelData_PolyLineSet aLines;
  aLines.AddPolyLine ({{0., 0., 0.}, {1., 0., 0.}});
  aPoly.Add (aLines);
  aPoly.Add (ModelData_IndexedTriangleSet (THE_TETRA, {{0, 1, 2}}));
  aPoly.Add (ModelData_PolyPointSet ({{0., 0., 0.}}));
  aPart.AddRepresentation (aPoly);
  // The part has no B-rep, so both versions take the mesh road although the B-rep switch is on by
  // default in MakeContext.
  for (const int aVersion : {0, 1}) {
    IFCModelWG_PartConverter aConverter (aPart, MakeContext (aVersion));
    aConverter.ConvertPart();
    EXPECT_EQ (TypesOf (aConverter.Representations()),
               (std::vector<std::string> {"Brep", "GeometricSet", "SurfaceModel", "GeometricSet"}));
    EXPECT_TRUE (aConverter.StyledItems().empty());
  }
}

TEST (IFCModelWG_PartConverter, BRepPartOnTheMeshRoadLeavesThePartAsItWas)
{
  // IFC2X3 whatever the switch; IFC4 with the switch off.
  struct Case
  {
    int Version;
    bool WriteBRep;
  };
  for (const Case aCase : {Case {0, true}, Case {0, false}, Case {1, false}}) {
    // The trace number packs both fields: 1, 0 and 10 for the three cases.
    SCOPED_TRACE (aCase.Version * 10 + aCase.WriteBRep);
    const ModelData_Part aPart = BoxPart();
    // This is taken before the conversion, so that the comparison at the end can show whether the
    // part still holds the same representation.
    const ModelData_BRepRepresentation aBRep = aPart.BRepRepresentation();
    IFCModelWG_PartConverter aConverter (aPart, MakeContext (aCase.Version, true, Base_LU_Millimeter, aCase.WriteBRep));
    aConverter.ConvertPart();
    ASSERT_EQ (TypesOf (aConverter.Representations()), (std::vector<std::string> {"Brep"}));
    std::string aKind;
    const auto aFaces = FacesOf (aConverter.Representations()[0]->Items[0], aKind);
    EXPECT_EQ (aKind, "closed");
    // Six sides of two triangles each make 12 faces.
    EXPECT_EQ (aFaces.size(), 12u);
    // A mesh made side by side has 6 * 4 = 24 nodes, because each side brings its own corners.
    // Eight points mean that the nodes of neighbouring sides were joined, and without that no edge
    // would have two triangles and the shell would be open.
    EXPECT_EQ (DistinctPoints (aFaces), 8u);
    EXPECT_TRUE (aConverter.StyledItems().empty());
    // The mesh that this road needs is not stored in the part, so the export leaves no trace in
    // the caller's model.
    EXPECT_TRUE (aPart.PolyRepresentation().IsNull());
    EXPECT_EQ (aPart.BRepRepresentation(), aBRep);
  }
}

TEST (IFCModelWG_PartConverter, OwnMeshOfABRepPartIsNotWritten)
{
  ModelData_Part aPart = BoxPart();
  ModelData_PolyRepresentation aPoly;
  // A point set would come out as "GeometricSet". Its absence from the expected list shows that
  // the part's own mesh is passed over when there is a B-rep, even on the mesh road.
  aPoly.Add (ModelData_PolyPointSet ({{0., 0., 0.}}));
  aPart.AddRepresentation (aPoly);
  IFCModelWG_PartConverter aConverter (aPart, MakeContext (0));
  aConverter.ConvertPart();
  EXPECT_EQ (TypesOf (aConverter.Representations()), (std::vector<std::string> {"Brep"}));
}

TEST (IFCModelWG_PartConverter, PartAppearanceStylesItsItems)
{
  ModelData_Part aPart = BoxPart();
  aPart.SetAppearance (ModelData_Appearance (ModelData_Color (1.f, 0.f, 0.f, 1.f)));
  // The context is kept in a variable because the conversion writes the part's style into it, and
  // the style is read back below.
  const auto aContext = MakeContext (0);
  IFCModelWG_PartConverter aConverter (aPart, aContext);
  aConverter.ConvertPart();
  ASSERT_EQ (aConverter.Representations().size(), 1u);
  EXPECT_TRUE (aContext->myStyle);
  ASSERT_EQ (aConverter.StyledItems().size(), 1u);
  const auto& aStyled = aConverter.StyledItems()[0];
  ASSERT_TRUE (aStyled->Item);
  // The styled item must refer to the very entity in the representation. An equal copy would leave
  // the written geometry without its colour.
  EXPECT_EQ (aStyled->Item->get(), aConverter.Representations()[0]->Items[0].get());
}

TEST (IFCModelWG_PartConverter, CancelledStatusGivesTwoEmptyLists)
{
  for (const int aVersion : {0, 1}) {
    const ModelData_Part aPart = BoxPart();
    Base_ProgressStatus aStatus;
    // The status is cancelled before the conversion starts, and version 0 and version 1 cover the
    // mesh road and the B-rep road. In both, ConvertPart returns normally, so callers learn of the
    // cancellation from the status and not from an exception.
    aStatus.Cancel();
    IFCModelWG_PartConverter aConverter (aPart, MakeContext (aVersion), aStatus);
    aConverter.ConvertPart();
    EXPECT_TRUE (aConverter.Representations().empty());
    EXPECT_TRUE (aConverter.StyledItems().empty());
  }
}

TEST (IFCModelWG_BRepRepresentationConverterParallel, BodiesGroupedByKindInBodyOrder)
{
  // The same expectations hold for the serial and the parallel run, so neither the grouping nor
  // the item order may depend on which body is finished first.
  for (const bool aParallel : {false, true}) {
    SCOPED_TRACE (aParallel);
    ModelData_Part aPart;
    ModelData_BRepRepresentation aBRep;
    aBRep.Add (BRepPrimAPI_MakeBox (10., 10., 10.).Shape());
    aBRep.Add (BRepPrimAPI_MakeCylinder (5., 10.).Shape());
    // The body that fails stands in the middle, at index 2. The bodies after it must still be
    // converted, and the reported number must be its place in the part.
    aBRep.Add (SurfacelessFace());
    // The second box is twice as large as the first, so the largest X, 10 or 20, tells which body
    // an item came from.
    aBRep.Add (BRepPrimAPI_MakeBox (20., 20., 20.).Shape());
    aBRep.Add (BRepBuilderAPI_MakeFace (gp_Pln(), 0., 1., 0., 1.).Face());
    aPart.AddRepresentation (aBRep);
    const auto aContext = MakeContext (1, aParallel);
    IFCModelWG_PartConverter aConverter (aPart, aContext);
    aConverter.ConvertPart();
    const auto& aList = aConverter.Representations();
    // The list does not follow the bodies: a box was added first, yet "AdvancedBrep" from the
    // cylinder precedes "Brep". The two boxes share one representation, which is why the check for
    // one item each is switched off.
    ASSERT_EQ (TypesOf (aList, false), (std::vector<std::string> {"AdvancedBrep", "Brep", "SurfaceModel"}));
    EXPECT_EQ (aList[0]->Items.size(), 1u);
    ASSERT_EQ (aList[1]->Items.size(), 2u);
    EXPECT_EQ (aList[2]->Items.size(), 1u);
    // One shared "Brep", its items in body order.
    EXPECT_NEAR (MaxX (aList[1]->Items[0]), 10., 1e-9);
    EXPECT_NEAR (MaxX (aList[1]->Items[1]), 20., 1e-9);
    // The failing body is reported, not silently lost.
    ASSERT_EQ (aContext->myInfo->ImportErrors().size(), 1u);
    // Text 0 is the message and text 3 names the body, counted from 0: the third body added is
    // "body 2".
    EXPECT_EQ (aContext->myInfo->ImportErrors()[0].Text (0), Base_UTF16String ("Failed to convert body"));
    EXPECT_EQ (aContext->myInfo->ImportErrors()[0].Text (3), Base_UTF16String ("body 2"));
    // The part keeps its representations: no mesh was added.
    EXPECT_TRUE (aPart.PolyRepresentation().IsNull());
  }
}

TEST (IFCModelWG_BRepRepresentationConverter, OnlyFailingBodiesGiveNothing)
{
  ModelData_Part aPart;
  ModelData_BRepRepresentation aBRep;
  aBRep.Add (SurfacelessFace());
  aBRep.Add (SurfacelessFace());
  aPart.AddRepresentation (aBRep);
  const auto aContext = MakeContext (1);
  IFCModelWG_PartConverter aConverter (aPart, aContext);
  aConverter.ConvertPart();
  // A kind without a converted body gets no representation, so the list is empty instead of
  // holding one without items.
  EXPECT_TRUE (aConverter.Representations().empty());
  EXPECT_TRUE (aConverter.StyledItems().empty());
  // Each failing body is reported on its own, whereas the bad triangles of one set share a single
  // error.
  EXPECT_EQ (aContext->myInfo->ImportErrors().size(), 2u);
}

TEST (IFCModelWG_PartConverter, IFC4WithTheSwitchOnTakesTheBRepRoad)
{
  ModelData_Part aPart;
  ModelData_BRepRepresentation aBRep;
  aBRep.Add (BRepPrimAPI_MakeCylinder (5., 10.).Shape());
  aPart.AddRepresentation (aBRep);
  // Version and part are the same for both converters; only the switch differs. The part can be
  // used twice because a conversion leaves it unchanged. The cylinder keeps its curved side as
  // "AdvancedBrep" on the first road and becomes a faceted "Brep" on the second.
  IFCModelWG_PartConverter aBRepRoad (aPart, MakeContext (1, true, Base_LU_Millimeter, true));
  aBRepRoad.ConvertPart();
  EXPECT_EQ (TypesOf (aBRepRoad.Representations()), (std::vector<std::string> {"AdvancedBrep"}));
  IFCModelWG_PartConverter aMeshRoad (aPart, MakeContext (1, true, Base_LU_Millimeter, false));
  aMeshRoad.ConvertPart();
  EXPECT_EQ (TypesOf (aMeshRoad.Representations()), (std::vector<std::string> {"Brep"}));
}

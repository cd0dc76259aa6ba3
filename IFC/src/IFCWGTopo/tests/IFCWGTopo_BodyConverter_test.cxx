// The body converter: the item of each body type, the faceted test, the messages of failed
// contents, and bodies that stay compounds (converted by content).

#include "IFCWGTopo_BodyRun.hxx"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>

#include <algorithm>

#include <gtest/gtest.h>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Runs bodies of different kinds through the body converter and checks the schema items, the
// messages and often the shape read back from the written text. The shapes are built by hand, so
// that their counts, lengths, areas and volumes are known beforehand. An IFCWGTopo_BodyRun takes
// one shape as the one body of a fresh part; its Convert() has to come before Messages(), Text()
// or ReadBack(), since these use the converter that Convert() creates. Messages are compared as
// whole lists, so their order and exact wording count. The helpers give a pure translation for
// placing solids and an open polyline wire.
TopLoc_Location Translation (double x, double y, double z)
{
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (x, y, z));
  return TopLoc_Location (aTrsf);
}

//! The open polyline through thePoints as a wire.
TopoDS_Wire Polyline (std::initializer_list<gp_Pnt> thePoints)
{
  // The polygon is not closed: the four points used by the wireframe test give three edges.
  BRepBuilderAPI_MakePolygon aPolygon;
  for (const gp_Pnt& aPoint : thePoints) {
    aPolygon.Add (aPoint);
  }
  return aPolygon.Wire();
}

}

// A body of one solid gives one B-rep item. The box has only planes and straight edges and is
// expected faceted; one cylindrical face is enough to make the other solid advanced.
TEST (IFCWGTopo_BodyConverter, SolidsFacetedOrAdvanced)
{
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (10, 10, 10).Shape();
  // The axis of the cylinder is the box edge at x = y = 10, so a quarter of it lies inside. It
  // runs from z = -1 to z = 11, beyond both ends of the box, so its caps do not fall into the
  // box's planes. The cut removes 0.25 * pi * 9 * 10, about 70.7, and leaves about 929.3.
  const TopoDS_Shape aRounded =
    BRepAlgoAPI_Cut (aBox, BRepPrimAPI_MakeCylinder (gp_Ax2 (gp_Pnt (10, 10, -1), gp_Dir (0, 0, 1)), 3.0, 12.0).Shape())
      .Shape();
  struct Case
  {
    const char* Name;
    TopoDS_Shape Shape;
    bool Faceted;
    double Volume;
  };
  for (const Case& aCase : { Case { "box", aBox, true, 1000.0 },
                             Case { "box with a rounded corner", aRounded, false, 1000.0 - 2.5 * M_PI * 9.0 } }) {
    // A run of its own for each case, so that items and messages of one case cannot show up in the
    // next.
    IFCWGTopo_BodyRun aRun (aCase.Shape);
    const auto anItem = aRun.Convert();
    if (aCase.Faceted) {
      EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcFacetedBrep> (anItem)) << aCase.Name;
    } else {
      EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcAdvancedBrep> (anItem)) << aCase.Name;
    }
    EXPECT_EQ (aRun.Converter->Items().size(), 1u);
    EXPECT_TRUE (aRun.Messages().empty()) << aCase.Name;
    const IFCWGTopo_Measure aBack (aRun.ReadBack());
    EXPECT_TRUE (aBack.Valid) << aCase.Name;
    // The tolerance is relative: 0.001 for the box's volume of 1000.
    EXPECT_NEAR (aBack.Volume, aCase.Volume, 1e-6 * aCase.Volume) << aCase.Name;
  }
}

TEST (IFCWGTopo_BodyConverter, FacetedTest)
{
  // A square on a trimmed plane bounded by trimmed lines; then with one edge without curve.
  const gp_Pnt aCorners[] = { gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (1, 1, 0), gp_Pnt (0, 1, 0) };
  // The bare edge still joins its two vertices, so the wire is closed in both passes and the
  // missing curve is the only difference between them.
  for (const bool hasBareEdge : { false, true }) {
    BRep_Builder aBuilder;
    TopoDS_Vertex aVertices[4];
    for (int i = 0; i < 4; ++i) {
      aBuilder.MakeVertex (aVertices[i], aCorners[i], 1e-7);
    }
    TopoDS_Wire aWire;
    aBuilder.MakeWire (aWire);
    for (int i = 0; i < 4; ++i) {
      TopoDS_Edge anEdge;
      // The remainder leads from the last corner back to the first: edge 3 runs from (0, 1, 0) to
      // (0, 0, 0).
      const double aLength = aCorners[i].Distance (aCorners[(i + 1) % 4]);
      if (hasBareEdge && i == 2) {
        aBuilder.MakeEdge (anEdge);
      } else {
        // A gp_Dir has length 1, so the line's parameter is the distance from corner i and the
        // range 0 to aLength ends at the next corner.
        const Handle (Geom_Line) aLine = new Geom_Line (aCorners[i], gp_Dir (gp_Vec (aCorners[i], aCorners[(i + 1) % 4])));
        aBuilder.MakeEdge (anEdge, new Geom_TrimmedCurve (aLine, 0.0, aLength), 1e-7);
        aBuilder.Range (anEdge, 0.0, aLength);
      }
      aBuilder.Add (anEdge, aVertices[i]);
      // The reversed orientation marks the vertex as the end of the edge. Each vertex ends one
      // edge and starts the next, and this sharing closes the wire.
      aBuilder.Add (anEdge, aVertices[(i + 1) % 4].Reversed());
      aBuilder.Add (aWire, anEdge);
    }
    TopoDS_Face aFace;
    // The trimmed plane reaches from -1 to 2 both ways and holds the unit square with a margin of
    // 1. The boundary of the face is the wire, not the limits of the trimmed surface.
    aBuilder.MakeFace (aFace, new Geom_RectangularTrimmedSurface (new Geom_Plane (gp::XOY()), -1.0, 2.0, -1.0, 2.0), 1e-7);
    aBuilder.Add (aFace, aWire);
    IFCWGTopo_BodyRun aRun (aFace);
    aRun.Convert();
    const std::string aText = aRun.Text();
    // One loop is expected in both passes and only its entity type changes. The count looks for
    // the keyword between "=" and "(", so a longer keyword containing it does not match.
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCPOLYLOOP"), hasBareEdge ? 0 : 1) << aText;
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCEDGELOOP"), hasBareEdge ? 1 : 0) << aText;
  }
}

TEST (IFCWGTopo_BodyConverter, SheetBodies)
{
  // The boxes have sides of 1, so each face has an area of 1 and a total area can be read as a
  // number of faces.
  const std::vector<TopoDS_Shape> aFaces = IFCWGTopo_Children (BRepPrimAPI_MakeBox (1, 1, 1).Shape(), TopAbs_FACE);
  const std::vector<TopoDS_Shape> aFar = IFCWGTopo_Children (BRepPrimAPI_MakeBox (gp_Pnt (5, 0, 0), 1, 1, 1).Shape(), TopAbs_FACE);
  const TopoDS_Shape aShell1 = IFCWGTopo_Shell ({ aFaces[0], aFaces[1] });
  const TopoDS_Shape aShell2 = IFCWGTopo_Shell ({ aFaces[2], aFaces[3] });
  // The only face of this shell has no surface, so nothing of the shell can be converted and it
  // fails as a whole.
  const TopoDS_Shape aFailing = IFCWGTopo_Shell ({ IFCWGTopo_SurfacelessFace (aFaces[2]) });
  struct Case
  {
    const char* Name;
    TopoDS_Shape Shape;
    // One member for each converted shell and each converted free face; 0 means that no surface
    // model is expected at all.
    std::size_t Members;
    bool Faceted;
    // Ordered from the inside out: the face's own message first, then the failure of what holds
    // it. Numbers start at 1, and shells and free faces are counted apart, so the last case has
    // both a shell 1 and a face 1. The double blank in the message for a free face is part of the
    // compared text.
    std::vector<std::string> Messages;
  };
  // A face without surface makes the body advanced.
  const Case aCases[] = {
    { "two shells, three faces", IFCWGTopo_Compound ({ aShell1, aShell2, aFar[0], aFar[1], aFar[2] }), 5, true, {} },
    { "second shell failing", IFCWGTopo_Compound ({ aShell1, aFailing, aFar[0], aFar[1], aFar[2] }), 4, false,
      { "Face does not have surface", "Failed to convert face 1", "No face converted", "Failed to convert shell 2" } },
    { "one face", aFaces[4], 1, true, {} },
    { "everything failing", IFCWGTopo_Compound ({ aFailing, IFCWGTopo_SurfacelessFace (aFar[3]) }), 0, false,
      { "Face does not have surface", "Failed to convert face 1", "No face converted", "Failed to convert shell 1",
        "Face does not have surface", "Failed to convert  face 1", "Failed to convert body contents" } },
  };
  for (const Case& aCase : aCases) {
    IFCWGTopo_BodyRun aRun (aCase.Shape);
    ASSERT_EQ (aRun.Body.BodyType(), ModelData_Body::Sheet) << aCase.Name;
    const auto aModel = boost::dynamic_pointer_cast<IFCSchema_IfcShellBasedSurfaceModel> (aRun.Convert());
    // Compared before the branch below, so that the case without an item has its messages checked
    // too.
    EXPECT_EQ (aRun.Messages(), aCase.Messages) << aCase.Name;
    if (aCase.Members == 0) {
      EXPECT_FALSE (aRun.Converter->Item()) << aCase.Name;
      EXPECT_TRUE (aRun.Converter->Items().empty()) << aCase.Name;
      continue;
    }
    ASSERT_TRUE (aModel) << aCase.Name;
    EXPECT_EQ (aModel->SbsmBoundary.size(), aCase.Members) << aCase.Name;
    // Every free face in an open shell of its own; the surface model reads back with all
    // its faces.
    const std::string aText = aRun.Text();
    // Compares two truth values: a faceted body has no advanced face in its text, while a body
    // that is not faceted has at least one.
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCADVANCEDFACE") == 0, aCase.Faceted) << aCase.Name;
    const TopoDS_Shape aBack = aRun.ReadBack();
    int aBackFaces = 0, aFacesIn = 0;
    for (TopExp_Explorer anExplorer (aBack, TopAbs_FACE); anExplorer.More(); anExplorer.Next()) {
      ++aBackFaces;
    }
    // Adds up the faces that were written: 2 + 2 + 1 + 1 + 1 = 7 in the first case, and 2 + 1 + 1
    // + 1 = 5 in the second, where the failing shell is left out.
    for (const auto& aMember : aModel->SbsmBoundary) {
      aFacesIn += static_cast<int> (boost::dynamic_pointer_cast<IFCSchema_IfcConnectedFaceSet> (aMember.Entity())->CfsFaces.size());
    }
    EXPECT_EQ (aBackFaces, aFacesIn) << aCase.Name;
    EXPECT_NEAR (IFCWGTopo_Measure (aBack).Area, static_cast<double> (aFacesIn), 1e-9) << aCase.Name;
  }
}

TEST (IFCWGTopo_BodyConverter, ClosedShellsOfSheetsAreWrittenOutward)
{
  // Two closed box shells as a sheet, the second inside out (as sewing may leave a surface
  // model's shell), and an open shell inside out: the closed ones are written looking
  // out of their boxes, the open one as it is.
  const TopoDS_Shape aBox = IFCWGTopo_Children (BRepPrimAPI_MakeBox (10, 20, 30).Shape(), TopAbs_SHELL).front();
  // Reversed() changes the orientation of the shell only. The faces inside are the same as before,
  // so their effective sense follows from shell and face together.
  const TopoDS_Shape aFar =
    IFCWGTopo_Children (BRepPrimAPI_MakeBox (gp_Pnt (100, 0, 0), 10, 10, 10).Shape(), TopAbs_SHELL).front().Reversed();
  const std::vector<TopoDS_Shape> aFaces = IFCWGTopo_Children (BRepPrimAPI_MakeBox (gp_Pnt (0, 100, 0), 1, 1, 1).Shape(), TopAbs_FACE);
  // Two faces of a box leave the shell open, so it encloses no volume that could tell outward from
  // inward.
  const TopoDS_Shape anOpen = IFCWGTopo_Shell ({ aFaces[0].Reversed(), aFaces[2].Reversed() });
  IFCWGTopo_BodyRun aRun (IFCWGTopo_Compound ({ aBox, aFar, anOpen }));
  ASSERT_EQ (aRun.Body.BodyType(), ModelData_Body::Sheet);
  const auto aModel = boost::dynamic_pointer_cast<IFCSchema_IfcShellBasedSurfaceModel> (aRun.Convert());
  ASSERT_TRUE (aModel);
  ASSERT_EQ (aModel->SbsmBoundary.size(), 3u);
  EXPECT_EQ (IFCWGTopo_Count (aRun.Text(), "IFCCLOSEDSHELL"), 2);
  std::vector<double> aVolumes;
  for (const TopoDS_Shape& aShell : IFCWGTopo_Children (aRun.ReadBack(), TopAbs_SHELL)) {
    // Six faces tell the box shells from the open shell, which has two.
    if (IFCWGTopo_Children (aShell, TopAbs_FACE).size() == 6) {
      // The volume of a solid is signed: a shell looking into its box would give a negative value,
      // so this measures the orientation as well as the size.
      aVolumes.push_back (IFCWGTopo_Measure (IFCWGTopo_Solid ({ aShell })).Volume);
    } else {
      // The open shell keeps its faces' sense: the first face (the box's face at x = 0,
      // reversed) looks along +X.
      const TopoDS_Face aFirst = TopoDS::Face (IFCWGTopo_Children (aShell, TopAbs_FACE).front());
      BRepAdaptor_Surface aSurface (aFirst);
      gp_Pnt aPoint;
      gp_Vec aDU, aDV;
      // The normal of a plane is the same everywhere, so the first parameters serve as well as
      // others. The cross product gives the normal of the surface, which a reversed face turns
      // round.
      aSurface.D1 (aSurface.FirstUParameter(), aSurface.FirstVParameter(), aPoint, aDU, aDV);
      gp_Vec aNormal = aDU.Crossed (aDV);
      if (aFirst.Orientation() == TopAbs_REVERSED) {
        aNormal.Reverse();
      }
      EXPECT_GT (aNormal.X(), 0.0);
    }
  }
  // Sorting makes the checks independent of the order in which the shells are read back. A
  // negative volume would come first and fail the comparison with 1000.
  std::sort (aVolumes.begin(), aVolumes.end());
  ASSERT_EQ (aVolumes.size(), 2u);
  EXPECT_NEAR (aVolumes[0], 1000.0, 1e-6);
  EXPECT_NEAR (aVolumes[1], 6000.0, 1e-6);
}

TEST (IFCWGTopo_BodyConverter, WireframeBodies)
{
  // Four corners give three edges of length 1 in each wire; the last corner is not joined to the
  // first.
  const TopoDS_Wire aWire1 = Polyline ({ gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (1, 1, 0), gp_Pnt (0, 1, 0) });
  const TopoDS_Wire aWire2 = Polyline ({ gp_Pnt (0, 0, 5), gp_Pnt (1, 0, 5), gp_Pnt (1, 1, 5), gp_Pnt (0, 1, 5) });
  const TopoDS_Edge aFree = BRepBuilderAPI_MakeEdge (gp_Pnt (0, 0, 9), gp_Pnt (3, 0, 9)).Edge();
  {
    IFCWGTopo_BodyRun aRun (IFCWGTopo_Compound ({ aWire1, aWire2.Reversed(), aFree }));
    ASSERT_EQ (aRun.Body.BodyType(), ModelData_Body::Wireframe);
    const auto aSet = boost::dynamic_pointer_cast<IFCSchema_IfcGeometricCurveSet> (aRun.Convert());
    ASSERT_TRUE (aSet);
    EXPECT_TRUE (aRun.Messages().empty());
    ASSERT_EQ (aSet->Elements.size(), 3u);
    for (int i = 0; i < 2; ++i) {
      const auto aComposite = boost::dynamic_pointer_cast<IFCSchema_IfcCompositeCurve> (aSet->Elements[i].Entity());
      ASSERT_TRUE (aComposite) << i;
      ASSERT_EQ (aComposite->Segments.size(), 3u);
      for (const auto& aSegment : aComposite->Segments) {
        const auto aPart = boost::dynamic_pointer_cast<IFCSchema_IfcCompositeCurveSegment> (aSegment);
        ASSERT_TRUE (aPart);
        // The direction of the wire ends up in the sense of its segments: true for wire 0, false
        // for wire 1.
        EXPECT_EQ (aPart->SameSense, i == 0) << "the second wire is reversed";
        EXPECT_EQ (aPart->Transition, IFCSchema_IfcTransitionCode::CONTINUOUS);
        EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcTrimmedCurve> (aPart->ParentCurve));
      }
      EXPECT_EQ (aComposite->SelfIntersect, IFCSchema_IfcLogical::U);
    }
    // The free edge follows the wires and is a trimmed curve by itself, with no composite curve
    // around it.
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcTrimmedCurve> (aSet->Elements[2].Entity()));
    // Read back: the same total length.
    GProp_GProps aProps;
    BRepGProp::LinearProperties (aRun.ReadBack(), aProps);
    EXPECT_NEAR (aProps.Mass(), 3.0 + 3.0 + 3.0, 1e-9);
  }
  {
    // A wire whose second edge has no curve: two segments and the message on the wire.
    std::vector<TopoDS_Shape> anEdges = IFCWGTopo_Children (aWire1, TopAbs_EDGE);
    BRep_Builder aBuilder;
    TopoDS_Edge aBare;
    aBuilder.MakeEdge (aBare);
    TopoDS_Vertex aFirst, aLast;
    // The last vertex comes back with its reversed orientation, so both can be added as they are,
    // and the bare edge connects to its neighbours just as the edge it replaces did.
    TopExp::Vertices (TopoDS::Edge (anEdges[1]), aFirst, aLast);
    aBuilder.Add (aBare, aFirst);
    aBuilder.Add (aBare, aLast);
    TopoDS_Wire aWire;
    aBuilder.MakeWire (aWire);
    aBuilder.Add (aWire, anEdges[0]);
    aBuilder.Add (aWire, aBare);
    aBuilder.Add (aWire, anEdges[2]);
    IFCWGTopo_BodyRun aRun (aWire);
    const auto aSet = boost::dynamic_pointer_cast<IFCSchema_IfcGeometricCurveSet> (aRun.Convert());
    ASSERT_TRUE (aSet);
    ASSERT_EQ (aSet->Elements.size(), 1u);
    // The edge without curve is left out while its neighbours are kept, so one bad edge does not
    // cost the whole wire.
    EXPECT_EQ (boost::dynamic_pointer_cast<IFCSchema_IfcCompositeCurve> (aSet->Elements[0].Entity())->Segments.size(), 2u);
    EXPECT_EQ (aRun.Messages(), (std::vector<std::string> { "Edge does not have 3D curve" }));
    const auto aMessages = aRun.Converter->Generator()->Messages();
    // IsSame compares the underlying shape and its location and ignores the orientation.
    EXPECT_TRUE (aMessages[0].Shape.IsSame (aWire));
  }
}

TEST (IFCWGTopo_BodyConverter, AcornAndUndefinedBodies)
{
  {
    // The point is given in millimetres and written in metres: 1500 / 1000 = 1.5 and -250 / 1000 =
    // -0.25.
    IFCWGTopo_BodyRun aRun (BRepBuilderAPI_MakeVertex (gp_Pnt (1500, 0, -250)).Shape(), Base_LU_Meter);
    const auto aPoint = boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (aRun.Convert());
    ASSERT_TRUE (aPoint);
    EXPECT_EQ (aPoint->Coordinates, (Base_Vector<double> { 1.5, 0.0, -0.25 }));
    EXPECT_TRUE (aRun.Messages().empty());
  }
  {
    // An empty compound offers no content to derive a body type from. The result is a null item
    // and one message, not an exception.
    IFCWGTopo_BodyRun aRun (IFCWGTopo_Compound ({}));
    ASSERT_EQ (aRun.Body.BodyType(), ModelData_Body::Undefined);
    EXPECT_FALSE (aRun.Convert());
    EXPECT_EQ (aRun.Messages(), (std::vector<std::string> { "Failed to convert body contents" }));
  }
}

TEST (IFCWGTopo_BodyConverter, CompoundBodiesByContent)
{
  const TopoDS_Shape aBox = IFCWGTopo_Children (BRepPrimAPI_MakeBox (1, 1, 1).Shape(), TopAbs_SOLID).front();
  const TopoDS_Shape aCylinder = IFCWGTopo_Children (BRepPrimAPI_MakeCylinder (1, 1).Shape(), TopAbs_SOLID).front();
  const TopoDS_Shape aFace = IFCWGTopo_Children (BRepPrimAPI_MakeBox (gp_Pnt (0, 0, 5), 2, 2, 2).Shape(), TopAbs_FACE).front();
  const TopoDS_Shape anEdge = BRepBuilderAPI_MakeEdge (gp_Pnt (0, 0, 9), gp_Pnt (3, 0, 9)).Edge();
  const TopoDS_Shape aVertex = BRepBuilderAPI_MakeVertex (gp_Pnt (7, 7, 7)).Shape();
  {
    // Two solids, one placed twice by locations: three B-reps, each faceted or not on its own.
    IFCWGTopo_BodyRun aRun (IFCWGTopo_Compound ({ aBox, aCylinder, aBox.Moved (Translation (10, 0, 0)) }));
    aRun.Convert();
    const auto& anItems = aRun.Converter->Items();
    ASSERT_EQ (anItems.size(), 3u);
    EXPECT_EQ (aRun.Converter->Item(), anItems[0]);
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcFacetedBrep> (anItems[0]));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcAdvancedBrep> (anItems[1]));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcFacetedBrep> (anItems[2]));
    // Three solids give 1 + 3 = 4, although the first and the last share the same box.
    EXPECT_EQ (aRun.Converter->Generators().size(), 4u) << "the body's and one per solid";
    const double aVolumes[] = { 1.0, M_PI, 1.0 };
    // The lowest x of each item: the cylinder of radius 1 stands around the origin, hence -1. The
    // two boxes have equal volumes, so it is this value that shows whether the moved one kept its
    // location.
    const double aXMin[] = { 0.0, -1.0, 10.0 };
    for (std::size_t i = 0; i < 3; ++i) {
      const IFCWGTopo_Measure aBack (aRun.ReadBack (i));
      EXPECT_TRUE (aBack.Valid) << i;
      EXPECT_NEAR (aBack.Volume, aVolumes[i], 1e-9 * aVolumes[i]) << i;
      double x1, y1, z1, x2, y2, z2;
      aBack.Box.Get (x1, y1, z1, x2, y2, z2);
      EXPECT_NEAR (x1, aXMin[i], 1e-9) << i;
    }
    EXPECT_TRUE (aRun.Messages().empty());
  }
  {
    // A solid, a free face, a free edge and a free vertex: in that order.
    IFCWGTopo_BodyRun aRun (IFCWGTopo_Compound ({ aVertex, anEdge, aFace, aBox }));
    // The compound holds its parts in the opposite order, so the order of the items follows the
    // kind of shape and not the order of adding.
    aRun.Convert();
    const auto& anItems = aRun.Converter->Items();
    ASSERT_EQ (anItems.size(), 4u);
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcFacetedBrep> (anItems[0]));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcShellBasedSurfaceModel> (anItems[1]));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcGeometricCurveSet> (anItems[2]));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (anItems[3]));
    // Item 1 is the free face. The box it comes from has sides of 2, so its area is 4 whichever
    // face the explorer gives first.
    EXPECT_NEAR (IFCWGTopo_Measure (aRun.ReadBack (1)).Area, 4.0, 1e-9);
  }
  {
    // A compound of one solid is that solid.
    IFCWGTopo_BodyRun aRun (IFCWGTopo_Compound ({ aCylinder.Moved (Translation (0, 0, 3)) }));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcAdvancedBrep> (aRun.Convert()));
    // A single solid is handled by the body's own generator, with none added for the solid as in
    // the first block.
    EXPECT_EQ (aRun.Converter->Generators().size(), 1u);
    const IFCWGTopo_Measure aBack (aRun.ReadBack());
    // Moving the cylinder by 3 along Z leaves its volume at pi * 1 * 1.
    EXPECT_NEAR (aBack.Volume, M_PI, 1e-9 * M_PI);
  }
}

#include <Algo_Shape.hxx>

#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>

namespace mirol {
namespace internal {

TopoDS_Shape Algo_Shape::TrySimplify (const TopoDS_Shape& theShape)
{
  TopoDS_Shape aShape = theShape;
  while (!aShape.IsNull() && aShape.ShapeType() == TopAbs_COMPOUND) {
    // The iterator composes the compound's location and orientation into its children.
    TopoDS_Iterator anIt (aShape, Standard_True, Standard_True);
    if (!anIt.More()) {
      break;
    }
    const TopoDS_Shape aChild = anIt.Value();
    anIt.Next();
    if (anIt.More()) {
      break;
    }
    aShape = aChild;
  }
  return aShape;
}

TopoDS_Compound Algo_Shape::MakeCompound (const std::vector<TopoDS_Shape>& theShapes)
{
  BRep_Builder aBuilder;
  TopoDS_Compound aCompound;
  aBuilder.MakeCompound (aCompound);
  for (const TopoDS_Shape& aShape : theShapes) {
    aBuilder.Add (aCompound, aShape);
  }
  return aCompound;
}

namespace {

//! Calls theVisit on each edge under theShape in the order TopExp_Explorer (theShape,
//! TopAbs_EDGE) meets them, with the same composed orientations and locations, but without
//! the explorer's allocations; stops (answering false) as soon as theVisit answers false.
template <class Visit>
bool VisitEdges (const TopoDS_Shape& theShape, Visit& theVisit)
{
  for (TopoDS_Iterator anIter (theShape); anIter.More(); anIter.Next()) {
    const TopoDS_Shape& aChild = anIter.Value();
    const TopAbs_ShapeEnum aType = aChild.ShapeType();
    if (aType == TopAbs_EDGE) {
      if (!theVisit (TopoDS::Edge (aChild))) {
        return false;
      }
    } else if (aType < TopAbs_EDGE && !VisitEdges (aChild, theVisit)) {
      return false;
    }
  }
  return true;
}

}

bool Algo_Shape::IsClosed (const TopoDS_Shell& theShell)
{
  if (theShell.IsNull()) {
    return false;
  }
  // Uses of each edge (by TShape and location) over the faces; a seam is met twice in its face.
  NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> aUses;
  bool hasFace = false;
  for (TopExp_Explorer aFaces (theShell, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    hasFace = true;
    const auto aCount = [&aUses] (const TopoDS_Edge& theEdge) {
      const TopoDS_Shape anEdge = theEdge.Oriented (TopAbs_FORWARD);
      if (int* aUsesOfEdge = aUses.ChangeSeek (anEdge)) {
        ++*aUsesOfEdge;
      } else {
        aUses.Bind (anEdge, 1);
      }
      return true;
    };
    VisitEdges (aFaces.Current(), aCount);
  }
  if (!hasFace) {
    return false;
  }
  for (NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher>::Iterator anIter (aUses); anIter.More();
       anIter.Next()) {
    if (anIter.Value() < 2 && !BRep_Tool::Degenerated (TopoDS::Edge (anIter.Key()))) {
      return false;
    }
  }
  return true;
}

namespace {

//! +1 or -1, the sign of the volume that theShell bounds, when every face of it lies on a
//! plane bounded by line segments and the volume is clearly away from nought (the volume
//! of the loops' polyhedron, with what integrating over the faces may differ by); 0 when
//! that cannot be told this way.
int PolyhedronVolumeSign (const TopoDS_Shell& theShell, const Algo_Shape::PlanarLoopsFinder& theFinder)
{
  double aVolume = 0., aMargin = 0.;
  for (TopExp_Explorer aFaces (theShell, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    Algo_Shape::PlanarLoops aLoops;
    if (!theFinder (TopoDS::Face (aFaces.Current()), aLoops) || !aLoops.Closes()) {
      return 0;
    }
    // The face's share of the volume: a third of its plane's distance from the origin
    // along its outward area.
    const gp_XYZ& aLocation = aLoops.Plane.Location().XYZ();
    aVolume += aLocation.Dot (aLoops.VectorArea) / 3.;
    aMargin += (aLocation.Modulus() * (aLoops.Margin() + 1e-10 * aLoops.VectorArea.Modulus())) / 3.;
  }
  if (!(std::fabs (aVolume) > 10. * aMargin)) {
    return 0;
  }
  return aVolume > 0. ? 1 : -1;
}

}

double Algo_Shape::PlanarLoops::Margin() const
{
  const double aGap = 2. * Tolerance;
  return 1e-10 * Terms + Perimeter * aGap + NbEdges * aGap * Radius;
}

bool Algo_Shape::PlanarLoops::Closes() const
{
  return Closure.Modulus() <= 2. * Tolerance * NbEdges;
}

void Algo_Shape::PlanarLoops::Reverse()
{
  VectorArea.Reverse();
  Closure.Reverse();
}

bool Algo_Shape::StraightPlanarLoops (const TopoDS_Face& theFace, PlanarLoops& theLoops)
{
  theLoops = PlanarLoops();
  TopLoc_Location aLocation;
  const Handle (Geom_Plane) aPlane = Handle (Geom_Plane)::DownCast (BRep_Tool::Surface (theFace, aLocation));
  if (aPlane.IsNull()) {
    return false;
  }
  theLoops.Plane = aPlane->Pln();
  if (!aLocation.IsIdentity()) {
    theLoops.Plane.Transform (aLocation.Transformation());
  }
  const gp_XYZ anOrigin = theLoops.Plane.Location().XYZ();
  theLoops.Tolerance = BRep_Tool::Tolerance (theFace);
  Bnd_Box aBox;
  const auto anAdd = [&theLoops, &aBox, &anOrigin] (const TopoDS_Edge& anEdge) {
    const TopAbs_Orientation anOrientation = anEdge.Orientation();
    if (BRep_Tool::Degenerated (anEdge) || (anOrientation != TopAbs_FORWARD && anOrientation != TopAbs_REVERSED)) {
      return false;
    }
    double aFirst = 0., aLast = 0.;
    TopLoc_Location anEdgeLocation;
    const Handle (Geom_Curve)& aCurve = BRep_Tool::Curve (anEdge, anEdgeLocation, aFirst, aLast);
    if (aCurve.IsNull()) {
      return false;
    }
    Handle (Geom_Curve) aBasis = aCurve;
    while (const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (aBasis)) {
      aBasis = aTrimmed->BasisCurve();
    }
    if (aBasis->DynamicType() != STANDARD_TYPE (Geom_Line)) {
      return false;
    }
    gp_Pnt anEnds[2] = {aCurve->Value (aFirst), aCurve->Value (aLast)};
    if (!anEdgeLocation.IsIdentity()) {
      anEnds[0].Transform (anEdgeLocation.Transformation());
      anEnds[1].Transform (anEdgeLocation.Transformation());
    }
    if (anOrientation == TopAbs_REVERSED) {
      std::swap (anEnds[0], anEnds[1]);
    }
    const gp_XYZ a = anEnds[0].XYZ() - anOrigin;
    const gp_XYZ b = anEnds[1].XYZ() - anOrigin;
    const gp_XYZ aCross = a.Crossed (b) / 2.;
    theLoops.VectorArea += aCross;
    theLoops.Terms += aCross.Modulus();
    theLoops.Closure += b - a;
    theLoops.Perimeter += (b - a).Modulus();
    theLoops.Radius = std::max ({theLoops.Radius, a.Modulus(), b.Modulus()});
    aBox.Add (anEnds[0]);
    aBox.Add (anEnds[1]);
    theLoops.Tolerance = std::max (theLoops.Tolerance, BRep_Tool::Tolerance (anEdge));
    TopoDS_Vertex aVertices[2];
    TopExp::Vertices (anEdge, aVertices[0], aVertices[1]);
    for (const TopoDS_Vertex& aVertex : aVertices) {
      if (!aVertex.IsNull()) {
        theLoops.Tolerance = std::max (theLoops.Tolerance, BRep_Tool::Tolerance (aVertex));
      }
    }
    ++theLoops.NbEdges;
    return true;
  };
  if (!VisitEdges (theFace, anAdd) || theLoops.NbEdges == 0) {
    return false;
  }
  theLoops.Extent = std::sqrt (aBox.SquareExtent());
  return true;
}

TopoDS_Shape Algo_Shape::OutwardIfClosed (const TopoDS_Shell& theShell)
{
  return OutwardIfClosed (theShell, &StraightPlanarLoops);
}

TopoDS_Shape Algo_Shape::OutwardIfClosed (const TopoDS_Shell& theShell, const PlanarLoopsFinder& theFinder)
{
  if (!IsClosed (theShell)) {
    return theShell;
  }
  // A polyhedron's volume in closed form; otherwise (or near nought) the volume properties.
  if (const int aSign = PolyhedronVolumeSign (theShell, theFinder)) {
    return aSign < 0 ? theShell.Reversed() : TopoDS_Shape (theShell);
  }
  BRep_Builder aBuilder;
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, theShell);
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (aSolid, aProps);
  return aProps.Mass() < 0.0 ? theShell.Reversed() : TopoDS_Shape (theShell);
}

}
}

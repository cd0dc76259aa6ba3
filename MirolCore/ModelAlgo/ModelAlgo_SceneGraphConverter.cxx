/*
 * Turns the bodies of a B-rep into poly shapes: triangle sets for solids and sheets, polylines for
 * wireframes, points for acorns. The public calls walk the body list and pass each body to a
 * helper, which derives a deflection from the bounding box, meshes a copy and lets a builder join
 * the triangulations of the faces. The builder keeps two maps, from vertices and from edges to
 * node numbers, so that neighbouring faces use the same nodes along their border. A body that
 * fails in part is reported by its index, while the part that was meshed is kept.
 */
#include <ModelAlgo_SceneGraphConverter.hxx>

#include <Algo_Shape.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_IndexedTriangleSet.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyPointSet.hxx>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <NCollection_DataMap.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <new>

namespace mirol {

ModelAlgo_BRepMesherParameters::ModelAlgo_BRepMesherParameters (Granularity theGranularity, bool theIsParallel) noexcept
  : myGranularity (theGranularity), myIsParallel (theIsParallel)
{
}

namespace {

//! The value of a mesher setting for theGranularity: theCoarse, theFine, or theMedium
//! (also for a granularity out of the enumeration).
double ByGranularity (ModelAlgo_BRepMesherParameters::Granularity theGranularity, double theCoarse,
                      double theMedium, double theFine) noexcept
{
  switch (theGranularity) {
    case ModelAlgo_BRepMesherParameters::Coarse: return theCoarse;
    case ModelAlgo_BRepMesherParameters::Fine: return theFine;
    case ModelAlgo_BRepMesherParameters::Medium: break;
  }
  return theMedium;
}

}

double ModelAlgo_BRepMesherParameters::RelativeDeflection() const noexcept
{
  // For a body with a diagonal of 1000 this leads to a deflection of 5, 1 or 0.2.
  return ByGranularity (myGranularity, 0.005, 0.001, 0.0002);
}

double ModelAlgo_BRepMesherParameters::AngularDeflection() const noexcept
{
  return ByGranularity (myGranularity, 0.8, 0.5, 0.25);
}

namespace {

//! The linear deflection for theShape: the fraction of its bounding-box diagonal; 0 for a
//! shape without extent.
double LinearDeflection (const TopoDS_Shape& theShape, const ModelAlgo_BRepMesherParameters& theParameters)
{
  Bnd_Box aBox;
  // The last argument keeps existing triangulations out of the box, so a mesh already on the shape
  // does not influence the deflection.
  BRepBndLib::Add (theShape, aBox, false);
  if (aBox.IsVoid()) {
    return 0.;
  }
  const double aDiagonal = std::sqrt (aBox.SquareExtent());
  // The floor keeps the deflection of tiny bodies usable: a diagonal of 1e-5 at Medium would give
  // 1e-8 and is raised to 1e-7. It also makes 0 an unambiguous sign of a void box.
  return std::max (aDiagonal * theParameters.RelativeDeflection(), Precision::Confusion());
}

//! Builds one triangle set of the faces of a meshed shape, merging the nodes of the
//! edges that faces share.
class TriangleSetBuilder
{
public:
  //! False when a face has no triangles.
  bool AddFaces (const TopoDS_Shape& theShape)
  {
    bool anIsComplete = true;
    for (TopExp_Explorer anExp (theShape, TopAbs_FACE); anExp.More(); anExp.Next()) {
      // AddFace stands before the &&, so the remaining faces are still added after one has failed.
      anIsComplete = AddFace (TopoDS::Face (anExp.Current())) && anIsComplete;
    }
    return anIsComplete;
  }

  // Moves the nodes and triangles out, so IsEmpty has to be asked before and the builder is spent
  // afterwards.
  ModelData_IndexedTriangleSet Result() { return ModelData_IndexedTriangleSet (std::move (myNodes), std::move (myTriangles)); }
  bool IsEmpty() const noexcept { return myTriangles.empty(); }

private:
  std::int32_t AddNode (const gp_Pnt& thePoint)
  {
    myNodes.push_back (thePoint.XYZ());
    return static_cast<std::int32_t> (myNodes.size() - 1);
  }

  //! The node of theVertex, made at thePoint on its first use.
  std::int32_t VertexNode (const TopoDS_Vertex& theVertex, const gp_Pnt& thePoint)
  {
    // The point matters on the first call alone; later edges ending at the vertex take over the
    // node where it is, even if their own end lies slightly off.
    if (const std::int32_t* aNode = myVertexNodes.Seek (theVertex)) {
      return *aNode;
    }
    const std::int32_t aNode = AddNode (thePoint);
    myVertexNodes.Bind (theVertex, aNode);
    return aNode;
  }

  // Assigns a global node to each local node it needs, first along the edges and then, while going
  // through the triangles, in the interior. The triangles are stored in global numbers. A face
  // without triangulation returns false before anything is added.
  bool AddFace (const TopoDS_Face& theFace)
  {
    TopLoc_Location aLocation;
    const Handle (Poly_Triangulation) aTriangulation = BRep_Tool::Triangulation (theFace, aLocation);
    if (aTriangulation.IsNull() || aTriangulation->NbTriangles() == 0) {
      return false;
    }
    const gp_Trsf aTrsf = aLocation.Transformation();
    const int aNbNodes = aTriangulation->NbNodes();
    // Triangulation nodes are numbered from 1, so slot 0 stays unused; -1 marks a node without a
    // global number yet.
    std::vector<std::int32_t> aLocal (static_cast<std::size_t> (aNbNodes) + 1, -1);
    const auto aPoint = [&] (int theNode) { return aTriangulation->Node (theNode).Transformed (aTrsf); };

    // Nodes on edges: shared with every other face of the edge, by position along it.
    for (TopExp_Explorer anExp (theFace, TopAbs_EDGE); anExp.More(); anExp.Next()) {
      const TopoDS_Edge& anEdge = TopoDS::Edge (anExp.Current());
      // The polygon is looked up by triangulation and location together, so both must be the ones
      // returned for this face.
      const Handle (Poly_PolygonOnTriangulation) aPolygon =
        BRep_Tool::PolygonOnTriangulation (anEdge, aTriangulation, aLocation);
      if (aPolygon.IsNull()) {
        // The nodes of such an edge are made later as the face's own, without sharing.
        continue;
      }
      const TColStd_Array1OfInteger& anIndices = aPolygon->Nodes();
      const int aLength = anIndices.Length();
      TopoDS_Vertex aFirst, aLast;
      // Taking the edge forward gives its two faces the same first and last vertex, although they
      // usually run along it in opposite directions.
      TopExp::Vertices (TopoDS::Edge (anEdge.Oriented (TopAbs_FORWARD)), aFirst, aLast);
      if (BRep_Tool::Degenerated (anEdge)) {
        if (!aFirst.IsNull()) {
          // The whole edge is one point in space, as at the pole of a sphere, so its nodes
          // collapse into the vertex node. Triangles that lose a side this way are dropped below.
          const std::int32_t aNode = VertexNode (aFirst, aPoint (anIndices.Lower()));
          for (int j = anIndices.Lower(); j <= anIndices.Upper(); ++j) {
            aLocal[anIndices (j)] = aNode;
          }
        }
        continue;
      }
      std::vector<std::int32_t>* aShared = myEdgeNodes.ChangeSeek (anEdge);
      if (!aShared) {
        // Inner entries stay at -1 until the loop below creates their nodes; the ends go through
        // the vertex map so that other edges meeting there find the same nodes.
        std::vector<std::int32_t> aNew (static_cast<std::size_t> (aLength), -1);
        if (aLength >= 2 && !aFirst.IsNull() && !aLast.IsNull()) {
          // The polygon runs along the edge's parameter; check which end is which.
          const gp_Pnt aStart = aPoint (anIndices (anIndices.Lower()));
          // On a closed edge both vertices are the same and the distances equal; either answer
          // then gives one node for both ends.
          const bool anIsForward =
            aStart.SquareDistance (BRep_Tool::Pnt (aFirst)) <= aStart.SquareDistance (BRep_Tool::Pnt (aLast));
          aNew.front() = VertexNode (anIsForward ? aFirst : aLast, aStart);
          aNew.back() = VertexNode (anIsForward ? aLast : aFirst, aPoint (anIndices (anIndices.Upper())));
        }
        aShared = myEdgeNodes.Bound (anEdge, std::move (aNew));
      }
      if (static_cast<int> (aShared->size()) != aLength) {
        continue; // discretised differently: this face keeps nodes of its own there
      }
      // A seam edge comes up twice in one face, with a polygon for each side. Both passes use the
      // same shared entries, which closes the mesh along the seam.
      for (int j = 0; j < aLength; ++j) {
        const int aNode = anIndices (anIndices.Lower() + j);
        std::int32_t& aGlobal = (*aShared)[static_cast<std::size_t> (j)];
        if (aGlobal < 0) {
          aGlobal = AddNode (aPoint (aNode));
        }
        // The first assignment stands: a corner node is met again on the next edge and keeps its
        // number.
        if (aLocal[aNode] < 0) {
          aLocal[aNode] = aGlobal;
        }
      }
    }

    const bool anIsReversed = theFace.Orientation() == TopAbs_REVERSED;
    for (int t = 1; t <= aTriangulation->NbTriangles(); ++t) {
      int aCorner[3];
      aTriangulation->Triangle (t).Get (aCorner[0], aCorner[1], aCorner[2]);
      // The triangulation follows the surface, not the face's orientation. Swapping two corners, 1
      // 2 3 into 1 3 2, turns the triangle to the face's side.
      if (anIsReversed) {
        std::swap (aCorner[1], aCorner[2]);
      }
      ModelData_IndexedTriangleSet::Triangle aTriangle;
      for (int c = 0; c < 3; ++c) {
        std::int32_t& aGlobal = aLocal[aCorner[c]];
        if (aGlobal < 0) {
          aGlobal = AddNode (aPoint (aCorner[c]));
        }
        aTriangle[c] = aGlobal;
      }
      if (aTriangle[0] == aTriangle[1] || aTriangle[1] == aTriangle[2] || aTriangle[2] == aTriangle[0]) {
        continue; // collapsed on a degenerate edge
      }
      myTriangles.push_back (aTriangle);
    }
    // True tells that the face had a triangulation, even if its triangles collapsed and none was
    // stored.
    return true;
  }

  std::vector<gp_XYZ> myNodes;
  std::vector<ModelData_IndexedTriangleSet::Triangle> myTriangles;
  // The hasher ignores orientation, so a vertex or edge is found again when another face uses it
  // reversed.
  NCollection_DataMap<TopoDS_Shape, std::int32_t, TopTools_ShapeMapHasher> myVertexNodes;
  // Global nodes along an edge, in the order of the polygon of the face that met it first.
  NCollection_DataMap<TopoDS_Shape, std::vector<std::int32_t>, TopTools_ShapeMapHasher> myEdgeNodes;
};

//! The poly shape of one body; a null handle when it gives none. theIsComplete is
//! cleared when part of the body could not be meshed.
ModelData_PolyVertexSet MeshBody (const ModelData_Body& theBody, const ModelAlgo_BRepMesherParameters& theParameters,
                                  bool& theIsComplete)
{
  const TopoDS_Shape& aShape = theBody.Shape();
  switch (theBody.BodyType()) {
    case ModelData_Body::Solid:
    case ModelData_Body::Sheet: {
      const double aDeflection = LinearDeflection (aShape, theParameters);
      if (aDeflection <= 0.) {
        theIsComplete = false;
        return {};
      }
      // The mesh goes onto a copy: the caller's shapes keep what they had.
      const TopoDS_Shape aCopy = BRepBuilderAPI_Copy (aShape, false, false).Shape();
      // The copy shares the geometry but carries no earlier mesh. The deflection is passed as
      // absolute (false), because the fraction of the diagonal is already worked into it.
      BRepMesh_IncrementalMesh aMesher (aCopy, aDeflection, false, theParameters.AngularDeflection(),
                                        theParameters.IsParallel());
      TriangleSetBuilder aBuilder;
      if (theBody.BodyType() == ModelData_Body::Solid) {
        theIsComplete = aBuilder.AddFaces (aCopy);
      } else {
        // A sheet's closed shells are meshed outward, so that the mesh encloses their volume
        // positive whichever way round sewing left them; open shells and free faces keep
        // their sense.
        theIsComplete = true;
        for (TopExp_Explorer aShells (aCopy, TopAbs_SHELL); aShells.More(); aShells.Next()) {
          theIsComplete =
            aBuilder.AddFaces (internal::Algo_Shape::OutwardIfClosed (TopoDS::Shell (aShells.Current()))) && theIsComplete;
        }
        // The third argument leaves out faces inside shells, which the loop above has already
        // added.
        for (TopExp_Explorer aFaces (aCopy, TopAbs_FACE, TopAbs_SHELL); aFaces.More(); aFaces.Next()) {
          theIsComplete = aBuilder.AddFaces (aFaces.Current()) && theIsComplete;
        }
      }
      if (aBuilder.IsEmpty()) {
        theIsComplete = false;
        return {};
      }
      // Also reached with theIsComplete false: the faces that did mesh are returned although the
      // body counts as failed.
      return aBuilder.Result();
    }
    case ModelData_Body::Wireframe: {
      const double aDeflection = LinearDeflection (aShape, theParameters);
      TopTools_IndexedMapOfShape anEdges;
      // The map holds a shared edge once, so it gives one polyline however many wires use it.
      TopExp::MapShapes (aShape, TopAbs_EDGE, anEdges);
      ModelData_PolyLineSet aSet;
      for (int i = 1; i <= anEdges.Extent(); ++i) {
        const TopoDS_Edge& anEdge = TopoDS::Edge (anEdges (i));
        if (BRep_Tool::Degenerated (anEdge)) {
          continue;
        }
        std::vector<gp_XYZ> aPoints;
        // An edge without a curve, or a shape without extent, leaves aPoints empty and is counted
        // as failed just below.
        if (BRep_Tool::IsGeometric (anEdge) && aDeflection > 0.) {
          const BRepAdaptor_Curve aCurve (anEdge);
          const GCPnts_TangentialDeflection aSampler (aCurve, theParameters.AngularDeflection(), aDeflection);
          for (int j = 1; j <= aSampler.NbPoints(); ++j) {
            aPoints.push_back (aSampler.Value (j).XYZ());
          }
        }
        if (aPoints.size() < 2) {
          theIsComplete = false;
          continue;
        }
        // The sampler runs along the curve's parameter and disregards the edge's orientation, so a
        // reversed edge needs its points turned round.
        if (anEdge.Orientation() == TopAbs_REVERSED) {
          std::reverse (aPoints.begin(), aPoints.end());
        }
        aSet.AddPolyLine (aPoints);
      }
      if (aSet.NumberOfPolyLines() == 0) {
        theIsComplete = false;
        return {};
      }
      return std::move (aSet);
    }
    case ModelData_Body::Acorn: {
      TopTools_IndexedMapOfShape aVertices;
      TopExp::MapShapes (aShape, TopAbs_VERTEX, aVertices);
      std::vector<gp_XYZ> aPoints;
      for (int i = 1; i <= aVertices.Extent(); ++i) {
        aPoints.push_back (BRep_Tool::Pnt (TopoDS::Vertex (aVertices (i))).XYZ());
      }
      return ModelData_PolyPointSet (std::move (aPoints));
    }
    // Gives a null set but leaves theIsComplete alone, so MeshBRep passes over the body without
    // listing it as failed.
    case ModelData_Body::Undefined: break;
  }
  return {};
}

}

ModelData_PolyRepresentation ModelAlgo_SceneGraphConverter::MeshBRep (const ModelData_BRepRepresentation& theBRep,
                                                                      bool theCopyAppearances,
                                                                      const ModelAlgo_BRepMesherParameters& theParameters,
                                                                      const Base_UTF16String& theName,
                                                                      std::vector<std::size_t>* theFailedBodies)
{
  if (theBRep.IsNull()) {
    // A null result stands for a missing B-rep; if the B-rep exists but its bodies give nothing,
    // the result is an empty representation instead.
    return ModelData_PolyRepresentation (ModelData_BaseObject());
  }
  ModelData_PolyRepresentation aResult;
  if (!theName.IsEmpty()) {
    aResult.SetName (theName);
  }
  const ModelData_BodyList aBodies = theBRep.Get();
  for (std::size_t i = 0; i < aBodies.Size(); ++i) {
    const ModelData_Body& aBody = aBodies.Element (i);
    if (aBody.Shape().IsNull()) {
      continue;
    }
    bool anIsComplete = true;
    ModelData_PolyVertexSet aSet;
    // A failure raised by Open CASCADE costs this one body, whose partial result is dropped, and
    // the loop goes on. Exceptions of other kinds reach the caller.
    try {
      aSet = MeshBody (aBody, theParameters, anIsComplete);
    } catch (const Standard_Failure&) {
      anIsComplete = false;
      aSet = ModelData_PolyVertexSet();
    }
    if (!anIsComplete && theFailedBodies) {
      // The index is the position in theBRep.Get(), with skipped null bodies counted. The list is
      // appended to, not cleared first.
      theFailedBodies->push_back (i);
    }
    if (aSet.IsNull()) {
      continue;
    }
    if (theCopyAppearances) {
      // Looked up by the original shape, since the mesh was made on a copy with an identity of its
      // own.
      const ModelData_Appearance anAppearance = theBRep.Appearance (aBody.Shape());
      if (!anAppearance.IsNull()) {
        aSet.SetAppearance (anAppearance);
      }
    }
    aResult.Add (aSet);
  }
  return aResult;
}

ModelData_PolyRepresentation ModelAlgo_SceneGraphConverter::CreatePolyForBRep (ModelData_Part& thePart,
                                                                               bool theCopyAppearances,
                                                                               const ModelAlgo_BRepMesherParameters& theParameters,
                                                                               const Base_UTF16String& theName)
{
  const ModelData_BRepRepresentation aBRep = thePart.BRepRepresentation();
  // Without a B-rep the part is left unchanged and the caller gets a null representation.
  if (aBRep.IsNull()) {
    return ModelData_PolyRepresentation (ModelData_BaseObject());
  }
  // No failure list is passed, so bodies that could not be meshed are simply absent from the
  // result. The mesh is added to the part even when it holds no shapes.
  ModelData_PolyRepresentation aMesh = MeshBRep (aBRep, theCopyAppearances, theParameters, theName);
  thePart.AddRepresentation (aMesh);
  return aMesh;
}

}

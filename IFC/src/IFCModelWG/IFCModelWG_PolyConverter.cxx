/*
 * Turns the triangle, polyline and point sets of one part into one IFC representation item each.
 * Triangles are checked first, then become shared points, then faces, and a count of edge uses
 * decides between a closed and an open shell. Polylines and points both go through one template
 * that fills a curve set. A result that is not null passes through AddPolyStyle just before it is
 * returned, while an empty set gives a null handle and records no style.
 */
#include <IFCModelWG_PolyConverter.hxx>

#include <Base_ImportErrorImpl.hxx>
#include <Base_RWInfo.hxx>
#include <Base_SharedRecord.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWG_Styles.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_IndexedTriangleSet.hxx>
#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyPointSet.hxx>

#include <gp_Pnt.hxx>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace mirol {
namespace internal {

namespace {

//! Sets of more triangles than this are converted with parallel loops.
const std::size_t THE_PARALLEL_FACES = 100;

// Packs an edge into one key that ignores its direction: the smaller index fills the upper 32
// bits, so 7-3 and 3-7 both give (3 << 32) | 7. Indices must not be negative; the caller passes
// corners of valid triangles only.
std::uint64_t EdgeKey (std::int32_t theFirst, std::int32_t theSecond) noexcept
{
  const auto aLow = static_cast<std::uint32_t> (std::min (theFirst, theSecond));
  const auto aHigh = static_cast<std::uint32_t> (std::max (theFirst, theSecond));
  // The low index is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  return (static_cast<std::uint64_t> (aLow) << 32) | aHigh;
}

//! The styled curve set of theCount elements of theSet, element i made by theElement (i,
//! the unit coefficient); nothing when theCount is 0.
template <typename Element>
IFCSchema_IfcRepresentationItemHandle MakeCurveSet (const ModelData_PolyVertexSet& theSet, std::size_t theCount,
                                                    IFCModelWG_PartConverterContext& theContext, Element theElement)
{
  // Returning before the entity is made keeps an empty curve set, and a style for it, out of the
  // context.
  if (theCount == 0) {
    return {};
  }
  const double aCoef = theContext.myParameters->UnitCoef();
  IFCSchema_IfcGeometricCurveSetHandle aCurveSet = MakeEntity<IFCSchema_IfcGeometricCurveSet>();
  for (std::size_t i = 0; i < theCount; ++i) {
    aCurveSet->Elements.emplace_back (theElement (i, aCoef));
  }
  AddPolyStyle (theContext, theSet, aCurveSet);
  return aCurveSet;
}

}

IFCSchema_IfcRepresentationItemHandle ConvertTriangleSet (const ModelData_IndexedTriangleSet& theSet,
                                                          IFCModelWG_PartConverterContext& theContext)
{
  const std::size_t aNbFaces = theSet.NumberOfFaces();
  if (aNbFaces == 0) {
    return {};
  }
  const double aCoef = theContext.myParameters->UnitCoef();
  const std::size_t aNbVertices = theSet.NumberOfVertices();

  // The corners of each triangle; a triangle with a corner outside the vertices or two
  // equal corners has no face and counts no edge.
  std::vector<std::array<std::int32_t, 3>> aCorners (aNbFaces);
  // Filled by the serial loop below and only read by the face steps.
  std::vector<char> aValid (aNbFaces, 0);
  std::size_t aNbInvalid = 0;
  for (std::size_t f = 0; f < aNbFaces; ++f) {
    bool anIsValid = true;
    for (std::size_t c = 0; c < 3; ++c) {
      // The index is stored even when it is out of range, so aCorners may be used as indices only
      // where aValid is set.
      const std::int32_t anIndex = theSet.CoordinateIndex (f, c);
      aCorners[f][c] = anIndex;
      anIsValid = anIsValid && anIndex >= 0 && static_cast<std::size_t> (anIndex) < aNbVertices;
    }
    // Corners (4, 4, 9) fail here. Counted, they would add an edge 4-4 used once, and a closed
    // shell would be taken for an open one.
    anIsValid = anIsValid && aCorners[f][0] != aCorners[f][1] && aCorners[f][1] != aCorners[f][2]
                && aCorners[f][2] != aCorners[f][0];
    aValid[f] = anIsValid ? 1 : 0;
    aNbInvalid += anIsValid ? 0 : 1;
  }
  // One error covers the whole set, with a text such as "2 of 50", and the remaining triangles are
  // still converted.
  if (aNbInvalid > 0 && theContext.myInfo) {
    const std::string aCount = std::to_string (aNbInvalid) + " of " + std::to_string (aNbFaces);
    theContext.myInfo->ImportErrors().push_back (Base_ImportError (Base_MakeShared<Base_ImportErrorImpl> (
      Base_UTF16String ("Triangles with corners outside the vertices or repeated left out"), theContext.myName,
      Base_UTF16String (aCount), Base_UTF16String())));
  }

  // One point per vertex, each written by its own step; one face slot per triangle.
  std::vector<IFCSchema_IfcCartesianPointHandle> aPoints (aNbVertices);
  // Sized in advance so that each step writes only its own slot; the slot of an invalid triangle
  // stays null.
  std::vector<IFCSchema_IfcFaceHandle> aFaces (aNbFaces);
  const auto aVertexStep = [&] (std::size_t v) { aPoints[v] = ConvertCartesianPoint (gp_Pnt (theSet.Coordinate (v)), aCoef); };
  const auto aFaceStep = [&] (std::size_t f) {
    // Must come before the loop is built, since the corners of an invalid triangle may lie outside
    // aPoints.
    if (!aValid[f]) {
      return;
    }
    // Copies handles, not points, so triangles with a common corner refer to the same point
    // entity.
    Base_Vector<IFCSchema_IfcCartesianPointHandle> aLoop {aPoints[aCorners[f][0]], aPoints[aCorners[f][1]],
                                                          aPoints[aCorners[f][2]]};
    IFCSchema_IfcFaceOuterBoundHandle aBound = MakeEntity<IFCSchema_IfcFaceOuterBound>();
    aBound->Bound = CreatePolyLoop (aLoop);
    aBound->Orientation = true;
    aFaces[f] = CreateFace (aBound);
  };
  // 100 triangles still run serially, 101 in parallel. In both branches the points come first,
  // because the face steps read their handles from aPoints.
  if (theContext.myParameters->ParallelProcessing() && aNbFaces > THE_PARALLEL_FACES) {
    IFCG_ParallelFor (0, aNbVertices, aVertexStep);
    IFCG_ParallelFor (0, aNbFaces, aFaceStep);
  } else {
    for (std::size_t v = 0; v < aNbVertices; ++v) {
      aVertexStep (v);
    }
    for (std::size_t f = 0; f < aNbFaces; ++f) {
      aFaceStep (f);
    }
  }

  // Closed when every edge is used by two triangles or more.
  std::unordered_map<std::uint64_t, std::size_t> anEdges;
  // A closed triangle mesh has three edges for every two triangles (a tetrahedron: 4 faces, 6
  // edges), so room for two per triangle usually avoids rehashing.
  anEdges.reserve (aNbFaces * 2);
  Base_Vector<IFCSchema_IfcFaceHandle> aFaceList;
  aFaceList.reserve (aNbFaces);
  // Serial because all triangles share the edge map; it also keeps the faces in triangle order.
  for (std::size_t f = 0; f < aNbFaces; ++f) {
    if (!aValid[f]) {
      continue;
    }
    const auto& aTriangle = aCorners[f];
    ++anEdges[EdgeKey (aTriangle[0], aTriangle[1])];
    ++anEdges[EdgeKey (aTriangle[1], aTriangle[2])];
    ++anEdges[EdgeKey (aTriangle[2], aTriangle[0])];
    aFaceList.push_back (aFaces[f]);
  }
  // Needed before the closed test: all_of is true for an empty map, so a set with no valid
  // triangle would become a B-rep with an empty shell.
  if (aFaceList.empty()) {
    return {};
  }
  // In a tetrahedron each of the 6 edges counts 2, so it is closed; without one face three edges
  // count 1 and the shell is open.
  const bool anIsClosed =
    std::all_of (anEdges.begin(), anEdges.end(), [] (const auto& theEdge) { return theEdge.second > 1; });

  IFCSchema_IfcRepresentationItemHandle anItem;
  if (anIsClosed) {
    IFCSchema_IfcFacetedBrepHandle aBrep = MakeEntity<IFCSchema_IfcFacetedBrep>();
    aBrep->Outer = CreateClosedShell (aFaceList);
    anItem = aBrep;
  } else {
    IFCSchema_IfcShellBasedSurfaceModelHandle aModel = MakeEntity<IFCSchema_IfcShellBasedSurfaceModel>();
    aModel->SbsmBoundary.emplace_back (IFCSchema_IfcShell (CreateOpenShell (aFaceList)));
    anItem = aModel;
  }
  AddPolyStyle (theContext, theSet, anItem);
  return anItem;
}

// Each vertex gets a new point, divided by the unit coefficient: with a coefficient of 1000, X =
// 2500 is written as 2.5.
IFCSchema_IfcRepresentationItemHandle ConvertPolyLineSet (const ModelData_PolyLineSet& theSet,
                                                          IFCModelWG_PartConverterContext& theContext)
{
  return MakeCurveSet (theSet, theSet.NumberOfPolyLines(), theContext, [&theSet] (std::size_t theLine, double theCoef) {
    IFCSchema_IfcPolylineHandle aPolyline = MakeEntity<IFCSchema_IfcPolyline>();
    const std::size_t aNbVertices = theSet.NumberOfVertices (theLine);
    for (std::size_t v = 0; v < aNbVertices; ++v) {
      const gp_XYZ& aPoint = theSet.Coordinate (theLine, v);
      aPolyline->Points.push_back (CreateCartesianPoint (aPoint.X() / theCoef, aPoint.Y() / theCoef, aPoint.Z() / theCoef));
    }
    return IFCSchema_IfcGeometricSetSelect (aPolyline);
  });
}

IFCSchema_IfcRepresentationItemHandle ConvertPointSet (const ModelData_PolyPointSet& theSet,
                                                       IFCModelWG_PartConverterContext& theContext)
{
  return MakeCurveSet (theSet, theSet.NumberOfVertices(), theContext, [&theSet] (std::size_t theVertex, double theCoef) {
    return IFCSchema_IfcGeometricSetSelect (ConvertCartesianPoint (gp_Pnt (theSet.Coordinate (theVertex)), theCoef));
  });
}

}
}

/*
 * Converts IFC triangulated and polygonal face sets into a shell of planar faces, and can turn a
 * closed shell into a solid. Both handlers run one shared frame, which makes a builder, has it
 * convert the coordinate list to vertices and then feeds it the polygons one by one; the vertices
 * must come first, since polygons refer to them by index. Neighbouring polygons share edges
 * through the generator context's edge map, and the test for a closed shell counts on that
 * sharing. An error ends the set without a result, while polygons that were split or left out are
 * counted and reported in a warning whose text can be parsed back into the counts.
 */
#include <IFCGTopo_FaceSets.hxx>

#include <IFCGTopo_Edges.hxx>

#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_Paste.hxx>

#include <Base_GeneratorV2.hxx>
#include <IFCSchema_IfcCartesianPointList3D.hxx>
#include <IFCSchema_IfcIndexedPolygonalFace.hxx>
#include <IFCSchema_IfcIndexedPolygonalFaceWithVoids.hxx>
#include <IFCSchema_IfcPolygonalFaceSet.hxx>
#include <IFCSchema_IfcTriangulatedFaceSet.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include <string>
#include <vector>

namespace mirol {
namespace internal {

namespace {

// Also the message when the generator has no suitable context and when a polygonal set holds a
// null face.
const char* const THE_VERTEX_ERROR = "Failed to convert a vertex in face set";
const char* const THE_EDGE_ERROR = "Failed to convert an edge in face set";
const char* const THE_FACE_ERROR = "Failed to make planar face";

//! The planarity tolerance of a face, in file length units.
constexpr double THE_PLANARITY_TOLERANCE = 0.01;

//! The messages of one kind of face set.
struct FaceSetTexts
{
  const char* NoCoordinates;
  const char* NoFaces;
  // Goes before the builder's error text, which names the step but not the kind of set.
  const char* FailPrefix;
  const char* ConvertError;
  // Opens the warning about repaired faces, in front of the colon that the parser looks for.
  const char* Kind;
};

const FaceSetTexts THE_TRIANGULATED_TEXTS = {"Triangulated face set has no coordinates",
                                             "Triangulated face set has no faces", "Triangulated face set fail: ",
                                             "Triangulated face set convert error", "Triangulated face set"};

const FaceSetTexts THE_POLYGONAL_TEXTS = {"Polygonal face set has no coordinates", "Polygonal face set has no faces",
                                          "Polygonal face set fail: ", "Polygonal face set convert error",
                                          "Polygonal face set"};

// Used both to write the warning and to parse it, so a change here stays consistent between the
// two; the leading and trailing spaces are part of the match.
const char* const THE_TRIANGULATED_COUNT = " polygons triangulated, ";
const char* const THE_DEGENERATE_COUNT = " degenerate polygons skipped";

//! The 1-based theIndex as a position in a list of theSize entries; false outside the list.
bool ToPosition (std::int32_t theIndex, std::size_t theSize, std::size_t& thePosition)
{
  // Zero has to be refused before the subtraction, where it would wrap to a huge position. With 4
  // entries, indices 1 to 4 give positions 0 to 3, while 0, -1 and 5 are refused.
  if (theIndex < 1 || static_cast<std::size_t> (theIndex) > theSize) {
    return false;
  }
  thePosition = static_cast<std::size_t> (theIndex) - 1;
  return true;
}

const Base_Vector<Base_Vector<std::int32_t>>& NoInnerLists()
{
  // Static, so that the returned reference stays valid after the call.
  static const Base_Vector<Base_Vector<std::int32_t>> anEmpty;
  return anEmpty;
}

//! The frame shared by both handlers; theAddFaces runs the faces through the builder.
template <class TheFaces>
void ConvertFaceSet (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcTessellatedFaceSet& theEntity,
                     bool theHasFaces, const boost::optional<Base_Vector<std::int32_t>>& thePnIndex,
                     const FaceSetTexts& theTexts, const TheFaces& theAddFaces)
{
  // The dispatcher's result is set in the last step alone: each early return adds a fail message
  // and leaves the result as it was.
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();
  const IFCSchema_IfcCartesianPointList3D* aPoints = theEntity.Coordinates.get();
  if (aPoints == nullptr || aPoints->CoordList.empty()) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), theTexts.NoCoordinates);
    return;
  }
  if (!theHasFaces) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), theTexts.NoFaces);
    return;
  }
  // Shared by both steps: set by the vertex step it keeps the faces from being run, set by the
  // face step it discards the shell with the faces already added.
  IFCGTopo_FaceSetError anError;
  IFCGTopo_FaceSetBuilder aBuilder (aGenerator, thePnIndex);
  aBuilder.ConvertFaceSetVertices (aPoints->CoordList, anError);
  if (!anError) {
    theAddFaces (aBuilder, anError);
  }
  if (anError) {
    const std::string aText = std::string (theTexts.FailPrefix) + *anError;
    AddFailMessage (aGenerator, theDispatcher.Entity(), aText.c_str());
    return;
  }
  if (aBuilder.Shell().IsNull()) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), theTexts.ConvertError);
    return;
  }
  if (aBuilder.NbFaces() == 0) {
    // Every polygon was degenerate: the set fails as with one bad polygon.
    const std::string aText = std::string (theTexts.FailPrefix) + THE_FACE_ERROR;
    AddFailMessage (aGenerator, theDispatcher.Entity(), aText.c_str());
    return;
  }
  // Repaired polygons do not fail the set; it gets its shell together with the warning.
  if (aBuilder.NbTriangulated() != 0 || aBuilder.NbDegenerate() != 0) {
    const std::string aText =
        IFCGTopo_RepairedFacesText (theTexts.Kind, aBuilder.NbTriangulated(), aBuilder.NbDegenerate());
    AddWarning (aGenerator, theDispatcher.Entity(), aText.c_str());
  }
  theDispatcher.Result() = new TopoDS_HShape (aBuilder.Shell());
}

}

// The cast gives null when the generator's context is of another kind. The constructor does not
// report that; ConvertFaceSetVertices does, as an error.
IFCGTopo_FaceSetBuilder::IFCGTopo_FaceSetBuilder (Base_GeneratorV2& theGenerator,
                                                  const boost::optional<Base_Vector<std::int32_t>>& thePnIndex)
: myGenerator (theGenerator),
  myContext (std::dynamic_pointer_cast<IFCG_GeneratorContext> (theGenerator.Context())),
  myPnIndex (thePnIndex)
{
  myBuilder.MakeShell (myShell);
}

// Fills myVertices in the order of the coordinate list, so that a position in one is a position in
// the other. Stops at the first point that has fewer than three coordinates or gets no vertex;
// coordinates after the third are ignored.
void IFCGTopo_FaceSetBuilder::ConvertFaceSetVertices (const Base_Vector<Base_Vector<double>>& theCoordList,
                                                      IFCGTopo_FaceSetError& theError)
{
  if (!myContext) {
    theError = THE_VERTEX_ERROR;
    return;
  }
  const double aCoef = myGenerator.UnitCoef();
  myVertices.resize (theCoordList.size());
  Handle (TopoDS_HShape) aVertex;
  for (std::size_t i = 0; i < theCoordList.size(); ++i) {
    const Base_Vector<double>& aXYZ = theCoordList[i];
    if (aXYZ.size() < 3) {
      theError = THE_VERTEX_ERROR;
      return;
    }
    // The vertex comes from the context's pool instead of being built here, because edges are
    // looked up by their vertices: polygons share an edge only when they share both of its ends.
    myContext->FindOrMakeVertex (aVertex, gp_Pnt (aXYZ[0] * aCoef, aXYZ[1] * aCoef, aXYZ[2] * aCoef));
    if (aVertex.IsNull() || aVertex->Shape().IsNull()) {
      theError = THE_VERTEX_ERROR;
      return;
    }
    myVertices[i] = TopoDS::Vertex (aVertex->Shape());
  }
}

// With a PnIndex the lookup takes two steps, both 1-based and range-checked. For PnIndex (3, 1,
// 2), index 1 reads the entry 3 and so gives the vertex at position 2; without PnIndex, index 1
// gives position 0.
bool IFCGTopo_FaceSetBuilder::FindVertex (std::int32_t theIndex, TopoDS_Vertex& theVertex) const
{
  std::size_t aPosition = 0;
  if (myPnIndex) {
    std::size_t anEntry = 0;
    if (!ToPosition (theIndex, myPnIndex->size(), anEntry)
        || !ToPosition ((*myPnIndex)[anEntry], myVertices.size(), aPosition)) {
      return false;
    }
  } else if (!ToPosition (theIndex, myVertices.size(), aPosition)) {
    return false;
  }
  theVertex = myVertices[aPosition];
  return true;
}

// A null wire comes back only together with an error. An empty index list is no error and gives an
// empty wire that is not null.
TopoDS_Wire IFCGTopo_FaceSetBuilder::MakeFaceSetWire (const Base_Vector<std::int32_t>& theIndices,
                                                      IFCGTopo_FaceSetError& theError)
{
  TopoDS_Wire aWire;
  myBuilder.MakeWire (aWire);
  const std::size_t aCount = theIndices.size();
  if (aCount == 0) {
    return aWire;
  }
  std::vector<TopoDS_Vertex> aVertices (aCount);
  for (std::size_t i = 0; i < aCount; ++i) {
    if (!FindVertex (theIndices[i], aVertices[i])) {
      theError = THE_VERTEX_ERROR;
      return TopoDS_Wire();
    }
  }
  // The context is not null here: without one myVertices stays empty, and FindVertex has already
  // refused the first index. The last vertex is joined to the first, so indices 1, 2, 3 give the
  // edges 1-2, 2-3 and 3-1.
  if (!IFCGTopo_AddPolygonEdges (aVertices, myContext->EdgeMap(), myBuilder, aWire)) {
    theError = THE_EDGE_ERROR;
    return TopoDS_Wire();
  }
  return aWire;
}

// Builds the wires of the outline and of all holes before any face, so a bad index in a hole adds
// nothing of this polygon to the shell.
void IFCGTopo_FaceSetBuilder::ConvertFaceSetFaces (const Base_Vector<std::int32_t>& theOuter,
                                                   const Base_Vector<Base_Vector<std::int32_t>>& theInners,
                                                   IFCGTopo_FaceSetError& theError)
{
  const TopoDS_Wire anOuter = MakeFaceSetWire (theOuter, theError);
  if (anOuter.IsNull() || theError) {
    return;
  }
  std::vector<TopoDS_Wire> aHoles;
  for (const Base_Vector<std::int32_t>& anInner : theInners) {
    aHoles.push_back (MakeFaceSetWire (anInner, theError));
    if (aHoles.back().IsNull() || theError) {
      return;
    }
  }
  // Scaled like the vertices: a unit coefficient of 1000 gives a tolerance of 10, a coefficient of
  // 1 gives 0.01.
  const double aTolerance = myGenerator.UnitCoef() * THE_PLANARITY_TOLERANCE;
  TopoDS_Face aFace = MakePlanarFace (anOuter, aTolerance, myGenerator);
  if (aFace.IsNull()) {
    // Not planar, or degenerate: the polygon (with its holes) is split into triangles in
    // its own plane, a degenerate one is left out.
    std::vector<TopoDS_Face> aTriangles;
    const IFCGTopo_PolygonOutcome anOutcome =
        MakePolygonFaces (anOuter, aHoles, aTolerance, myGenerator.Context().get(), aTriangles);
    if (anOutcome == IFCGTopo_PolygonOutcome::Triangulated) {
      for (const TopoDS_Face& aTriangle : aTriangles) {
        myBuilder.Add (myShell, aTriangle);
      }
      // Counts the triangles as faces but the polygon once: a polygon split into two triangles
      // adds 2 to myNbFaces and 1 to myNbTriangulated.
      myNbFaces += aTriangles.size();
      ++myNbTriangulated;
    } else if (anOutcome == IFCGTopo_PolygonOutcome::Degenerate) {
      // Not an error for this polygon; ConvertFaceSet fails the set only if no polygon leaves a
      // face.
      ++myNbDegenerate;
    } else {
      theError = THE_FACE_ERROR;
    }
    return;
  }
  // The holes must go in before the face joins the shell: adding a shape to another freezes it,
  // and BRep_Builder throws TopoDS_FrozenShape when something is added to a frozen shape.
  for (const TopoDS_Wire& aWire : aHoles) {
    myBuilder.Add (aFace, aWire);
  }
  myBuilder.Add (myShell, aFace);
  ++myNbFaces;
}

void IFCGTopo_ConvertTriangulatedFaceSet (IFCG_DriverDispatcher& theDispatcher,
                                          const IFCSchema_IfcTriangulatedFaceSet& theEntity)
{
  // Keeps a counted reference to the entity until the function returns, as the lambda below refers
  // to it.
  const boost::intrusive_ptr<IFCSchema_IfcTriangulatedFaceSet> aHold = IFCG_DriverDispatcher::Hold (theEntity);
  ConvertFaceSet (theDispatcher, theEntity, !theEntity.CoordIndex.empty(), theEntity.PnIndex, THE_TRIANGULATED_TEXTS,
                  [&theEntity] (IFCGTopo_FaceSetBuilder& theBuilder, IFCGTopo_FaceSetError& theError) {
                    for (const Base_Vector<std::int32_t>& aTriangle : theEntity.CoordIndex) {
                      theBuilder.ConvertFaceSetFaces (aTriangle, NoInnerLists(), theError);
                      // Stops at the first error, so that a later polygon cannot replace its
                      // message.
                      if (theError) {
                        return;
                      }
                    }
                  });
}

void IFCGTopo_ConvertPolygonalFaceSet (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcPolygonalFaceSet& theEntity)
{
  const boost::intrusive_ptr<IFCSchema_IfcPolygonalFaceSet> aHold = IFCG_DriverDispatcher::Hold (theEntity);
  ConvertFaceSet (theDispatcher, theEntity, !theEntity.Faces.empty(), theEntity.PnIndex, THE_POLYGONAL_TEXTS,
                  [&theEntity] (IFCGTopo_FaceSetBuilder& theBuilder, IFCGTopo_FaceSetError& theError) {
                    for (const auto& aFace : theEntity.Faces) {
                      if (!aFace) {
                        theError = THE_VERTEX_ERROR;
                        return;
                      }
                      // Only the subtype with voids carries inner loops; any other face is
                      // converted with an empty list of holes.
                      const auto* aWithVoids = dynamic_cast<const IFCSchema_IfcIndexedPolygonalFaceWithVoids*> (aFace.get());
                      theBuilder.ConvertFaceSetFaces (aFace->CoordIndex,
                                                      aWithVoids ? aWithVoids->InnerCoordIndices : NoInnerLists(),
                                                      theError);
                      if (theError) {
                        return;
                      }
                    }
                  });
}

// For the kind "Polygonal face set" and the counts 12 and 3 the text is "Polygonal face set: 12
// polygons triangulated, 3 degenerate polygons skipped".
std::string IFCGTopo_RepairedFacesText (const char* theKind, std::size_t theTriangulated, std::size_t theDegenerate)
{
  return std::string (theKind) + ": " + std::to_string (theTriangulated) + THE_TRIANGULATED_COUNT
         + std::to_string (theDegenerate) + THE_DEGENERATE_COUNT;
}

// The inverse of IFCGTopo_RepairedFacesText, for any kind in front of the colon. The two counts
// are written only when the whole text matches; on false they keep their values.
bool IFCGTopo_ParseRepairedFacesText (const std::string& theText, std::size_t& theTriangulated,
                                      std::size_t& theDegenerate)
{
  const std::size_t aColon = theText.find (": ");
  const std::size_t aMiddle = theText.find (THE_TRIANGULATED_COUNT);
  const std::string anEnd (THE_DEGENERATE_COUNT);
  if (aColon == std::string::npos || aMiddle == std::string::npos || aMiddle < aColon || theText.size() < anEnd.size()
      || theText.compare (theText.size() - anEnd.size(), anEnd.size(), anEnd) != 0) {
    return false;
  }
  const std::size_t aSecond = aMiddle + std::char_traits<char>::length (THE_TRIANGULATED_COUNT);
  // In "Polygonal face set: 12 polygons triangulated, ..." the colon is at 18 and the middle text
  // at 22, so the count is the 2 characters from 20.
  const std::string aFirstCount = theText.substr (aColon + 2, aMiddle - aColon - 2);
  const std::string aSecondCount = theText.substr (aSecond, theText.size() - anEnd.size() - aSecond);
  // Also catches a missing count. The fixed texts then overlap by a space, the length passed to
  // substr wraps round and the rest of the text is taken, whose letters are refused here.
  auto isCount = [] (const std::string& theCount) {
    return !theCount.empty() && theCount.find_first_not_of ("0123456789") == std::string::npos;
  };
  if (!isCount (aFirstCount) || !isCount (aSecondCount)) {
    return false;
  }
  theTriangulated = std::stoull (aFirstCount);
  theDegenerate = std::stoull (aSecondCount);
  return true;
}

// Returns a solid only for a shell whose edges each lie in exactly two faces and which can be
// oriented; any other shape comes back unchanged.
TopoDS_Shape IFCGTopo_SolidOfClosedShell (const TopoDS_Shape& theShape)
{
  if (theShape.IsNull() || theShape.ShapeType() != TopAbs_SHELL) {
    return theShape;
  }
  TopTools_IndexedDataMapOfShapeListOfShape aFacesOfEdges;
  // Edges are matched by identity, not by position, so two faces that meet along separate
  // coincident edges count as open. A face that uses an edge twice is listed once for it.
  TopExp::MapShapesAndUniqueAncestors (theShape, TopAbs_EDGE, TopAbs_FACE, aFacesOfEdges);
  // Without edges the loop below would find nothing wrong and let an empty shell through.
  if (aFacesOfEdges.IsEmpty()) {
    return theShape;
  }
  for (Standard_Integer i = 1; i <= aFacesOfEdges.Extent(); ++i) {
    // In a closed box each of the 12 edges has two faces; without one face, four edges have a
    // single face and the shell is returned as it is.
    if (aFacesOfEdges (i).Extent() != 2) {
      return theShape;
    }
  }
  BRep_Builder aBuilder;
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, theShape);
  if (!BRepLib::OrientClosedSolid (aSolid)) {
    return theShape;
  }
  if (aSolid.Orientation() == TopAbs_REVERSED) {
    // The classifier turns the solid round; keep the solid forward and its shell reversed.
    TopoDS_Solid aForward;
    aBuilder.MakeSolid (aForward);
    // Reversed() gives a turned copy, so the caller's shell keeps its orientation. A new solid is
    // needed because aSolid already holds the shell unreversed.
    aBuilder.Add (aForward, theShape.Reversed());
    return aForward;
  }
  return aSolid;
}

}
}

#ifndef IFCGTopo_FaceSets_HeaderFile
#define IFCGTopo_FaceSets_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <BRep_Builder.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mirol {
namespace internal {

class Base_GeneratorV2;
class IFCG_DriverDispatcher;
class IFCG_GeneratorContext;

//! The error of one face-set conversion: absent while all goes well; the first step that
//! fails sets it and the conversion stops.
using IFCGTopo_FaceSetError = boost::optional<std::string>;

//! Builds the shell of one indexed mesh (IfcTriangulatedFaceSet, IfcPolygonalFaceSet): the
//! points become pooled vertices of the generator context, each polygon a closed wire whose
//! edges are shared through the context's edge map with every other polygon (and poly loop)
//! running along the same two vertices, and each wire a planar face. One builder lives on
//! the stack of one handler call.
//!
//! Indices count from 1. Without a point-index list an index selects a point of the
//! coordinate list; with one it selects an entry of the point-index list, which selects the
//! point. Every index is checked against the list it reads: an index outside a list sets
//! the error "Failed to convert a vertex in face set".
class MIROLIFC_EXPORT IFCGTopo_FaceSetBuilder
{
public:
  //! A builder over theGenerator with an optional copy of the entity's PnIndex; its shell
  //! starts empty.
  IFCGTopo_FaceSetBuilder (Base_GeneratorV2& theGenerator, const boost::optional<Base_Vector<std::int32_t>>& thePnIndex);

  //! Fills the vertex list from theCoordList (each entry's first three values times the
  //! unit coefficient, pooled). An entry with fewer than three values, a point the pool
  //! refuses or a generator without an IFCG_GeneratorContext sets the error.
  void ConvertFaceSetVertices (const Base_Vector<Base_Vector<double>>& theCoordList, IFCGTopo_FaceSetError& theError);

  //! Adds the face of theOuter with the holes of theInners to the shell: a planar face of
  //! the outer wire (tolerance: unit coefficient x 0.01), then the inner wires as they are.
  //! A polygon that is not planar within the tolerance is added as planar triangles cut
  //! round its holes (MakePolygonFaces) and counted as triangulated; a degenerate polygon
  //! (fewer than three distinct corners, no area) adds nothing and is counted as skipped.
  //! Nothing is added once the error is set.
  void ConvertFaceSetFaces (const Base_Vector<std::int32_t>& theOuter,
                            const Base_Vector<Base_Vector<std::int32_t>>& theInners, IFCGTopo_FaceSetError& theError);

  //! The closed wire of theIndices (empty for an empty list); null once the error is set.
  TopoDS_Wire MakeFaceSetWire (const Base_Vector<std::int32_t>& theIndices, IFCGTopo_FaceSetError& theError);

  //! The shell of the faces added so far.
  const TopoDS_Shell& Shell() const noexcept { return myShell; }

  //! The number of faces added to the shell so far (triangles of a split polygon each count).
  std::size_t NbFaces() const noexcept { return myNbFaces; }

  //! The polygons split into triangles so far.
  std::size_t NbTriangulated() const noexcept { return myNbTriangulated; }

  //! The degenerate polygons skipped so far.
  std::size_t NbDegenerate() const noexcept { return myNbDegenerate; }

private:
  //! The vertex of index theIndex (counting from 1) through the index mapping; false when
  //! an index falls outside its list.
  bool FindVertex (std::int32_t theIndex, TopoDS_Vertex& theVertex) const;

  std::vector<TopoDS_Vertex> myVertices;
  Base_GeneratorV2& myGenerator;
  std::shared_ptr<IFCG_GeneratorContext> myContext;
  boost::optional<Base_Vector<std::int32_t>> myPnIndex;
  TopoDS_Shell myShell;
  BRep_Builder myBuilder;
  std::size_t myNbFaces = 0;
  std::size_t myNbTriangulated = 0;
  std::size_t myNbDegenerate = 0;
};

//! The warning of a set of faces (theKind, e.g. "Triangulated face set") that had polygons
//! split into triangles or skipped as degenerate: "<kind>: N polygons triangulated, M
//! degenerate polygons skipped".
MIROLIFC_EXPORT std::string IFCGTopo_RepairedFacesText (const char* theKind, std::size_t theTriangulated,
                                                        std::size_t theDegenerate);

//! Reads the counts back from a text of IFCGTopo_RepairedFacesText; false for another text.
MIROLIFC_EXPORT bool IFCGTopo_ParseRepairedFacesText (const std::string& theText, std::size_t& theTriangulated,
                                                      std::size_t& theDegenerate);

//! The handler of IfcTriangulatedFaceSet: a shell of triangles.
MIROLIFC_EXPORT void IFCGTopo_ConvertTriangulatedFaceSet (IFCG_DriverDispatcher& theDispatcher,
                                                          const IFCSchema_IfcTriangulatedFaceSet& theEntity);

//! The handler of IfcPolygonalFaceSet: a shell of polygons, with holes.
MIROLIFC_EXPORT void IFCGTopo_ConvertPolygonalFaceSet (IFCG_DriverDispatcher& theDispatcher,
                                                       const IFCSchema_IfcPolygonalFaceSet& theEntity);

//! A boolean operand as the operation should see it: a closed shell (every edge shared by
//! exactly two of its faces) becomes a solid with a positive volume; any other shape is
//! returned as it is. The shell itself is not changed.
MIROLIFC_EXPORT TopoDS_Shape IFCGTopo_SolidOfClosedShell (const TopoDS_Shape& theShape);

}
}

#endif

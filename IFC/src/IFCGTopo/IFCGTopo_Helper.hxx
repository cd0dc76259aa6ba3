#ifndef IFCGTopo_Helper_HeaderFile
#define IFCGTopo_Helper_HeaderFile

#include <IFCBase_Export.hxx>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

namespace mirol {
namespace internal {

class IFCGGeom_Profile;

//! Topology services of the geometry generation.
class MIROLIFC_EXPORT IFCGTopo_Helper
{
public:
  //! Decides whether the result of a boolean operation may be used. Sub-shapes oriented
  //! INTERNAL or EXTERNAL are stripped first (theShape may then be replaced by a cleaned
  //! copy, which the caller goes on with). A shape that the checker finds valid is accepted,
  //! and so is one whose faults are all of the tolerated kinds: empty or self-intersecting
  //! wires, empty, unorientable or not connected shells. With theInParallel the checker
  //! runs its checks of the sub-shapes on all cores (the same answer).
  static bool IsBOPResultValid (TopoDS_Shape& theShape, bool theInParallel = false);

  // Profile faces (IFCGTopo_SweepFace.cxx).

  //! The face of theProfile on the plane z = 0 (normal +Z), its holes added and its
  //! orientation fixed; a face that neither IsPlainProfileFace nor the checker accepts is
  //! repaired (crossing edges cut, wires fixed with theTolerance) and answered valid or not.
  //! Null when the outline or a hole does not close.
  static TopoDS_Face MakeSweepFaceFromProfile (const IFCGGeom_Profile& theProfile, double theTolerance);

  //! The quick check of a profile face, in O(n log n) for n edges that do not crowd: one
  //! wire on a plane, whose edges, in their stored order, are not degenerate, lie on the
  //! plane, end at their vertices and chain end to start back to the first, and no two of
  //! which come within their tolerances of each other except consecutive ones at their
  //! common vertex. True: the face needs no repair (the full analysis would find it valid).
  //! False: the quick check cannot tell (holes, edges out of order, curved edges whose boxes
  //! overlap, edges that meet or fold back), and the full analysis decides.
  static bool IsPlainProfileFace (const TopoDS_Face& theFace);

  //! Cuts the edges of theFace back at their crossings (the longer piece of each cut
  //! edge stays) and removes from the later edge of an overlapping pair the overlap.
  static void FindAndSplitSectingEdges (TopoDS_Face& theFace);
};

//! A copy of theParent without its sub-shape theChild: every direct sub-shape of theParent is
//! kept except those that share theChild's TShape and location and are oriented INTERNAL or
//! EXTERNAL. An edge that would keep fewer than two vertices is answered unchanged; a copy
//! that would keep nothing is answered as a null shape.
MIROLIFC_EXPORT TopoDS_Shape CopyWithoutSubShape (const TopoDS_Shape& theParent, const TopoDS_Shape& theChild);

}
}

#endif

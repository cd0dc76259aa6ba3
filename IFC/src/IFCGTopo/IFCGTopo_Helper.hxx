#ifndef IFCGTopo_Helper_HeaderFile
#define IFCGTopo_Helper_HeaderFile

#include <IFCBase_Export.hxx>

#include <TopoDS_Shape.hxx>

namespace mirol {
namespace internal {

//! Topology services of the geometry generation.
class MIROLIFC_EXPORT IFCGTopo_Helper
{
public:
  //! Decides whether the result of a boolean operation may be used. Sub-shapes oriented
  //! INTERNAL or EXTERNAL are stripped first (theShape may then be replaced by a cleaned
  //! copy, which the caller goes on with). A shape that the checker finds valid is accepted,
  //! and so is one whose faults are all of the tolerated kinds: empty or self-intersecting
  //! wires, empty, unorientable or not connected shells.
  static bool IsBOPResultValid (TopoDS_Shape& theShape);
};

//! A copy of theParent without its sub-shape theChild: every direct sub-shape of theParent is
//! kept except those that share theChild's TShape and location and are oriented INTERNAL or
//! EXTERNAL. An edge that would keep fewer than two vertices is answered unchanged; a copy
//! that would keep nothing is answered as a null shape.
MIROLIFC_EXPORT TopoDS_Shape CopyWithoutSubShape (const TopoDS_Shape& theParent, const TopoDS_Shape& theChild);

}
}

#endif

#ifndef Algo_Shape_HeaderFile
#define Algo_Shape_HeaderFile

#include <Base_Export.hxx>

#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Shell.hxx>

#include <vector>

namespace mirol {
namespace internal {

//! Shape helpers.
class MIROLCORE_EXPORT Algo_Shape
{
public:
  //! A simplified copy: a compound with exactly one child becomes that child (again and
  //! again while the child is such a compound), with the locations and orientations of
  //! the compounds composed into it. Any other shape (null, an empty compound, a compound
  //! of several children) is answered as it is; no geometry is copied.
  static TopoDS_Shape TrySimplify (const TopoDS_Shape& theShape);

  //! A new compound of theShapes, in their order.
  static TopoDS_Compound MakeCompound (const std::vector<TopoDS_Shape>& theShapes);

  //! True when theShell has no free edge: every edge that is not degenerated bounds at
  //! least two faces of the shell, or one face twice (a seam). A shell without faces is
  //! not closed.
  static bool IsClosed (const TopoDS_Shell& theShell);

  //! theShell, turned round when it is closed and its faces look into the volume it bounds;
  //! an open shell is answered as it is. A surface model's shell has no inside of its own,
  //! but readers take a closed one for the boundary of a volume: written outward, it gives
  //! that volume positive. (Sewing and shape healing make a shell's faces agree with one
  //! another, not with the outside, so shells of the same source may come out either way
  //! round.)
  static TopoDS_Shape OutwardIfClosed (const TopoDS_Shell& theShell);
};

}
}

#endif

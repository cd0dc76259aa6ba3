#ifndef Algo_Shape_HeaderFile
#define Algo_Shape_HeaderFile

#include <Base_Export.hxx>

#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Pln.hxx>
#include <gp_XYZ.hxx>

#include <functional>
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

  struct PlanarLoops;
  //! Answers StraightPlanarLoops for a face, perhaps from sums found before.
  using PlanarLoopsFinder = std::function<bool (const TopoDS_Face&, PlanarLoops&)>;
  //! The same, with each face's loops from theFinder.
  static TopoDS_Shape OutwardIfClosed (const TopoDS_Shell& theShell, const PlanarLoopsFinder& theFinder);

  //! The sums over the oriented edges a -> b of a face on a plane bounded by line
  //! segments, corners taken from the plane's location; see StraightPlanarLoops.
  struct PlanarLoops
  {
    gp_Pln Plane;                   //!< the face's plane, located
    gp_XYZ VectorArea {0., 0., 0.}; //!< half the sum of a x b: the area along the face's outward normal
    double Terms = 0.;              //!< half the sum of |a x b|, the scale of its rounding
    gp_XYZ Closure {0., 0., 0.};    //!< the sum of b - a (nought when the loops close)
    double Perimeter = 0.;
    double Extent = 0.;             //!< the diagonal of the corners' box
    double Radius = 0.;             //!< the largest distance of a corner from the plane's location
    double Tolerance = 0.;          //!< the largest tolerance of the face, its edges and their vertices
    int NbEdges = 0;

    //! What an integral over the face's boundary may be off by against the loops' exact
    //! polygon: rounding, the edges running within their tolerance and the gaps where
    //! they meet (within twice the tolerance).
    double Margin() const;

    //! True when the loops close up to the tolerances (the ends of edges that meet within
    //! twice the largest tolerance of each other).
    bool Closes() const;

    //! The sums of the same face reversed: its edges run the other way round, so the
    //! vector area and the closure change sign (exactly) and nothing else changes.
    void Reverse();
  };

  //! True when theFace lies on a plane and every edge of it is a line segment used forward
  //! or reversed (none degenerated): theLoops gets the sums of its edges as oriented in
  //! theFace (so a reversed face gives the opposite vector area). False otherwise.
  static bool StraightPlanarLoops (const TopoDS_Face& theFace, PlanarLoops& theLoops);
};

}
}

#endif

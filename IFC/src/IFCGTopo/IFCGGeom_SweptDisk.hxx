#ifndef IFCGGeom_SweptDisk_HeaderFile
#define IFCGGeom_SweptDisk_HeaderFile

#include <IFCBase_Export.hxx>

#include <BRepBuilderAPI_TransitionMode.hxx>
#include <Geom_Curve.hxx>
#include <Standard_Transient.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>

#include <boost/optional.hpp>

namespace mirol {
namespace internal {

class IFCG_DriverDispatcher;
class IFCSchema_IfcSweptDiskSolid;

//! The swept disk solid: a circular disk, optionally with a concentric hole, swept along a
//! 3D directrix with BRepOffsetAPI_MakePipeShell.
class MIROLIFC_EXPORT IFCGGeom_SweptDisk
{
public:
  //! The spine of a directrix and the frame at its start (origin on the first point, main
  //! direction along the tangent there; gp::XOY() while there is no spine).
  struct Directrix
  {
    TopoDS_Wire Spine;
    gp_Ax2 Frame;
  };

  //! The outer circle of a disk and the inner one (null without a hole), both in the XY
  //! plane of the disk's frame; the inner one runs the other way.
  struct DiskWires
  {
    TopoDS_Wire Outer;
    TopoDS_Wire Inner;
  };

  //! The handler: the solid in the dispatcher's result, or a failure about the solid.
  static void Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcSweptDiskSolid& theSolid);

  //! The spine of a pasted directrix result: a single 3D curve between theStart and theEnd
  //! (its own bounds where absent), or a chain of 3D curves over their whole ranges (the
  //! parameters play no part); repaired with FixWire at theTolerance. Any other result,
  //! an edge that cannot be made or an unbounded range give an empty spine.
  static Directrix ConvertSweptDiskDirectrix (const Handle (Standard_Transient)& theResult,
                                              const boost::optional<double>& theStart,
                                              const boost::optional<double>& theEnd, double theTolerance);

  //! The frame at theParameter of theCurve: origin on the curve, main direction along its
  //! first derivative.
  static gp_Ax2 MakeFrameOnCurve (const Handle (Geom_Curve)& theCurve, double theParameter);

  //! A wire of one edge on the circle of theRadius in the XY plane of theFrame.
  static TopoDS_Wire MakeCircleWire (const gp_Ax2& theFrame, double theRadius);

  //! The disk's wires; an inner radius not strictly between 1e-7 and theRadius gives no hole.
  static DiskWires MakeDiskProfileWires (const gp_Ax2& theFrame, double theRadius,
                                         const boost::optional<double>& theInnerRadius);

  //! The pipe of theWires along theSpine as a solid, null when the pipe builder does not
  //! finish. Raises what the pipe builder raises.
  static TopoDS_Shape MakePipeShell (const TopoDS_Wire& theSpine, const DiskWires& theWires,
                                     BRepBuilderAPI_TransitionMode theMode, double theTolerance);
};

}
}

#endif

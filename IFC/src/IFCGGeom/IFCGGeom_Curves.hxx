#ifndef IFCGGeom_Curves_HeaderFile
#define IFCGGeom_Curves_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Standard_Transient.hxx>

#include <cstddef>

namespace mirol {
namespace internal {

//! The segments of an indexed poly curve as they are collected: the point list's
//! coordinate lists, the factor applied to every coordinate read and the segments made.
struct IFCGGeom_IndexedSegments
{
  const Base_Vector<Base_Vector<double>>& Points;
  double Scale;
  Base_Vector<Handle (Geom_Curve)> Segments;
};

//! The same for a 2D point list.
struct IFCGGeom_IndexedSegments2d
{
  const Base_Vector<Base_Vector<double>>& Points;
  double Scale;
  Base_Vector<Handle (Geom2d_Curve)> Segments;
};

//! Appends the straight segment from point theI to point theJ (indices from 0) of the
//! collector, both scaled: a line through the first point trimmed to [0, distance], so that
//! its parameter runs over arc length. Nothing when the points are not more than 1e-7 apart
//! or an index lies outside the list. Missing coordinates read as 0.
MIROLIFC_EXPORT void MakeIndexedLineSegment (IFCGGeom_IndexedSegments& theCollector, std::size_t theI,
                                             std::size_t theJ);
MIROLIFC_EXPORT void MakeIndexedLineSegment (IFCGGeom_IndexedSegments2d& theCollector, std::size_t theI,
                                             std::size_t theJ);

//! The elementary curves. Each answers the result object to store (a BaseGGeom_Curve in
//! millimetres, a BaseGGeom_PCurve in the file's unit, or a TColGeom_HArray1OfCurve /
//! TColGeom2d_HArray1OfCurve chain), or null; with null, theError is the failure text to
//! report, or stays null when the curve has no result and no message. Open CASCADE's
//! construction errors (a negative radius) and the placement errors of IFCGGeom_Helper
//! are thrown.
class MIROLIFC_EXPORT IFCGGeom_Curves
{
public:
  //! An unbounded line: 3D (point times theUnitCoef) for a point of three coordinates, 2D
  //! (as stored, the direction's first two ratios normalised) for two.
  static Handle (Standard_Transient) ConvertLine (const IFCSchema_IfcLine& theLine, double theUnitCoef,
                                                  const char*& theError);

  //! A circle on its 2D placement (in file units) or 3D placement (in millimetres).
  static Handle (Standard_Transient) ConvertCircle (const IFCSchema_IfcCircle& theCircle, double theUnitCoef,
                                                    const char*& theError);

  //! An ellipse as the circle; when SemiAxis2 is greater than SemiAxis1 the axes are
  //! exchanged and the placement turned a quarter turn clockwise (new X = old -Y), so that
  //! the parameter starts on the former -Y axis.
  static Handle (Standard_Transient) ConvertEllipse (const IFCSchema_IfcEllipse& theEllipse, double theUnitCoef,
                                                     const char*& theError);

  //! The chain of an indexed poly curve: 3D (times theUnitCoef) over a 3D point list, 2D
  //! (as stored) over a 2D one. Line segments between consecutive indices, arcs through
  //! three points; without segments, lines through all points in order. Segments that
  //! cannot be built (degenerate, collinear arc points, indices outside 1..n, too few
  //! indices) are left out without a message.
  static Handle (Standard_Transient) ConvertIndexedPolyCurve (const IFCSchema_IfcIndexedPolyCurve& theCurve,
                                                              double theUnitCoef, const char*& theError);
};

}
}

#endif

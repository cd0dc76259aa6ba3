#ifndef IFCGGeom_Helper_HeaderFile
#define IFCGGeom_Helper_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Dir.hxx>
#include <gp_Dir2d.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

namespace mirol {
namespace internal {

//! Conversions of the IFC entities that position geometry (points, directions,
//! placements) to Open CASCADE values. Stateless; callable from any thread.
//!
//! Lengths of 3D results (and the location of Convert2DPlacement) are multiplied
//! by theCoef, as a rule the generator's UnitCoef(). Coordinates and ratios missing
//! from a short list read as 0. A location that is not a Cartesian point (or is
//! null) is the origin. An optional direction that is present but holds a null
//! reference counts as absent.
//!
//! Failures are thrown as Standard_Failure: "Invalid coordinates" when a point
//! has a coordinate that is not finite after scaling or not below THE_LENGTH_LIMIT,
//! "Length out of range" from ConvertLength and CheckLength, and "The Axis and RefDir
//! vectors are parallel" from Convert3DPlacement. Thrown inside a conversion, the
//! generator reports the text as the failure of the entity being converted.
class MIROLIFC_EXPORT IFCGGeom_Helper
{
public:
  //! The magnitude in millimetres that a length or a coordinate taken from a file must stay
  //! below (a hundred million kilometres; the bound of the generator's vertex pool too): what
  //! reaches it is refused before it reaches Open CASCADE, whose algorithms do not end on
  //! infinite lengths.
  static constexpr double THE_LENGTH_LIMIT = 1e14;

  //! theValue, a length of the file, times theCoef (the unit factor to millimetres).
  //! Throws "Length out of range" when the product is not finite or its magnitude is not
  //! below THE_LENGTH_LIMIT.
  static double ConvertLength (double theValue, double theCoef) { return CheckLength (theValue * theCoef); }

  //! theLength (millimetres) itself, or the throw of ConvertLength.
  static double CheckLength (double theLength);

  //! Whether theLength (millimetres) passes CheckLength.
  static bool IsLengthInRange (double theLength) noexcept
  {
    return theLength > -THE_LENGTH_LIMIT && theLength < THE_LENGTH_LIMIT; // false for NaN too
  }

  //! Whether an edge may be made over [theFirst, theLast]: both ends finite and short of the
  //! values Open CASCADE takes for infinite.
  static bool IsBoundedRange (double theFirst, double theLast) noexcept;

  //! The first two coordinates, not scaled.
  static gp_Pnt2d Convert2DPoint (const IFCSchema_IfcCartesianPoint& thePoint);

  //! As above for a Cartesian point; (0, 0) for any other point or a null handle.
  static gp_Pnt2d Convert2DPoint (const IFCSchema_IfcPointHandle& thePoint);

  //! The first three coordinates, each multiplied by theCoef.
  static gp_Pnt Convert3DPoint (const IFCSchema_IfcCartesianPoint& thePoint, double theCoef);

  //! As above for a Cartesian point; (0, 0, 0) for any other point or a null handle.
  static gp_Pnt Convert3DPoint (const IFCSchema_IfcPointHandle& thePoint, double theCoef);

  //! The first two ratios, normalised; (1, 0) for a vector of zero length.
  static gp_Dir2d Convert2DDirection (const IFCSchema_IfcDirection& theDirection);

  //! The first three ratios, normalised; (1, 0, 0) for a vector of zero length.
  static gp_Dir Convert3DDirection (const IFCSchema_IfcDirection& theDirection);

  //! Location (scaled), X = RefDirection or (1, 0), Y = X turned a quarter turn
  //! counter-clockwise.
  static gp_Ax22d Convert2DPlacement (const IFCSchema_IfcAxis2Placement2D& thePlacement, double theCoef);

  //! Location (scaled), Z = Axis or (0, 0, 1), X = RefDirection or (1, 0, 0)
  //! projected onto the plane normal to Z. Throws "The Axis and RefDir vectors are
  //! parallel" when Z and the reference direction are parallel or antiparallel.
  static gp_Ax2 Convert3DPlacement (const IFCSchema_IfcAxis2Placement3D& thePlacement, double theCoef);

  //! The forgiving form of Convert3DPlacement: the standard axes when the location
  //! reference (or the placement handle) is null; without RefDirection, or with one
  //! parallel to the main direction, X is (1, 0, 0), or (0, 1, 0) when the main
  //! direction lies along the X axis. Throws only "Invalid coordinates".
  static gp_Ax2 ConvertAxis3D (const IFCSchema_IfcAxis2Placement3DHandle& thePlacement, double theCoef);

  //! Location (scaled) and Axis or (0, 0, 1).
  static gp_Ax1 ConvertAxis1Placement (const IFCSchema_IfcAxis1Placement& thePlacement, double theCoef);

  //! Convert2DPlacement of the 2D placement held by the select, with the
  //! coefficient 1.0 (2D geometry stays in the file's unit). Leaves theResult
  //! unchanged when the select holds no 2D placement (test with AsAxis2Placement2D).
  static void ConvertPlacement (const IFCSchema_IfcAxis2Placement& thePlacement, gp_Ax22d& theResult,
                                double theCoef);

  //! Convert3DPlacement of the 3D placement held by the select. Leaves theResult
  //! unchanged when the select holds no 3D placement (test with AsAxis2Placement3D).
  static void ConvertPlacement (const IFCSchema_IfcAxis2Placement& thePlacement, gp_Ax2& theResult,
                                double theCoef);
};

//! True when the select holds an IfcAxis2Placement2D.
MIROLIFC_EXPORT bool AsAxis2Placement2D (const IFCSchema_IfcAxis2Placement& thePlacement);

//! True when the select holds an IfcAxis2Placement3D.
MIROLIFC_EXPORT bool AsAxis2Placement3D (const IFCSchema_IfcAxis2Placement& thePlacement);

}
}

#endif

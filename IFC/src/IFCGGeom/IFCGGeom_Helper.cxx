#include <IFCGGeom_Helper.hxx>

#include <IFCSchema_IfcAxis1Placement.hxx>
#include <IFCSchema_IfcAxis2Placement.hxx>
#include <IFCSchema_IfcAxis2Placement2D.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcDirection.hxx>

#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <gp.hxx>
#include <gp_XYZ.hxx>

#include <cfloat>
#include <cmath>

namespace mirol {
namespace internal {

namespace {

//! The smallest positive normal double: a norm or an angle not above it counts as zero.
constexpr double THE_TINY = DBL_MIN;
constexpr double THE_PI = 3.14159265358979323846;

//! Entry theIndex of a coordinate or ratio list; 0 past its end.
double ListValue (const Base_Vector<double>& theList, std::size_t theIndex)
{
  return theIndex < theList.size() ? theList[theIndex] : 0.0;
}

void CheckFinite (double theX, double theY, double theZ = 0.0)
{
  if (!IFCGGeom_Helper::IsLengthInRange (theX) || !IFCGGeom_Helper::IsLengthInRange (theY)
      || !IFCGGeom_Helper::IsLengthInRange (theZ)) {
    throw Standard_Failure ("Invalid coordinates");
  }
}

//! Normalises the first theCount entries of theV in place. False (theV unchanged)
//! when the vector's length is not above the smallest normal double or an entry is
//! not finite. The length is taken after dividing by the largest entry, so that
//! neither huge nor tiny ratios overflow or underflow on the way.
bool Normalise (double* theV, int theCount)
{
  double aMax = 0.0;
  for (int i = 0; i < theCount; ++i) {
    if (!std::isfinite (theV[i])) {
      return false;
    }
    aMax = std::max (aMax, std::abs (theV[i]));
  }
  if (aMax == 0.0) {
    return false;
  }
  double aSum = 0.0;
  for (int i = 0; i < theCount; ++i) {
    const double aScaled = theV[i] / aMax;
    aSum += aScaled * aScaled;
  }
  const double aScaledNorm = std::sqrt (aSum);
  if (aMax * aScaledNorm <= THE_TINY) {
    return false;
  }
  for (int i = 0; i < theCount; ++i) {
    theV[i] = (theV[i] / aMax) / aScaledNorm;
  }
  return true;
}

//! The direction an optional attribute holds; null when absent or empty.
const IFCSchema_IfcDirection* OptionalDirection (const boost::optional<IFCSchema_IfcDirectionHandle>& theDirection)
{
  return theDirection ? theDirection->get() : nullptr;
}

//! X of the axis system with main direction theZ and reference direction theRef:
//! theRef projected onto the plane normal to theZ, normalised. False when theRef is
//! parallel or antiparallel to theZ.
bool ProjectedXDirection (const gp_Dir& theZ, const gp_Dir& theRef, gp_Dir& theX)
{
  const double anAngle = theZ.Angle (theRef);
  if (anAngle <= THE_TINY || THE_PI - anAngle <= THE_TINY) {
    return false;
  }
  // Z ^ (Ref ^ Z) is the projection of Ref scaled by the sine of the angle; it is
  // what gp_Ax2 builds, so a vector that passes here never makes gp_Ax2 throw.
  gp_XYZ aCross = theRef.XYZ().Crossed (theZ.XYZ());
  if (aCross.Modulus() <= gp::Resolution()) {
    return false;
  }
  gp_XYZ anX = theZ.XYZ().Crossed (aCross);
  double aCoord[3] = {anX.X(), anX.Y(), anX.Z()};
  if (!Normalise (aCoord, 3)) {
    return false;
  }
  theX = gp_Dir (aCoord[0], aCoord[1], aCoord[2]);
  return true;
}

}

double IFCGGeom_Helper::CheckLength (double theLength)
{
  if (!IsLengthInRange (theLength)) {
    throw Standard_Failure ("Length out of range");
  }
  return theLength;
}

bool IFCGGeom_Helper::IsBoundedRange (double theFirst, double theLast) noexcept
{
  return std::isfinite (theFirst) && std::isfinite (theLast) && !Precision::IsInfinite (theFirst)
         && !Precision::IsInfinite (theLast);
}

gp_Pnt2d IFCGGeom_Helper::Convert2DPoint (const IFCSchema_IfcCartesianPoint& thePoint)
{
  const double aX = ListValue (thePoint.Coordinates, 0);
  const double aY = ListValue (thePoint.Coordinates, 1);
  CheckFinite (aX, aY);
  return gp_Pnt2d (aX, aY);
}

gp_Pnt2d IFCGGeom_Helper::Convert2DPoint (const IFCSchema_IfcPointHandle& thePoint)
{
  const auto* aPoint = dynamic_cast<const IFCSchema_IfcCartesianPoint*> (thePoint.get());
  return aPoint ? Convert2DPoint (*aPoint) : gp_Pnt2d (0.0, 0.0);
}

gp_Pnt IFCGGeom_Helper::Convert3DPoint (const IFCSchema_IfcCartesianPoint& thePoint, double theCoef)
{
  const double aX = ListValue (thePoint.Coordinates, 0) * theCoef;
  const double aY = ListValue (thePoint.Coordinates, 1) * theCoef;
  const double aZ = ListValue (thePoint.Coordinates, 2) * theCoef;
  CheckFinite (aX, aY, aZ);
  return gp_Pnt (aX, aY, aZ);
}

gp_Pnt IFCGGeom_Helper::Convert3DPoint (const IFCSchema_IfcPointHandle& thePoint, double theCoef)
{
  const auto* aPoint = dynamic_cast<const IFCSchema_IfcCartesianPoint*> (thePoint.get());
  return aPoint ? Convert3DPoint (*aPoint, theCoef) : gp_Pnt (0.0, 0.0, 0.0);
}

gp_Dir2d IFCGGeom_Helper::Convert2DDirection (const IFCSchema_IfcDirection& theDirection)
{
  double aV[2] = {ListValue (theDirection.DirectionRatios, 0), ListValue (theDirection.DirectionRatios, 1)};
  if (!Normalise (aV, 2)) {
    return gp_Dir2d (1.0, 0.0);
  }
  return gp_Dir2d (aV[0], aV[1]);
}

gp_Dir IFCGGeom_Helper::Convert3DDirection (const IFCSchema_IfcDirection& theDirection)
{
  double aV[3] = {ListValue (theDirection.DirectionRatios, 0), ListValue (theDirection.DirectionRatios, 1),
                  ListValue (theDirection.DirectionRatios, 2)};
  if (!Normalise (aV, 3)) {
    return gp_Dir (1.0, 0.0, 0.0);
  }
  return gp_Dir (aV[0], aV[1], aV[2]);
}

gp_Ax22d IFCGGeom_Helper::Convert2DPlacement (const IFCSchema_IfcAxis2Placement2D& thePlacement, double theCoef)
{
  gp_Pnt2d aLocation (0.0, 0.0);
  if (const auto* aPoint = dynamic_cast<const IFCSchema_IfcCartesianPoint*> (thePlacement.Location.get())) {
    const double aX = ListValue (aPoint->Coordinates, 0) * theCoef;
    const double aY = ListValue (aPoint->Coordinates, 1) * theCoef;
    CheckFinite (aX, aY);
    aLocation.SetCoord (aX, aY);
  }
  const IFCSchema_IfcDirection* aRef = OptionalDirection (thePlacement.RefDirection);
  const gp_Dir2d anX = aRef ? Convert2DDirection (*aRef) : gp_Dir2d (1.0, 0.0);
  const gp_Dir2d anY (-anX.Y(), anX.X());
  return gp_Ax22d (aLocation, anX, anY);
}

gp_Ax2 IFCGGeom_Helper::Convert3DPlacement (const IFCSchema_IfcAxis2Placement3D& thePlacement, double theCoef)
{
  const gp_Pnt aLocation = Convert3DPoint (thePlacement.Location, theCoef);
  const IFCSchema_IfcDirection* anAxis = OptionalDirection (thePlacement.Axis);
  const IFCSchema_IfcDirection* aRef = OptionalDirection (thePlacement.RefDirection);
  const gp_Dir aZ = anAxis ? Convert3DDirection (*anAxis) : gp_Dir (0.0, 0.0, 1.0);
  const gp_Dir aRefDir = aRef ? Convert3DDirection (*aRef) : gp_Dir (1.0, 0.0, 0.0);
  gp_Dir anX;
  if (!ProjectedXDirection (aZ, aRefDir, anX)) {
    throw Standard_Failure ("The Axis and RefDir vectors are parallel");
  }
  return gp_Ax2 (aLocation, aZ, anX);
}

gp_Ax2 IFCGGeom_Helper::ConvertAxis3D (const IFCSchema_IfcAxis2Placement3DHandle& thePlacement, double theCoef)
{
  if (!thePlacement || !thePlacement->Location) {
    return gp_Ax2();
  }
  const gp_Pnt aLocation = Convert3DPoint (thePlacement->Location, theCoef);
  const IFCSchema_IfcDirection* anAxis = OptionalDirection (thePlacement->Axis);
  const IFCSchema_IfcDirection* aRef = OptionalDirection (thePlacement->RefDirection);
  const gp_Dir aZ = anAxis ? Convert3DDirection (*anAxis) : gp_Dir (0.0, 0.0, 1.0);
  gp_Dir anX;
  if (aRef && ProjectedXDirection (aZ, Convert3DDirection (*aRef), anX)) {
    return gp_Ax2 (aLocation, aZ, anX);
  }
  // No usable reference direction: X, unless the main direction lies along it.
  const gp_Dir aDefault = aZ.IsParallel (gp::DX(), 1e-12) ? gp::DY() : gp::DX();
  ProjectedXDirection (aZ, aDefault, anX);
  return gp_Ax2 (aLocation, aZ, anX);
}

gp_Ax1 IFCGGeom_Helper::ConvertAxis1Placement (const IFCSchema_IfcAxis1Placement& thePlacement, double theCoef)
{
  const gp_Pnt aLocation = Convert3DPoint (thePlacement.Location, theCoef);
  const IFCSchema_IfcDirection* anAxis = OptionalDirection (thePlacement.Axis);
  return gp_Ax1 (aLocation, anAxis ? Convert3DDirection (*anAxis) : gp_Dir (0.0, 0.0, 1.0));
}

void IFCGGeom_Helper::ConvertPlacement (const IFCSchema_IfcAxis2Placement& thePlacement, gp_Ax22d& theResult,
                                        double /*theCoef*/)
{
  if (const IFCSchema_IfcAxis2Placement2DHandle aPlacement = thePlacement.IfcAxis2Placement2D()) {
    theResult = Convert2DPlacement (*aPlacement, 1.0);
  }
}

void IFCGGeom_Helper::ConvertPlacement (const IFCSchema_IfcAxis2Placement& thePlacement, gp_Ax2& theResult,
                                        double theCoef)
{
  if (const IFCSchema_IfcAxis2Placement3DHandle aPlacement = thePlacement.IfcAxis2Placement3D()) {
    theResult = Convert3DPlacement (*aPlacement, theCoef);
  }
}

bool AsAxis2Placement2D (const IFCSchema_IfcAxis2Placement& thePlacement)
{
  return thePlacement.IfcAxis2Placement2D() != nullptr;
}

bool AsAxis2Placement3D (const IFCSchema_IfcAxis2Placement& thePlacement)
{
  return thePlacement.IfcAxis2Placement3D() != nullptr;
}

}
}

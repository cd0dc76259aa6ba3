// Geometry handlers: 3D offset curves and rectangular trimmed surfaces.
#include <IFCG_DriverDispatcher.hxx>

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_Surface.hxx>
#include <IFCGGeom_Helper.hxx>
#include <IFCG_Paste.hxx>

#include <IFCSchema_IfcDirection.hxx>
#include <IFCSchema_IfcOffsetCurve3D.hxx>
#include <IFCSchema_IfcRectangularTrimmedSurface.hxx>

#include <Geom_OffsetCurve.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>

namespace mirol {
namespace internal {

// Builds offset curves and trimmed surfaces on top of a basis geometry that is pasted first. Both
// handlers check the attributes, paste the basis, cast it to the expected wrapper class and wrap a
// new Geom object in Result(). Each failure adds a message and returns before Result() is
// assigned.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcOffsetCurve3D& theEntity)
{
  const auto aHeld = Hold (theEntity);
  if (!aHeld->RefDirection) {
    AddFailMessage (Generator(), Entity(), "Missing attribute: RefDirection");
    return false;
  }
  Handle (Standard_Transient) aResult;
  const Handle (BaseGGeom_Curve) aBasis = PasteEntity (Generator(), aHeld->BasisCurve, aResult)
                                            ? Handle (BaseGGeom_Curve)::DownCast (aResult)
                                            : Handle (BaseGGeom_Curve)();
  // DownCast gives a null handle for an object of another class, so a failed paste, a wrong class
  // and an empty wrapper all end here. The handle must be tested first because the second test
  // dereferences it.
  if (aBasis.IsNull() || aBasis->Curve().IsNull()) {
    AddFailMessage (Generator(), Entity(), "Failed to convert the basis curve");
    return false;
  }
  const gp_Dir aDirection = IFCGGeom_Helper::Convert3DDirection (*aHeld->RefDirection);
  // The distance is a length and needs the unit coefficient, the direction does not: with a
  // coefficient of 1000, a distance of 0.05 becomes 50.
  Result() = new BaseGGeom_Curve (
    new Geom_OffsetCurve (aBasis->Curve(), aHeld->Distance * Generator().UnitCoef(), aDirection));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRectangularTrimmedSurface& theEntity)
{
  const auto aHeld = Hold (theEntity);
  // The trimmed surface below is built with the default senses, both true, so a reversed sense is
  // refused rather than ignored.
  if (!aHeld->Usense || !aHeld->Vsense) {
    AddFailMessage (Generator(), Entity(), "Unsupported sense of IfcRectangularTrimmedSurface");
    return false;
  }
  Handle (Standard_Transient) aResult;
  const Handle (BaseGGeom_Surface) aBasis = PasteEntity (Generator(), aHeld->BasisSurface, aResult, DriverContext())
                                              ? Handle (BaseGGeom_Surface)::DownCast (aResult)
                                              : Handle (BaseGGeom_Surface)();
  if (aBasis.IsNull() || aBasis->Surface().IsNull()) {
    AddFailMessage (Generator(), Entity(), "Failed to convert the basis surface");
    return false;
  }
  // Trim parameters are in file units while the basis has its own parametrisation, so each
  // direction has its own factor: with a U scale of 1000, U1 = 2 trims at 2000. The factors are
  // handed on to the result, so a surface trimmed from it scales its parameters likewise.
  const double aU = aBasis->UScale();
  const double aV = aBasis->VScale();
  Result() = new BaseGGeom_Surface (new Geom_RectangularTrimmedSurface (aBasis->Surface(), aHeld->U1 * aU, aHeld->U2 * aU,
                                                                        aHeld->V1 * aV, aHeld->V2 * aV),
                                    aU, aV);
  return false;
}

}
}

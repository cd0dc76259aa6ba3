#ifndef IFCWGGeom_Surfaces_HeaderFile
#define IFCWGGeom_Surfaces_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_Forward.hxx>

#include <boost/noncopyable.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! The factors from the parameters of an Open CASCADE surface to those of its exported
//! entity (the bounds of a rectangular trimmed surface are divided by them): 1, 1 for a
//! B-spline; UnitCoef, UnitCoef for a plane; AngleCoef, UnitCoef for a cylinder;
//! AngleCoef, AngleCoef for a sphere or a torus; for a surface of revolution over an open
//! profile AngleCoef and the scale of the profile's curve; a trimmed surface's are its
//! basis surface's; every other surface keeps 1, 1. Pass it to Accept with supertypes.
class MIROLIFC_EXPORT SurfScaleGetter : public IFCBase_VoidEntityVisitor<1>, private boost::noncopyable
{
public:
  using IFCBase_VoidEntityVisitor<1>::VisitEnter;

  explicit SurfScaleGetter (const Base_GeneratorV2& theGenerator) : myGenerator (&theGenerator) {}
  ~SurfScaleGetter() override {}

  bool VisitEnter (const IFCSchema_IfcToroidalSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSurfaceOfRevolution& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSphericalSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRectangularTrimmedSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPlane& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCylindricalSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBSplineSurface& theEntity) override;

  double UFactor() const noexcept { return myU; }
  double VFactor() const noexcept { return myV; }

private:
  double myU = 1.0;
  double myV = 1.0;
  const Base_GeneratorV2* myGenerator;
};

}
}

#endif

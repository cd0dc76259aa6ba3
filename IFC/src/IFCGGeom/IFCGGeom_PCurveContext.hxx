#ifndef IFCGGeom_PCurveContext_HeaderFile
#define IFCGGeom_PCurveContext_HeaderFile

#include <Base_GDriverContext.hxx>
#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

//! The driver context with which a surface-curve swept solid pastes its directrix: it
//! carries the two parameter scales of the reference surface, by which a 2D polyline
//! multiplies its points (x by the first, y by the second). The directrix's result then
//! depends on the surface, so the context shapes it: such a paste is converted afresh and
//! not kept by the generator.
class MIROLIFC_EXPORT IFCGGeom_PCurveContext : public Base_GDriverContext
{
public:
  IFCGGeom_PCurveContext (Base_GeneratorV2& theGenerator, double theUScale, double theVScale)
  : Base_GDriverContext (theGenerator), myUScale (theUScale), myVScale (theVScale)
  {
  }
  ~IFCGGeom_PCurveContext() override;

  double UScale() const noexcept { return myUScale; }
  double VScale() const noexcept { return myVScale; }

  bool ShapesResult() const override { return true; }

private:
  double myUScale;
  double myVScale;
};

}
}

#endif

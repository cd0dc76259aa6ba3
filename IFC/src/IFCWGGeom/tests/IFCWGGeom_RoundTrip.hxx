/*
 * Exports single curves and surfaces through a generator, writes the result as IFC text and reads
 * that text back, so that tests can compare geometry before and after. IFCWGGeom_Export makes the
 * entity, IFCWGGeom_Text turns it into the DATA section, and IFCWGGeom_ReadBack feeds that text to
 * the read side with the length and angle factors of the same export. The deviation functions then
 * sample the source and measure how far the points lie from the result. A failed step shows as a
 * null handle, an empty text or a distance of 1e300.
 */
#ifndef IFCWGGeom_RoundTrip_HeaderFile
#define IFCWGGeom_RoundTrip_HeaderFile

// Export of one curve or surface, its written text, and its paste back through the read
// side with the same factors.

#include "../../IFCGGeom/tests/IFCGGeom_SurfaceRun.hxx"

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <BaseGGeom_Surface.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWGGeom_SurfaceDriverContext.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TCollection_AsciiString.hxx>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! An export generator with a length unit (its factor K) and an angle factor A.
struct IFCWGGeom_Export
{
  boost::shared_ptr<Base_GeneratorV2> Generator;
  double UnitCoef;
  double AngleCoef;

  explicit IFCWGGeom_Export (Base_LengthUnit theUnit = Base_LU_Millimeter, double theAngleCoef = 1.0)
  {
    // The registries are built once, as the module's initialisation does.
    IFCWGTopo_GeneratorHelper::GetTransientDrivers();
    IFCWGTopo_GeneratorHelper::GetTransientBinderFactories();
    IFCWGTopo_GeneratorHelper::GetShapeDrivers();
    IFCWGTopo_GeneratorHelper::GetShapeBinderFactories();
    IFC_WriterParametersImpl aParameters;
    aParameters.SetLengthUnit (theUnit);
    aParameters.SetAngleCoef (theAngleCoef);
    Generator = IFCWGTopo_GeneratorHelper::CreateGenerator (aParameters, std::shared_ptr<Base_RWInfo>(),
                                                            std::shared_ptr<IFCWGTopo_GeneratorContext>(),
                                                            Base_UTF16String());
    // Taken from the generator rather than from the arguments, so the read side gets the factors
    // the export works with.
    UnitCoef = Generator->UnitCoef();
    AngleCoef = Generator->AngleCoef();
  }

  IFCSchema_IfcCurveHandle Curve (const Handle (Standard_Transient)& theCurve)
  {
    IFCSchema_IfcCurveHandle anEntity;
    // The return value decides: on failure a null handle is returned, whatever anEntity holds by
    // then.
    return PasteCurve (*Generator, theCurve, anEntity) ? anEntity : IFCSchema_IfcCurveHandle();
  }

  //! A surface with a face range.
  IFCSchema_IfcSurfaceHandle Surface (const Handle (Standard_Transient)& theSurface, double theU1, double theU2,
                                      double theV1, double theV2)
  {
    // The context carries the face range, which the swept surface drivers need to cut their
    // profiles.
    IFCWGGeom_SurfaceDriverContext aContext (*Generator, theU1, theU2, theV1, theV2);
    IFCSchema_IfcSurfaceHandle anEntity;
    return PasteSurface (*Generator, theSurface, anEntity, aContext) ? anEntity : IFCSchema_IfcSurfaceHandle();
  }

  std::vector<std::string> Messages() const
  {
    std::vector<std::string> aTexts;
    for (const Base_GeneratorV2::Message& aMessage : Generator->Messages()) {
      aTexts.push_back (TCollection_AsciiString (aMessage.Text).ToCString());
    }
    return aTexts;
  }
};

//! The DATA section of an IFC4 file holding theEntity inside one IfcGeometricSet (#1);
//! theEntity is #2.
inline std::string IFCWGGeom_Text (const boost::intrusive_ptr<IFCSchema_BaseEntity>& theEntity)
{
  IFCSchema_IfcGeometricSetHandle aSet = MakeEntity<IFCSchema_IfcGeometricSet>();
  aSet->Elements.emplace_back (theEntity);
  IFCWG_ModelBuilder aBuilder;
  // Just the set is added; the entity and what it refers to are reached through Elements.
  aBuilder.AddEntity (aSet);
  IFC_WriterParameters aParameters;
  aParameters.Version() = IFC_WriterParameters::IFC4;
  aParameters.SetNoTimestamp (true);
  std::ostringstream aStream;
  if (!IFCWM_FileWriter::Write (aBuilder, aParameters, aStream)) {
    return std::string();
  }
  const std::string aText = aStream.str();
  const std::size_t aStart = aText.find ("DATA;\n");
  // The header section ends with ENDSEC; as well, so the search starts at DATA.
  const std::size_t anEnd = aText.find ("ENDSEC;", aStart);
  // The marker has six characters: with aStart 100 and anEnd 250 the text begins at 106 and is 144
  // long.
  return aStart == std::string::npos ? std::string() : aText.substr (aStart + 6, anEnd - aStart - 6);
}

//! theEntity written and read back with theExport's factors.
struct IFCWGGeom_ReadBack
{
  // Must stay declared before Run, which is built from it: members are initialised in the order of
  // declaration.
  std::string Text;
  IFCGGeom_SurfaceRun Run;

  IFCWGGeom_ReadBack (const boost::intrusive_ptr<IFCSchema_BaseEntity>& theEntity, const IFCWGGeom_Export& theExport)
  : Text (IFCWGGeom_Text (theEntity)), Run (Text, theExport.UnitCoef, theExport.AngleCoef)
  {
  }

  Handle (Geom_Curve) Curve() const
  {
    // Entity #2 is the one held by the set that IFCWGGeom_Text writes as #1; a failed paste gives
    // a null curve.
    const Handle (BaseGGeom_Curve) aCurve = Run.Paste<BaseGGeom_Curve> (2);
    return aCurve.IsNull() ? Handle (Geom_Curve)() : aCurve->Curve();
  }
  Handle (Geom2d_Curve) Curve2d() const
  {
    const Handle (BaseGGeom_PCurve) aCurve = Run.Paste<BaseGGeom_PCurve> (2);
    return aCurve.IsNull() ? Handle (Geom2d_Curve)() : aCurve->Curve();
  }
  Handle (Geom_Surface) Surface() const
  {
    const Handle (BaseGGeom_Surface) aSurface = Run.Paste<BaseGGeom_Surface> (2);
    return aSurface.IsNull() ? Handle (Geom_Surface)() : aSurface->Surface();
  }
};

//! The largest distance of theCurve's points at 17 parameters over [theFirst, theLast] to theOther.
inline double IFCWGGeom_Deviation (const Handle (Geom_Curve)& theCurve, double theFirst, double theLast,
                                   const Handle (Geom_Curve)& theOther)
{
  // One-sided: theOther may reach beyond the range without raising the result.
  double aMax = 0.0;
  for (int i = 0; i <= 16; ++i) {
    const gp_Pnt aPoint = theCurve->Value (theFirst + (theLast - theFirst) * i / 16.0);
    // Stays this large when nothing is found, so the point fails any sensible tolerance.
    double aDistance = 1e300;
    GeomAPI_ProjectPointOnCurve aProjector (aPoint, theOther);
    if (aProjector.NbPoints() > 0) {
      aDistance = aProjector.LowerDistance();
    }
    // Projection finds feet of perpendiculars, and a point at or just past an end may have none,
    // so finite ends are measured too. For a line over 0 to 10 and a point at -0.001 on its axis
    // the end gives 0.001.
    if (!Precision::IsInfinite (theOther->FirstParameter())) {
      aDistance = std::min (aDistance, aPoint.Distance (theOther->Value (theOther->FirstParameter())));
    }
    if (!Precision::IsInfinite (theOther->LastParameter())) {
      aDistance = std::min (aDistance, aPoint.Distance (theOther->Value (theOther->LastParameter())));
    }
    aMax = std::max (aMax, aDistance);
  }
  return aMax;
}

//! The same in 2D, theCurve's points divided by theCoef (2D results stay in file units).
inline double IFCWGGeom_Deviation2d (const Handle (Geom2d_Curve)& theCurve, double theFirst, double theLast,
                                     const Handle (Geom2d_Curve)& theOther, double theCoef)
{
  double aMax = 0.0;
  for (int i = 0; i <= 16; ++i) {
    const gp_Pnt2d aPoint = theCurve->Value (theFirst + (theLast - theFirst) * i / 16.0);
    // With a factor of 1000 the point (2000, 500) becomes (2, 0.5) before it is projected.
    const gp_Pnt2d aScaled (aPoint.X() / theCoef, aPoint.Y() / theCoef);
    Geom2dAPI_ProjectPointOnCurve aProjector (aScaled, theOther);
    // The ends are not tried here, so a point without a perpendicular foot gives 1e300.
    aMax = std::max (aMax, aProjector.NbPoints() > 0 ? aProjector.LowerDistance() : 1e300);
  }
  return aMax;
}

//! The largest distance of a 5 x 5 grid of theSurface over the box to theOther.
inline double IFCWGGeom_Deviation (const Handle (Geom_Surface)& theSurface, double theU1, double theU2, double theV1,
                                   double theV2, const Handle (Geom_Surface)& theOther)
{
  double aMax = 0.0;
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      const gp_Pnt aPoint = theSurface->Value (theU1 + (theU2 - theU1) * i / 4.0, theV1 + (theV2 - theV1) * j / 4.0);
      double aDistance = 1e300;
      GeomAPI_ProjectPointOnSurf aProjector (aPoint, theOther);
      if (aProjector.NbPoints() > 0) {
        aDistance = aProjector.LowerDistance();
      }
      // A second search by another algorithm runs when the first found nothing or a poor solution;
      // taking the minimum means it can lower the distance but never raise it.
      if (aDistance > 1e-9) {
        ShapeAnalysis_Surface anAnalysis (theOther);
        const gp_Pnt2d aUV = anAnalysis.ValueOfUV (aPoint, 1e-12);
        aDistance = std::min (aDistance, aPoint.Distance (theOther->Value (aUV.X(), aUV.Y())));
      }
      aMax = std::max (aMax, aDistance);
    }
  }
  return aMax;
}

}
}

#endif

#ifndef IFCGGeom_SectionTestSupport_HeaderFile
#define IFCGGeom_SectionTestSupport_HeaderFile

// Shared by the tests of the steel sections and of the open and centre-line profiles: a
// fixture run whose generator may answer prepared results for chosen entities, chain
// checks, and the profile's face.

#include "../../IFCGTopo/tests/IFCGTopo_TestSupport.hxx"
#include "IFCGGeom_SurfaceRun.hxx"

#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_DriverApplier.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Circle.hxx>
#include <Geom_TrimmedCurve.hxx>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! A fixture model (DATA records) and a generator with the unit and angle coefficients of
//! its file, whose applier answers prepared results (TopoTest_PreparedApplier).
struct IFCGGeom_SectionRun : IFCGGeom_SurfaceRun
{
  boost::shared_ptr<TopoTest_PreparedApplier> Applier;

  explicit IFCGGeom_SectionRun (const std::string& theData, double theUnitCoef = 1.0, double theAngleCoef = 1.0,
                                const std::string& theSchema = "IFC4")
  : IFCGGeom_SurfaceRun (theData, theUnitCoef, theAngleCoef, theSchema),
    Applier (boost::make_shared<TopoTest_PreparedApplier>())
  {
    Generator->Impl().AddHandledObjectMapper (
        Applier, boost::make_shared<Base_ConstantMessageContextProviderV2<boost::intrusive_ptr<Base_HandledObject>>> (
                     TCollection_ExtendedString()));
  }

  //! #theRank answers theResult when pasted.
  void Prepare (std::uint64_t theRank, const Handle (Standard_Transient)& theResult)
  {
    Applier->Prepare (Entity (theRank), theResult);
  }

  //! The profile pasted from #theRank, null when the paste fails or gives another kind.
  Handle (IFCGGeom_Profile) Paste (std::uint64_t theRank = 1) const
  {
    return IFCGGeom_SurfaceRun::Paste<IFCGGeom_Profile> (theRank);
  }
};

inline gp_Pnt IFCGGeom_StartOf (const Handle (Geom_Curve)& theCurve)
{
  return theCurve->Value (theCurve->FirstParameter());
}

inline gp_Pnt IFCGGeom_EndOf (const Handle (Geom_Curve)& theCurve)
{
  return theCurve->Value (theCurve->LastParameter());
}

//! Each curve ends where the next starts (and, for a closed chain, the last where the first
//! starts) within 1e-9 mm, all in z = 0.
inline void IFCGGeom_ExpectChain (const IFCGGeom_Profile::CurveList& theCurves, bool theClosed)
{
  ASSERT_FALSE (theCurves.empty());
  const std::size_t aJoints = theClosed ? theCurves.size() : theCurves.size() - 1;
  for (std::size_t i = 0; i < aJoints; ++i) {
    const gp_Pnt anEnd = IFCGGeom_EndOf (theCurves[i]);
    const gp_Pnt aNext = IFCGGeom_StartOf (theCurves[(i + 1) % theCurves.size()]);
    EXPECT_LT (anEnd.Distance (aNext), 1e-9) << "after curve " << i;
  }
  for (const Handle (Geom_Curve)& aCurve : theCurves) {
    EXPECT_NEAR (IFCGGeom_StartOf (aCurve).Z(), 0.0, 1e-12);
    EXPECT_NEAR (aCurve->Value (0.5 * (aCurve->FirstParameter() + aCurve->LastParameter())).Z(), 0.0, 1e-12);
  }
}

//! The area enclosed by a closed chain in z = 0 (counter-clockwise positive), by Green's
//! theorem integrated along the curves (Gauss-Legendre on small steps): independent of the
//! face builder.
inline double IFCGGeom_EnclosedArea (const IFCGGeom_Profile::CurveList& theCurves)
{
  static const double aNodes[] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                  0.9061798459386640};
  static const double aWeights[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                    0.2369268850561891};
  double aSum = 0.0;
  for (const Handle (Geom_Curve)& aCurve : theCurves) {
    const int aSteps = 64;
    const double aStep = (aCurve->LastParameter() - aCurve->FirstParameter()) / aSteps;
    for (int i = 0; i < aSteps; ++i) {
      const double aMid = aCurve->FirstParameter() + (i + 0.5) * aStep;
      for (int k = 0; k < 5; ++k) {
        gp_Pnt aPoint;
        gp_Vec aTangent;
        aCurve->D1 (aMid + 0.5 * aStep * aNodes[k], aPoint, aTangent);
        aSum += 0.5 * aStep * aWeights[k] * 0.5 * (aPoint.X() * aTangent.Y() - aPoint.Y() * aTangent.X());
      }
    }
  }
  return aSum;
}

//! The planar face of a closed chain (null when it gives no wire or no face).
inline TopoDS_Face IFCGGeom_ChainFace (const IFCGGeom_Profile::CurveList& theCurves)
{
  const TopoDS_Wire aWire = MakeWireFromCurves (theCurves, true);
  return aWire.IsNull() ? TopoDS_Face() : MakePlanarFace (aWire, 1e-7);
}

//! The circle under an arc of a profile, null for another curve.
inline Handle (Geom_Circle) IFCGGeom_CircleOf (const Handle (Geom_Curve)& theCurve)
{
  const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (theCurve);
  return aTrimmed.IsNull() ? Handle (Geom_Circle)() : Handle (Geom_Circle)::DownCast (aTrimmed->BasisCurve());
}

}
}

#endif

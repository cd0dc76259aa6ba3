// The trimmed and composite curves of the corpus files whose outlines join polylines and
// arcs: every one converts, and every composite outline of a closed profile is a closed
// chain (an arc trimmed in the wrong angle unit opens a gap).
#include "IFCGGeom_TestData.hxx"

#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <IFCSchema_IfcArbitraryClosedProfileDef.hxx>
#include <IFCSchema_IfcArbitraryProfileDefWithVoids.hxx>
#include <IFCSchema_IfcCompositeCurve.hxx>
#include <IFCSchema_IfcTrimmedCurve.hxx>

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <Base_GeneratorV2.hxx>

#include <TColGeom2d_HArray1OfCurve.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace mirol {
namespace {

using namespace internal;

//! The largest distance (file units) between the end of a piece of a 2D chain and the start
//! of the next one, the last piece joined to the first; -1 when theResult is no 2D chain.
double LargestGap (const Handle (Standard_Transient)& theResult)
{
  const Handle (TColGeom2d_HArray1OfCurve) aChain = Handle (TColGeom2d_HArray1OfCurve)::DownCast (theResult);
  if (aChain.IsNull() || aChain->Length() == 0) {
    return -1.0;
  }
  double aGap = 0.0;
  for (int i = aChain->Lower(); i <= aChain->Upper(); ++i) {
    const Handle (Geom2d_Curve)& aCurve = aChain->Value (i);
    const Handle (Geom2d_Curve)& aNext = aChain->Value (i == aChain->Upper() ? aChain->Lower() : i + 1);
    aGap = std::max (aGap, aCurve->Value (aCurve->LastParameter()).Distance (aNext->Value (aNext->FirstParameter())));
  }
  return aGap;
}

struct Figures
{
  int Trimmed = 0, TrimmedConverted = 0;
  int Composites = 0, CompositesConverted = 0;
  int Outlines = 0, OpenOutlines = 0; //!< composite outlines of closed profiles; those with a gap
  double LargestGap = 0.0;            //!< over the closed outlines, in mm
  std::vector<std::string> Messages;
};

Figures Measure (const std::string& theName, double theUnitCoef, double theAngleCoef)
{
  Figures aFigures;
  const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadCorpusFile (theName);
  EXPECT_TRUE (aModel);
  if (!aModel) {
    return aFigures;
  }
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create (
      Base_UTF16String(), std::make_shared<IFC_ReaderParametersImpl>(), nullptr, 1e-7, theUnitCoef, theAngleCoef);
  for (const auto& anEntry : aModel->Entities()) {
    Handle (Standard_Transient) aResult;
    if (dynamic_cast<const IFCSchema_IfcTrimmedCurve*> (anEntry.Entity.get())) {
      ++aFigures.Trimmed;
      aFigures.TrimmedConverted += PasteEntity (*aGenerator, anEntry.Entity, aResult) ? 1 : 0;
    } else if (dynamic_cast<const IFCSchema_IfcCompositeCurve*> (anEntry.Entity.get())) {
      ++aFigures.Composites;
      aFigures.CompositesConverted += PasteEntity (*aGenerator, anEntry.Entity, aResult) ? 1 : 0;
    } else if (const auto* aProfile = dynamic_cast<const IFCSchema_IfcArbitraryClosedProfileDef*> (anEntry.Entity.get())) {
      std::vector<IFCSchema_IfcCurveHandle> aCurves {aProfile->OuterCurve};
      if (const auto* aWithVoids = dynamic_cast<const IFCSchema_IfcArbitraryProfileDefWithVoids*> (aProfile)) {
        aCurves.insert (aCurves.end(), aWithVoids->InnerCurves.begin(), aWithVoids->InnerCurves.end());
      }
      for (const IFCSchema_IfcCurveHandle& aCurve : aCurves) {
        if (!dynamic_cast<const IFCSchema_IfcCompositeCurve*> (aCurve.get())) {
          continue;
        }
        ++aFigures.Outlines;
        Handle (Standard_Transient) aChain;
        PasteEntity (*aGenerator, aCurve, aChain);
        const double aGap = LargestGap (aChain) * theUnitCoef;
        if (aGap < 0.0 || aGap > 1e-3) {
          ++aFigures.OpenOutlines;
        }
        aFigures.LargestGap = std::max (aFigures.LargestGap, aGap);
      }
    }
  }
  aFigures.Messages = IFCGGeom_Messages (*aGenerator);
  std::printf ("[corpus] %s: %d of %d trimmed curves, %d of %d composite curves converted; %d of %d closed-profile "
               "outlines open, largest gap %.3g mm; %zu messages\n",
               theName.c_str(), aFigures.TrimmedConverted, aFigures.Trimmed, aFigures.CompositesConverted,
               aFigures.Composites, aFigures.OpenOutlines, aFigures.Outlines, aFigures.LargestGap,
               aFigures.Messages.size());
  return aFigures;
}

TEST (IFCGGeom_CurvesCorpus, ArcsAndOutlines)
{
  MIROL_REQUIRE_SHARED();
  constexpr double aDegree = 3.14159265358979323846 / 180.0;
  const struct
  {
    const char* Name;
    double UnitCoef;
    int Trimmed, Outlines;
  } aFiles[] = {{"duplex.ifc", 1000.0, 96, 44}, {"example.ifc", 1.0, 225, 71}};
  for (const auto& aFile : aFiles) {
    SCOPED_TRACE (aFile.Name);
    const Figures aFigures = Measure (aFile.Name, aFile.UnitCoef, aDegree);
    EXPECT_EQ (aFigures.Trimmed, aFile.Trimmed);
    EXPECT_EQ (aFigures.TrimmedConverted, aFigures.Trimmed);
    EXPECT_EQ (aFigures.CompositesConverted, aFigures.Composites);
    EXPECT_EQ (aFigures.Outlines, aFile.Outlines);
    EXPECT_EQ (aFigures.OpenOutlines, 0);
    EXPECT_TRUE (aFigures.Messages.empty()) << aFigures.Messages.front();

    // Read in radians, the same arcs leave the outlines open.
    EXPECT_GT (Measure (aFile.Name, aFile.UnitCoef, 1.0).OpenOutlines, 0);
  }
}

}
}

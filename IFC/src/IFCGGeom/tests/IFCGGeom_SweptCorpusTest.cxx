// The extruded solids of the real files of the corpus: every one that converts is a valid
// solid whose volume is its profile face's area times the depth along the face normal.

#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCGGeom_Helper.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCGTopo_Helper.hxx>
#include <IFCSchema_Classes.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_HShape.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! The files and their length units (millimetres per file unit).
const struct
{
  const char* Name;
  // Scales file lengths into the generator's lengths and also the face-building tolerance below: a
  // depth of 2.5 in a file with 1000.0 is checked as 2500.
  double UnitCoef;
} THE_FILES[] = {{"composite-profile.ifc", 1000.0}, {"duplex.ifc", 1000.0},        {"example.ifc", 1.0},
                 {"open-house-ifc4.ifc", 1.0},      {"sample-entities.ifc", 1.0}, {"surface-curve-swept.ifc", 1000.0}};

// GProp_GProps reports its result as a mass at unit density, so the same Mass() call yields a
// volume or a surface area, depending on which BRepGProp function filled it.
double Measure (const TopoDS_Shape& theShape, bool theVolume)
{
  GProp_GProps aProps;
  if (theVolume) {
    BRepGProp::VolumeProperties (theShape, aProps);
  } else {
    BRepGProp::SurfaceProperties (theShape, aProps);
  }
  return aProps.Mass();
}

}

TEST (IFCGGeom_SweptCorpusTest, ExtrusionVolumes)
{
  MIROL_REQUIRE_SHARED();
  for (const auto& aFile : THE_FILES) {
    const char* const aName = aFile.Name;
    SCOPED_TRACE (aName);
    const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadCorpusFile (aName);
    ASSERT_TRUE (aModel);
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create (
        Base_UTF16String(), std::make_shared<IFC_ReaderParametersImpl>(), nullptr, 1e-7, aFile.UnitCoef, 1.0);
    int aConverted = 0, aFailed = 0;
    for (const auto& anEntry : aModel->Entities()) {
      const auto* anExtrusion = dynamic_cast<const IFCSchema_IfcExtrudedAreaSolid*> (anEntry.Entity.get());
      if (!anExtrusion) {
        continue;
      }
      Handle (Standard_Transient) aResult;
      // A failed conversion is counted and printed but does not fail the test; the geometric
      // checks apply to converted solids.
      if (!PasteEntity (*aGenerator, anEntry.Entity, aResult)) {
        ++aFailed;
        continue;
      }
      ++aConverted;
      const TopoDS_Shape aSolid = Handle (TopoDS_HShape)::DownCast (aResult)->Shape();
      EXPECT_TRUE (BRepCheck_Analyzer (aSolid, true).IsValid()) << "#" << anEntry.Key;
      // Looks up the profile the generator holds for SweptArea, so this must follow the
      // PasteEntity call on the same generator.
      const Handle (IFCGGeom_Profile) aProfile = Handle (IFCGGeom_Profile)::DownCast (aGenerator->Find (anExtrusion->SweptArea));
      ASSERT_FALSE (aProfile.IsNull());
      const double anArea = Measure (IFCGTopo_Helper::MakeSweepFaceFromProfile (*aProfile, 1e-7 * aFile.UnitCoef), false);
      // For an oblique extrusion only the direction's share along the face normal, here Z, adds
      // volume. With area 2, depth 10 and direction (0, 0.6, 0.8) the solid holds 2 * 10 * 0.8 =
      // 16, not 20. The absolute value lets a direction along negative Z give a positive
      // expectation.
      const double aNormalPart = std::abs (IFCGGeom_Helper::Convert3DDirection (*anExtrusion->ExtrudedDirection).Z());
      const double anExpected = anArea * anExtrusion->Depth * aGenerator->UnitCoef() * aNormalPart;
      EXPECT_NEAR (Measure (aSolid, true), anExpected, 1e-6 * anExpected) << "#" << anEntry.Key;
    }
    // The counts show how much was really checked, since a file with no converted extrusion passes
    // too.
    std::printf ("[corpus] %s: %d extrusions converted, %d failed\n", aName, aConverted, aFailed);
  }
}

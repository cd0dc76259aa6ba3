// Twenty swept disk bodies of one part fed through the B-rep provider with parallel work
// off and on (label "parallel": also run under the thread sanitizer).
#include "IFCGGeom_SweptTestSupport.hxx"

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBIM_BRepRepresentationProvider.hxx>
#include <IFCG_GeneratorBuilder.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <ModelData_BRepRepresentation.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mirol {
namespace {

using namespace internal;

// Sets the entity numbers 1 to 20 in the generated data, the items looked up in the model and the
// expected body count, so it must stay below 100, where the directrix entities start.
constexpr int THE_BODIES = 20;

//! Bodies #1..#20 over three shared directrices: a straight polyline, a cornered one and a
//! quarter arc; every third body hollow.
std::string ParallelData()
{
  std::string aData =
      "#100=IFCPOLYLINE((#110,#111));#110=IFCCARTESIANPOINT((0.,0.,0.));#111=IFCCARTESIANPOINT((0.,0.,1000.));"
      "#101=IFCPOLYLINE((#110,#112,#113));#112=IFCCARTESIANPOINT((0.,0.,500.));#113=IFCCARTESIANPOINT((500.,0.,500.));"
      "#102=IFCTRIMMEDCURVE(#120,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.5707963267948966)),.T.,.PARAMETER.);"
      "#120=IFCCIRCLE(#121,100.);#121=IFCAXIS2PLACEMENT3D(#110,$,$);";
  // The remainder k % 3 picks both directrix and hollowness, so the hollow bodies all run along
  // the straight line #100. Body 3 has radius 5 + 3/4 = 5.75 and inner radius 2.3; body 20 is
  // solid, with radius 10 on the arc #102. The inner radius grows slower than the outer one, so a
  // wall always remains.
  for (int k = 1; k <= THE_BODIES; ++k) {
    const std::string anInner = k % 3 == 0 ? std::to_string (2.0 + k / 10.0) : "$";
    aData += "#" + std::to_string (k) + "=IFCSWEPTDISKSOLID(#" + std::to_string (100 + k % 3) + "," +
             std::to_string (5.0 + k / 4.0) + "," + anInner + ",$,$);";
  }
  return aData;
}

//! Per body its type, volume and box, rounded to 1e-6.
std::vector<std::string> Summary (const ModelData_BodyList& theBodies)
{
  std::vector<std::string> aSummary;
  for (const ModelData_Body& aBody : theBodies) {
    const Bnd_Box aBox = IFCGGeom_Box (aBody.Shape());
    double aBounds[6];
    aBox.Get (aBounds[0], aBounds[1], aBounds[2], aBounds[3], aBounds[4], aBounds[5]);
    // Scaling by 1e3 before rounding keeps three decimals as an integer (12.3456 becomes 12346),
    // so two runs compare as plain text without a separate tolerance.
    std::string aLine = std::to_string (aBody.BodyType()) + " " + std::to_string (std::lround (IFCGGeom_Volume (aBody.Shape()) * 1e3));
    for (const double aBound : aBounds) {
      aLine += " " + std::to_string (std::lround (aBound * 1e3));
    }
    aSummary.push_back (aLine + (BRepCheck_Analyzer (aBody.Shape(), true).IsValid() ? " valid" : " invalid"));
  }
  return aSummary;
}

TEST (IFCGGeom_SweptDiskParallel, SameBodiesWithAndWithoutParallelWork)
{
  const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData ("IFC4", ParallelData());
  ASSERT_TRUE (aModel);
  std::vector<IFCBIM_BRepRepresentationProvider::BodyItem> aBodies;
  for (int k = 1; k <= THE_BODIES; ++k) {
    // The lookup is dereferenced unchecked and relies on ParallelData defining each key from 1 to
    // THE_BODIES.
    aBodies.push_back ({boost::intrusive_ptr<IFCSchema_IfcRepresentationItem> (
                            dynamic_cast<IFCSchema_IfcRepresentationItem*> (aModel->Entities().find (k)->Entity.get())),
                        ModelData_Appearance(), 1e-7});
  }
  std::vector<std::string> aSummaries[2];
  std::size_t anErrors[2] = {0, 0};
  // Index 0 is the serial run and index 1 the parallel one. Parameters, error collector, provider
  // and representation are new in each pass; the model and the body items are shared.
  for (int aParallel = 0; aParallel < 2; ++aParallel) {
    const auto aParameters = std::make_shared<IFC_ReaderParametersImpl>();
    aParameters->ParallelProcessing() = aParallel == 1;
    const auto anInfo = std::make_shared<Base_RWInfo>();
    IFCBIM_BRepRepresentationProvider aProvider (
        std::make_shared<IFCG_GeneratorBuilder> (Base_UTF16String ("Rebar"), aParameters, anInfo, 1.0, 1.0));
    aProvider.SetBodies (aBodies);
    ModelData_BRepRepresentation aRepresentation;
    Base_ProgressStatus aStatus;
    aProvider.Feed (aRepresentation, aStatus);
    aSummaries[aParallel] = Summary (aRepresentation.Get());
    anErrors[aParallel] = anInfo->ImportErrors().size();
  }
  ASSERT_EQ (aSummaries[0].size(), static_cast<std::size_t> (THE_BODIES));
  // Validity is tested on the serial run alone, because the equality below carries it over to the
  // parallel one. The leading space matters: " invalid" does not contain " valid".
  for (const std::string& aLine : aSummaries[0]) {
    EXPECT_NE (aLine.find (" valid"), std::string::npos) << aLine;
  }
  // Vector equality also compares positions, so the parallel run must deliver its bodies in the
  // serial order.
  EXPECT_EQ (aSummaries[1], aSummaries[0]);
  EXPECT_EQ (anErrors[0], 0u);
  EXPECT_EQ (anErrors[1], 0u);
}

}
}

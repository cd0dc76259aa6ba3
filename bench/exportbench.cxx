// exportbench: timing of the geometry export's generator set-up, of a cached paste and of
// the shared default placement. Prints one JSON line.

#include <Base_Binder.hxx>
#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>
#include <IFCWG_DriverBase.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// An empty transient with its own run-time type. The type is all that matters here, since it is
// the key under which main registers the bench's driver.
class BenchSource : public Standard_Transient
{
public:
  DEFINE_STANDARD_RTTI_INLINE (BenchSource, Standard_Transient)
};

// Converts a BenchSource to a bare IfcLine without computing any geometry, so the bench measures
// the generator around the driver and not a conversion.
class BenchDriver
: public IFCWG_DriverBase<BenchSource, Base_GDriverV3C<Handle (Standard_Transient), const Handle (Standard_Type)&>>
{
public:
  const Handle (Standard_Type)& HandledType() const override { return STANDARD_TYPE (BenchSource); }
  void Conversion (const Handle (Standard_Transient)&, Entity& theEntity, Base_GDriverContext&) override
  {
    theEntity = MakeEntity<IFCSchema_IfcLine>();
  }
};

double Seconds (std::chrono::steady_clock::time_point theStart)
{
  return std::chrono::duration<double> (std::chrono::steady_clock::now() - theStart).count();
}

}

int main()
{
  // The key equals what HandledType returns. The driver has to be in the table before the first
  // PasteCurve of a BenchSource below.
  IFCWGTopo_GeneratorHelper::GetTransientDrivers()->Insert (STANDARD_TYPE (BenchSource), boost::make_shared<BenchDriver>());
  const auto aPart = std::make_shared<IFCModelWG_PartConverterContext> (
    MakeEntity<IFCSchema_IfcGeometricRepresentationContext>(), Base_UTF16String ("part"),
    std::make_shared<IFC_WriterParametersImpl>(), std::shared_ptr<Base_RWInfo>());
  const ModelData_BRepRepresentation aRepresentation;
  const ModelData_Body aBody;

  // One generator per body.
  constexpr int aGenerators = 100000;
  auto aStart = std::chrono::steady_clock::now();
  // The generator goes out of scope at each turn, so releasing it is part of the timed span along
  // with creating it.
  for (int i = 0; i < aGenerators; ++i) {
    const auto aGenerator = IFCWGTopo_GeneratorHelper::CreateGenerator (aRepresentation, aBody, aPart);
  }
  const double aCreateUs = Seconds (aStart) / aGenerators * 1e6;

  // A cached paste.
  const auto aGenerator = IFCWGTopo_GeneratorHelper::CreateGenerator (aRepresentation, aBody, aPart);
  const Handle (Standard_Transient) aSource = new BenchSource();
  IFCSchema_IfcCurveHandle aCurve;
  // This untimed paste runs the conversion and leaves its result in aGenerator; the loop below
  // must use the same generator and the same source to find it again.
  PasteCurve (*aGenerator, aSource, aCurve);
  constexpr int aPastes = 1000000;
  aStart = std::chrono::steady_clock::now();
  int aHits = 0;
  for (int i = 0; i < aPastes; ++i) {
    IFCSchema_IfcCurveHandle anAgain;
    // Each turn starts from a fresh null handle. The hits are printed, so a run in which every
    // paste succeeded shows 1000000.
    aHits += PasteCurve (*aGenerator, aSource, anAgain) ? 1 : 0;
  }
  // Mean microseconds per paste: 0.2 s over 1,000,000 pastes gives 0.2.
  const double aPasteUs = Seconds (aStart) / aPastes * 1e6;

  // 1,000,000 default placements over 8 threads.
  aStart = std::chrono::steady_clock::now();
  std::vector<std::thread> aPool;
  for (int t = 0; t < 8; ++t) {
    aPool.emplace_back ([] {
      for (int i = 0; i < 125000; ++i) {
        const auto aPlacement = DefaultAxis2Placement3D();
      }
    });
  }
  // Joining comes before the clock is read, so the figure is the wall time until the last thread
  // ends, thread start-up included. A std::thread destroyed while still joinable would terminate
  // the process.
  for (std::thread& aThread : aPool) {
    aThread.join();
  }
  const double aDefaultS = Seconds (aStart);

  std::printf ("{\"create_generator_us\":%.3f,\"cached_paste_us\":%.4f,\"cached_hits\":%d,"
               "\"default_placement_1m_8_threads_s\":%.4f}\n",
               aCreateUs, aPasteUs, aHits, aDefaultS);
  return 0;
}

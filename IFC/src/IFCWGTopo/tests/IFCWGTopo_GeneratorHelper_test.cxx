// Generator set-up and the export's driver registries.

#include <IFCWGTopo_GeneratorHelper.hxx>

#include <Base_AbstractBinderFactory.hxx>
#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>
#include <IFCSchema_Classes.hxx>
#include <Base_RWInfo.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGTopo_Drivers.hxx>
#include <IFCWGTopo_GeneratorContext.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Geom_BezierCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

using Helper = IFCWGTopo_GeneratorHelper;

// Checks the registries of drivers and binder factories that exports share, and the generators
// created with and without a body. The registries are process-wide, so this check is run before
// and after an attempted overwrite and from eight threads at once. It looks up each expected key
// and compares the type the driver says it handles. A failed ASSERT leaves only this function, not
// its caller. The last test pastes the same edge through both forms of generator to show that the
// shape drivers need the body's context.
void ExpectFullRegistries()
{
  const auto& aTransients = Helper::GetTransientDrivers();
  ASSERT_TRUE (aTransients);
  // The size is checked besides the lookups, because the lookups alone would not notice an extra
  // driver.
  EXPECT_EQ (aTransients->Size(), 19u);
// Expanded once for each type in the driver list. The braces give each expansion its own aDriver,
// and #T puts the type's name into the failure text.
#define IFCWGTOPO_TEST_TRANSIENT(T)                                                                                   \
  {                                                                                                                   \
    const auto aDriver = aTransients->Find (STANDARD_TYPE (T));                                                       \
    ASSERT_TRUE (aDriver) << #T;                                                                                      \
    EXPECT_EQ (aDriver->HandledType(), STANDARD_TYPE (T)) << #T;                                                      \
  }
  IFCWGTOPO_TRANSIENT_DRIVERS (IFCWGTOPO_TEST_TRANSIENT)
#undef IFCWGTOPO_TEST_TRANSIENT
  const auto& aShapes = Helper::GetShapeDrivers();
  ASSERT_TRUE (aShapes);
  EXPECT_EQ (aShapes->Size(), 6u);
  for (const TopAbs_ShapeEnum aType : { TopAbs_SOLID, TopAbs_SHELL, TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX }) {
    const auto aDriver = aShapes->Find (aType);
    ASSERT_TRUE (aDriver) << aType;
    EXPECT_EQ (aDriver->HandledType(), aType);
  }
  // A key without a driver answers an empty pointer. Compounds have none here; the body converter
  // takes them apart by content.
  EXPECT_FALSE (aShapes->Find (TopAbs_COMPOUND));
  EXPECT_FALSE (aShapes->Find (TopAbs_COMPSOLID));
  EXPECT_FALSE (aShapes->Find (TopAbs_SHAPE));
  ASSERT_TRUE (Helper::GetTransientBinderFactories());
  EXPECT_TRUE (Helper::GetTransientBinderFactories()->Find (STANDARD_TYPE (Standard_Transient)));
  ASSERT_TRUE (Helper::GetShapeBinderFactories());
  EXPECT_TRUE (Helper::GetShapeBinderFactories()->Find (TopAbs_EDGE));
}

Handle (Geom_BezierCurve) MakeBezier()
{
  // The array runs from 1 to 2. Two poles make a straight curve, and the tests use it as an object
  // for which the default generator has no result.
  TColgp_Array1OfPnt aPoles (1, 2);
  aPoles (1) = gp_Pnt (0, 0, 0);
  aPoles (2) = gp_Pnt (1, 0, 0);
  return new Geom_BezierCurve (aPoles);
}

bool PasteShape (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, Handle (Standard_Transient)& theResult)
{
  // Context and binder are new for each call, so one paste leaves nothing in them for the next;
  // the result comes back through theResult.
  Base_GDriverContext aContext (theGenerator);
  boost::intrusive_ptr<Base_Binder> aBinder;
  return theGenerator.Impl().Paste (theShape, theResult, aBinder, aContext, true);
}

}

TEST (IFCWGTopo_GeneratorHelper, RegistriesHoldTheDriversUnderTheirKeys)
{
  const auto* aFirst = Helper::GetTransientDrivers().get();
  ExpectFullRegistries();
  // A second call answers the same map; a second insert keeps the first driver.
  EXPECT_EQ (Helper::GetTransientDrivers().get(), aFirst);
  const auto anOld = Helper::GetShapeDrivers()->Find (TopAbs_EDGE);
  // Tries to put the face driver under the edge key. Had this replaced the entry, the full check
  // below would find a driver under TopAbs_EDGE that handles faces, and later users of the shared
  // map would get it too.
  EXPECT_FALSE (Helper::GetShapeDrivers()->Insert (TopAbs_EDGE, Helper::GetShapeDrivers()->Find (TopAbs_FACE)));
  EXPECT_EQ (Helper::GetShapeDrivers()->Find (TopAbs_EDGE), anOld);
  ExpectFullRegistries();
}

TEST (IFCWGTopo_GeneratorHelperParallel, ConcurrentFirstCallsSeeFullRegistries)
{
  std::vector<std::thread> aPool;
  // Sized before the threads start, so each thread writes its own element without a lock and
  // nothing is moved in memory.
  std::vector<const void*> aMaps (8);
  for (int t = 0; t < 8; ++t) {
    // The index is captured by value because the loop changes it while the threads run. The rest
    // is captured by reference and outlives the threads, which are joined below.
    aPool.emplace_back ([&, t] {
      // Two threads take each getter, for example 1 and 5, so that calls to the same getter can
      // meet.
      switch (t % 4) {
        case 0: aMaps[t] = Helper::GetTransientDrivers().get(); break;
        case 1: aMaps[t] = Helper::GetTransientBinderFactories().get(); break;
        case 2: aMaps[t] = Helper::GetShapeDrivers().get(); break;
        default: aMaps[t] = Helper::GetShapeBinderFactories().get(); break;
      }
      ExpectFullRegistries();
    });
  }
  // All threads have to be finished before aMaps is read.
  for (std::thread& aThread : aPool) {
    aThread.join();
  }
  // Compares the two threads of each getter: 4 with 0, 5 with 1, up to 7 with 3. Different
  // addresses would mean that a map was built twice.
  for (int t = 4; t < 8; ++t) {
    EXPECT_EQ (aMaps[t], aMaps[t - 4]);
  }
}

TEST (IFCWGTopo_GeneratorHelper, GeneratorsTakeTheParametersAndTheBodyContext)
{
  // The default form: default factors, no context; shapes and unknown types give nothing.
  const auto aDefault = Helper::CreateGenerator();
  EXPECT_EQ (aDefault->UnitCoef(), IFC_WriterParametersImpl().UnitCoef());
  EXPECT_EQ (aDefault->AngleCoef(), IFC_WriterParametersImpl().AngleCoef());
  EXPECT_FALSE (aDefault->Context());
  Handle (Standard_Transient) aResult;
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (1., 2., 3.).Shape();
  EXPECT_FALSE (PasteShape (*aDefault, aBox, aResult)); // a solid, without a generator context
  // A default-built compound is a null shape; pasting it has to answer false as well.
  EXPECT_FALSE (PasteShape (*aDefault, TopoDS_Compound(), aResult));
  // Stays on its first edge to the end of the test, so that the paste refused here can be repeated
  // with the body's generator.
  TopExp_Explorer anEdges (aBox, TopAbs_EDGE);
  EXPECT_FALSE (PasteShape (*aDefault, anEdges.Current(), aResult));
  EXPECT_TRUE (aResult.IsNull());
  {
    Base_GDriverContext aContext (*aDefault);
    boost::intrusive_ptr<Base_Binder> aBinder;
    // The cast to a plain transient handle picks the overload for geometry instead of the one for
    // shapes.
    EXPECT_FALSE (aDefault->Impl().Paste (Handle (Standard_Transient) (MakeBezier()), aResult, aBinder, aContext, true));
  }
  EXPECT_TRUE (aDefault->Messages().empty());
  // An information message is listed but raises neither the failure nor the warning count, as
  // checked below.
  aDefault->Impl().AddMessage (Handle (Standard_Transient) (MakeBezier()), Message_Info, "unnamed");
  ASSERT_EQ (aDefault->Messages().size(), 1u);
  EXPECT_EQ (aDefault->Messages()[0].Context.Length(), 0); // an empty name, an empty context text
  EXPECT_EQ (aDefault->FailureCount() + aDefault->WarningCount(), 0u);

  // The body form: the part's parameters, information and name.
  auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
  aParameters->SetLengthUnit (static_cast<Base_LengthUnit> (2));
  aParameters->SetAngleCoef (0.5);
  aParameters->SetParallelProcessing (false);
  const auto anInfo = std::make_shared<Base_RWInfo>();
  const auto aPart = std::make_shared<IFCModelWG_PartConverterContext> (
    MakeEntity<IFCSchema_IfcGeometricRepresentationContext>(), Base_UTF16String ("Door"), aParameters, anInfo);
  // Both are left empty: creating the generator needs no geometry, and the edge pasted later does
  // not belong to this body.
  const ModelData_BRepRepresentation aRepresentation;
  const ModelData_Body aBody;
  const auto aGenerator = Helper::CreateGenerator (aRepresentation, aBody, aPart);
  EXPECT_EQ (aGenerator->UnitCoef(), 1000.);
  EXPECT_EQ (aGenerator->AngleCoef(), 0.5);
  EXPECT_FALSE (aGenerator->IsParallel());
  EXPECT_EQ (aGenerator->Info(), anInfo);
  const auto aContext = std::dynamic_pointer_cast<IFCWGTopo_GeneratorContext> (aGenerator->Context());
  ASSERT_TRUE (aContext);
  EXPECT_EQ (aContext->myPartContext, aPart);
  EXPECT_EQ (aContext->myFaceted, 0u);
  // With the body's context the shape drivers convert: an edge gives its edge curve.
  EXPECT_TRUE (PasteShape (*aGenerator, anEdges.Current(), aResult));
  // The result is a transient handle, while schema entities are held by boost pointers, so the
  // entity comes inside a wrapper and has to be unwrapped before its type can be checked.
  const auto aWrapper = Handle (Base_HandledObjectTransientWrapper)::DownCast (aResult);
  ASSERT_FALSE (aWrapper.IsNull());
  EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcEdgeCurve> (aWrapper->Object()));
  EXPECT_TRUE (aGenerator->Messages().empty());
  aGenerator->Impl().AddMessage (anEdges.Current(), Message_Warning, "edge");
  const auto aMessages = aGenerator->Messages();
  ASSERT_EQ (aMessages.size(), 1u);
  // The context text of the message is the name given to the part, where the default generator
  // left it empty.
  EXPECT_EQ (TCollection_AsciiString (aMessages[0].Context), "Door");
  EXPECT_TRUE (aMessages[0].Shape.IsSame (anEdges.Current()));
  EXPECT_EQ (aGenerator->WarningCount(), 1u);
}

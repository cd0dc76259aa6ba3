// The export side of the generator: driver look-up by type, the transient and shape
// pastes with their cache, failures and messages.
#include <Base_AbstractBinderFactory.hxx>
#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GDriverV3.hxx>
#include <Base_GMapper.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>

#include "Base_ThreadWalk.hxx"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BoundedCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt.hxx>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace mirol {
namespace testing {
namespace {

using namespace mirol::internal;

using TransientTraits = Base_GMapperTypeTraits<Handle (Standard_Transient)>;
using ShapeTraits = Base_GMapperTypeTraits<TopoDS_Shape>;

//! Wraps a fresh handled object (a binder serves as one) and counts its calls.
template <class S, class K>
class CountingDriver : public Base_GDriverV3C<S, K>
{
public:
  // For TransientDriver K is a const reference, so myKey refers to the argument itself: the key
  // passed in must outlive the driver. The tests pass STANDARD_TYPE descriptors, which are static.
  explicit CountingDriver (K theKey) : myKey (theKey) {}
  K HandledType() const override { return myKey; }
  // Both the throw and the empty wrapper are decided per call by the two flags, so one registered
  // driver can be switched from good to failing in the middle of a test.
  void Convert (const S&, Handle (Standard_Transient)& theResult, Base_GeneratorV2&) override
  {
    // Counted before the throw below, so a conversion that fails counts as well.
    Calls.fetch_add (1);
    if (Throws) {
      throw Standard_Failure ("driver broke");
    }
    Handle (Base_HandledObjectTransientWrapper) aWrapper = new Base_HandledObjectTransientWrapper();
    // With LeavesEmpty the caller still gets a wrapper that is not null; only the object inside it
    // is null.
    if (!LeavesEmpty) {
      // A new binder on each call: two pastes can only give equal results when the second did not
      // convert again.
      aWrapper->Object() = new Base_Binder();
    }
    theResult = aWrapper;
  }
  // Atomic because the parallel tests run Convert from several threads at once.
  std::atomic<int> Calls { 0 };
  // Throws and LeavesEmpty are plain flags: change them only while no other thread pastes.
  bool Throws = false;
  bool LeavesEmpty = false;

private:
  K myKey;
};

using TransientDriver = CountingDriver<Handle (Standard_Transient), const Handle (Standard_Type)&>;
using ShapeDriver = CountingDriver<TopoDS_Shape, TopAbs_ShapeEnum>;

// A generator with one mapper for transients and one for shapes. The driver maps stay shared with
// the mappers, so a test registers its drivers after construction and before its pastes.
struct Fixture
{
  boost::shared_ptr<TransientTraits::DriverMap> TransientDrivers = boost::make_shared<TransientTraits::DriverMap>();
  boost::shared_ptr<ShapeTraits::DriverMap> ShapeDrivers = boost::make_shared<ShapeTraits::DriverMap>();
  // Not parallel by its flag, with both coefficients 1, no info and no context. The parallel tests
  // below still paste into it from threads of their own.
  boost::shared_ptr<Base_GeneratorV2> Generator =
    Base_GeneratorV2::Create (false, 1.0, 1.0, std::shared_ptr<Base_RWInfo>(), std::shared_ptr<Base_GeneratorContext>());

  // The members above are initialized before this body runs, so the driver maps and the generator
  // already exist when the mappers are built from them.
  Fixture()
  {
    auto aTransientFactories = boost::make_shared<TransientTraits::BinderFactoryMap>();
    TransientTraits::AddDefaultBinders (*aTransientFactories);
    auto aShapeFactories = boost::make_shared<ShapeTraits::BinderFactoryMap>();
    ShapeTraits::AddDefaultBinders (*aShapeFactories);
    // "part" is the context text that the failure test expects in its message. The error saver is
    // null, so messages are checked through the generator's list alone.
    Generator->Impl().SetTransientMapper (boost::make_shared<Base_GMapper<Handle (Standard_Transient)>> (
      TransientDrivers, aTransientFactories,
      boost::make_shared<Base_ConstantMessageContextProviderV2<Handle (Standard_Transient)>> ("part"),
      boost::shared_ptr<Base_ErrorSaver>()));
    Generator->Impl().SetShapeMapper (boost::make_shared<Base_GMapper<TopoDS_Shape>> (
      ShapeDrivers, aShapeFactories, boost::make_shared<Base_ConstantMessageContextProviderV2<TopoDS_Shape>> ("part"),
      boost::shared_ptr<Base_ErrorSaver>()));
  }

  // S is deduced from the argument, so callers convert a curve handle or an edge to Handle
  // (Standard_Transient) or TopoDS_Shape first.
  template <class S>
  bool Paste (const S& theSource, Handle (Standard_Transient)& theResult)
  {
    // A new context and an empty binder for each call: whatever a second paste remembers comes
    // from the generator, not from here.
    Base_GDriverContext aContext (*Generator);
    boost::intrusive_ptr<Base_Binder> aBinder;
    return Generator->Impl().Paste (theSource, theResult, aBinder, aContext, true);
  }
};

// Returns a new object each time, which the tests use as a source not pasted before. The data meet
// the B-spline rule: the multiplicities sum to 2 + 2 = 4, which is 2 poles + degree 1 + 1.
Handle (Geom_BSplineCurve) MakeBSpline()
{
  TColgp_Array1OfPnt aPoles (1, 2);
  aPoles (1) = gp_Pnt (0, 0, 0);
  aPoles (2) = gp_Pnt (1, 0, 0);
  TColStd_Array1OfReal aKnots (1, 2);
  aKnots (1) = 0.;
  aKnots (2) = 1.;
  TColStd_Array1OfInteger aMults (1, 2);
  aMults (1) = 2;
  aMults (2) = 2;
  return new Geom_BSplineCurve (aPoles, aKnots, aMults, 1);
}

// A curve that shares the ancestors Geom_BoundedCurve and Geom_Curve with the B-spline but has
// another exact type.
Handle (Geom_BezierCurve) MakeBezier()
{
  TColgp_Array1OfPnt aPoles (1, 2);
  aPoles (1) = gp_Pnt (0, 0, 0);
  aPoles (2) = gp_Pnt (1, 0, 0);
  return new Geom_BezierCurve (aPoles);
}

TEST (Base_UnorderedTypeMap, ExactTypeThenAncestorsAndInsertClearsTheLookupCache)
{
  TransientTraits::DriverMap aMap;
  const auto aBSplineDriver = boost::make_shared<TransientDriver> (STANDARD_TYPE (Geom_BSplineCurve));
  const auto aCurveDriver = boost::make_shared<TransientDriver> (STANDARD_TYPE (Geom_Curve));
  EXPECT_TRUE (aMap.Insert (STANDARD_TYPE (Geom_BSplineCurve), aBSplineDriver));
  // The key is taken, so Insert answers false and leaves the map as it was; the look-up below
  // would give aCurveDriver if the value had been replaced.
  EXPECT_FALSE (aMap.Insert (STANDARD_TYPE (Geom_BSplineCurve), aCurveDriver)); // the first stays

  EXPECT_EQ (TransientTraits::Lookup (aMap, Handle (Standard_Transient) (MakeBSpline())), aBSplineDriver);
  // No ancestor of a Bezier curve or a line is registered.
  EXPECT_FALSE (TransientTraits::Lookup (aMap, Handle (Standard_Transient) (MakeBezier())));
  // One named line is looked up before and after the next insertion, so the second look-up meets
  // the same type for which an empty answer was given.
  const Handle (Standard_Transient) aLine = new Geom_Line (gp::OX());
  EXPECT_FALSE (TransientTraits::Lookup (aMap, aLine));
  // A later ancestor entry is found: the empty answer kept for the line is dropped.
  EXPECT_TRUE (aMap.Insert (STANDARD_TYPE (Geom_Curve), aCurveDriver));
  EXPECT_EQ (TransientTraits::Lookup (aMap, aLine), aCurveDriver);
  // The exact entry still wins, although Geom_Curve is an ancestor of the B-spline too.
  EXPECT_EQ (TransientTraits::Lookup (aMap, Handle (Standard_Transient) (MakeBSpline())), aBSplineDriver);
  // The Bezier type has no entry, nor has Geom_BoundedCurve; the third key of the chain,
  // Geom_Curve, answers.
  EXPECT_EQ (TransientTraits::Lookup (aMap, Handle (Standard_Transient) (MakeBezier())), aCurveDriver);
}

TEST (Base_GMapper, CachedResultsFailuresAndSourcesWithoutADriver)
{
  Fixture f;
  // Geom_BoundedCurve is the parent of the B-spline type but no ancestor of Geom_Line, so one
  // registration serves both the found and the missing case.
  const auto aDriver = boost::make_shared<TransientDriver> (STANDARD_TYPE (Geom_BoundedCurve));
  f.TransientDrivers->Insert (STANDARD_TYPE (Geom_BoundedCurve), aDriver);

  // Found through the ancestor; the second paste answers the same result.
  const Handle (Standard_Transient) aCurve = MakeBSpline();
  Handle (Standard_Transient) aFirst, aSecond;
  ASSERT_TRUE (f.Paste (aCurve, aFirst));
  ASSERT_TRUE (f.Paste (aCurve, aSecond));
  EXPECT_EQ (aFirst, aSecond);
  EXPECT_EQ (aDriver->Calls.load(), 1);

  // No driver, a null source: false, nothing run, the handle untouched.
  Handle (Standard_Transient) anUntouched = aFirst;
  // The handle goes in holding aFirst, so a paste that reset or replaced it on failure would show
  // below.
  EXPECT_FALSE (f.Paste (Handle (Standard_Transient) (new Geom_Line (gp::OX())), anUntouched));
  EXPECT_FALSE (f.Paste (Handle (Standard_Transient)(), anUntouched));
  EXPECT_EQ (anUntouched, aFirst);

  // A driver that leaves the entity empty has failed, without a message of its own.
  aDriver->LeavesEmpty = true;
  // A new curve is needed here: aCurve already has a kept result and would not reach the driver.
  EXPECT_FALSE (f.Paste (Handle (Standard_Transient) (MakeBSpline()), anUntouched));
  // The list is empty for the whole test so far, so the missing driver and the null source
  // reported nothing either.
  EXPECT_TRUE (f.Generator->Messages().empty());

  // A thrown failure is reported once and kept: the second paste does not run the driver.
  aDriver->Throws = true;
  const Handle (Standard_Transient) aBroken = MakeBSpline();
  // Taken as a base, so that the check below counts only the conversions of aBroken. Convert tests
  // Throws before LeavesEmpty, which is still set.
  const int aCalls = aDriver->Calls.load();
  EXPECT_FALSE (f.Paste (aBroken, anUntouched));
  EXPECT_FALSE (f.Paste (aBroken, anUntouched));
  EXPECT_EQ (aDriver->Calls.load(), aCalls + 1);
  const auto aMessages = f.Generator->Messages();
  ASSERT_EQ (aMessages.size(), 1u);
  EXPECT_EQ (aMessages[0].Object, aBroken);
  EXPECT_EQ (aMessages[0].Gravity, Message_Fail);
  EXPECT_EQ (TCollection_AsciiString (aMessages[0].Text), "driver broke");
  EXPECT_EQ (TCollection_AsciiString (aMessages[0].Context), "part");
  // One failure although two pastes of aBroken answered false: the kept failure is not counted
  // again.
  EXPECT_EQ (f.Generator->FailureCount(), 1u);
  EXPECT_EQ (anUntouched, aFirst);
}

// Shows that the cache tells shapes apart by geometry holder and location but not by orientation.
TEST (Base_GMapper, AnEdgeInBothOrientationsGivesOneResult)
{
  Fixture f;
  const auto anEdgeDriver = boost::make_shared<ShapeDriver> (TopAbs_EDGE);
  f.ShapeDrivers->Insert (TopAbs_EDGE, anEdgeDriver);
  const TopoDS_Edge anEdge = BRepBuilderAPI_MakeEdge (gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0)).Edge();
  Handle (Standard_Transient) aForward, aReversed, aMoved;
  // Converted explicitly, so that S is TopoDS_Shape; Reversed() and Moved() below return that type
  // already.
  ASSERT_TRUE (f.Paste (TopoDS_Shape (anEdge), aForward));
  // Reversed() shares the underlying edge and its location with the original and differs in
  // orientation only.
  ASSERT_TRUE (f.Paste (anEdge.Reversed(), aReversed));
  EXPECT_EQ (aForward, aReversed);
  EXPECT_EQ (anEdgeDriver->Calls.load(), 1);
  // Another location is another shape.
  gp_Trsf aMove;
  // A shift by 1 along Y: the moved edge still shares the underlying edge, so only the location
  // can make it a new source.
  aMove.SetTranslation (gp_Vec (0, 1, 0));
  ASSERT_TRUE (f.Paste (anEdge.Moved (TopLoc_Location (aMove)), aMoved));
  EXPECT_NE (aMoved, aForward);
  EXPECT_EQ (anEdgeDriver->Calls.load(), 2);
  // No driver for compounds or faces here.
  Handle (Standard_Transient) aNone;
  // The box contains edges, but the look-up goes by the kind of the pasted shape, and only
  // TopAbs_EDGE has a driver.
  EXPECT_FALSE (f.Paste (BRepPrimAPI_MakeBox (1, 1, 1).Shape(), aNone));
  EXPECT_TRUE (aNone.IsNull());
}

TEST (Base_GMapperParallel, ThreadsPastingTheSameSourcesShareOneConversionEach)
{
  Fixture f;
  const auto aCurveDriver = boost::make_shared<TransientDriver> (STANDARD_TYPE (Geom_Line));
  const auto anEdgeDriver = boost::make_shared<ShapeDriver> (TopAbs_EDGE);
  f.TransientDrivers->Insert (STANDARD_TYPE (Geom_Line), aCurveDriver);
  f.ShapeDrivers->Insert (TopAbs_EDGE, anEdgeDriver);
  constexpr int aCount = 10000;
  constexpr int aThreads = 8;
  std::vector<Handle (Standard_Transient)> aCurves;
  std::vector<TopoDS_Shape> anEdges;
  // Every index gets its own line and its own edge, so the right number of conversions is exactly
  // aCount for each driver.
  for (int i = 0; i < aCount; ++i) {
    aCurves.push_back (new Geom_Line (gp_Pnt (i, 0, 0), gp::DZ()));
    anEdges.push_back (BRepBuilderAPI_MakeEdge (gp_Pnt (i, 0, 0), gp_Pnt (i, 1, 0)).Edge());
  }
  // One slot per thread and source: the threads write their results without a lock because no two
  // of them share a handle.
  std::vector<std::vector<Handle (Standard_Transient)>> aCurveResults (aThreads, std::vector<Handle (Standard_Transient)> (aCount));
  std::vector<std::vector<Handle (Standard_Transient)>> anEdgeResults (aThreads, std::vector<Handle (Standard_Transient)> (aCount));
  WalkOnThreads (aThreads, aCount, aCount / aThreads, [&] (int t, int i) {
    f.Paste (aCurves[i], aCurveResults[t][i]);
    // Even threads paste the edge as built and odd ones reversed, so equal results also show that
    // orientation is ignored while threads compete for the same edge.
    f.Paste (t % 2 == 0 ? anEdges[i] : anEdges[i].Reversed(), anEdgeResults[t][i]);
  });
  // More calls would mean that two threads converted one source, fewer that a source was never
  // converted.
  EXPECT_EQ (aCurveDriver->Calls.load(), aCount);
  EXPECT_EQ (anEdgeDriver->Calls.load(), aCount);
  for (int i = 0; i < aCount; ++i) {
    // Tested for thread 0 only; the equality below carries it over to the other threads.
    ASSERT_FALSE (aCurveResults[0][i].IsNull());
    ASSERT_FALSE (anEdgeResults[0][i].IsNull());
    for (int t = 1; t < aThreads; ++t) {
      ASSERT_EQ (aCurveResults[t][i], aCurveResults[0][i]) << i;
      ASSERT_EQ (anEdgeResults[t][i], anEdgeResults[0][i]) << i;
    }
  }
}

//! A face driver that pastes the face's edges first (nested pastes into the same cache).
class FaceDriver : public ShapeDriver
{
public:
  FaceDriver() : ShapeDriver (TopAbs_FACE) {}
  // The override reaches the edges through theGenerator while the face itself is still being
  // converted, so a paste must allow further pastes from inside a driver.
  void Convert (const TopoDS_Shape& theFace, Handle (Standard_Transient)& theResult, Base_GeneratorV2& theGenerator) override
  {
    for (TopExp_Explorer anEdges (theFace, TopAbs_EDGE); anEdges.More(); anEdges.Next()) {
      Base_GDriverContext aContext (theGenerator);
      boost::intrusive_ptr<Base_Binder> aBinder;
      Handle (Standard_Transient) anEdge;
      // Leaving here keeps theResult unset, so the face fails with its edge, and the face is not
      // counted because the base Convert was not reached.
      if (!theGenerator.Impl().Paste (anEdges.Current(), anEdge, aBinder, aContext, true)) {
        return;
      }
    }
    // The base class counts the call and makes the result, so Calls holds just the faces whose
    // edges were all pasted.
    ShapeDriver::Convert (theFace, theResult, theGenerator);
  }
};

TEST (Base_GMapperParallel, NestedPastesOfSharedEdgesConvertEachEdgeOnce)
{
  Fixture f;
  const auto aFaceDriver = boost::make_shared<FaceDriver>();
  const auto anEdgeDriver = boost::make_shared<ShapeDriver> (TopAbs_EDGE);
  f.ShapeDrivers->Insert (TopAbs_FACE, aFaceDriver);
  f.ShapeDrivers->Insert (TopAbs_EDGE, anEdgeDriver);
  std::vector<TopoDS_Shape> aFaces;
  // Each box is built on its own, so no edge is shared between boxes; inside a box every edge
  // belongs to two faces. That gives 200 * 6 = 1200 faces.
  for (int i = 0; i < 200; ++i) {
    const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (gp_Pnt (3. * i, 0., 0.), 1., 1., 1.).Shape();
    for (TopExp_Explorer anIt (aBox, TopAbs_FACE); anIt.More(); anIt.Next()) {
      aFaces.push_back (anIt.Current());
    }
  }
  std::atomic<int> aFailed (0);
  WalkOnThreads (8, static_cast<int> (aFaces.size()), 150, [&] (int, int i) {
    Handle (Standard_Transient) aResult;
    if (!f.Paste (aFaces[i], aResult)) {
      // Counted rather than asserted on the worker threads, then checked once after the walk.
      aFailed.fetch_add (1);
    }
  });
  EXPECT_EQ (aFailed.load(), 0);
  // The faces ask for 1200 * 4 = 4800 edge pastes, yet only 200 * 12 = 2400 conversions may run:
  // half of the requests must be met by a conversion another face started.
  EXPECT_EQ (aFaceDriver->Calls.load(), 200 * 6);
  EXPECT_EQ (anEdgeDriver->Calls.load(), 200 * 12); // the edges that two faces share, once
}

}
}
}

// Geometry-export helpers: conversions of Open CASCADE values, the shared default
// placement, nested pastes through a generator and failure reports.

#include <IFCWGGeom_Helper.hxx>

#include <IFCWG_Helper.hxx>

#include <boost/make_shared.hpp>

#include <Base_Binder.hxx>
#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWG_DriverBase.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <Geom_CartesianPoint.hxx>
#include <Geom_Line.hxx>
#include <gp.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

using Reals = Base_Vector<double>;

// Placements hold their location as a general point, so it is cast to reach the coordinates. The
// cast is not checked: thePoint must be a Cartesian point.
Reals CoordinatesOf (const IFCSchema_IfcPointHandle& thePoint)
{
  return boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (thePoint)->Coordinates;
}

}

TEST (IFCWGGeom_Helper, Conversions)
{
  // Bringing every result to a list of reals lets one loop compare points, directions and
  // placements, and the name tells which row failed.
  struct Case
  {
    const char* Name;
    Reals Got;
    Reals Expected;
  };
  // The second argument divides lengths: 1500 / 1000 is 1.5 and -250 / 1000 is -0.25. Directions
  // take no factor and keep their ratios.
  const auto aPoint = ConvertCartesianPoint (gp_Pnt (1500., 0., -250.), 1000.);
  const auto aVector = ConvertVector (gp_Dir2d (0., 1.));
  const auto aLine = ConvertLine2d (gp_Lin2d (gp_Pnt2d (2000., 4000.), gp_Dir2d (1., 0.)), 1000.);
  // The factor is arbitrary here, since an origin at zero stays at zero whatever it is divided by.
  const auto anXOY = ConvertAxis2Placement3D (gp::XOY(), 25.4);
  // Location (10, 20) with the factor 10 must give (1, 2), while the reference direction (0, 1)
  // stays as it is.
  const auto aPlane = ConvertAxis2Placement2D (gp_Ax22d (gp_Pnt2d (10., 20.), gp_Dir2d (0., 1.), gp_Dir2d (-1., 0.)), 10.);
  const auto anAxis = ConvertAxis1Placement (gp_Ax1 (gp_Pnt (0., 0., 300.), gp::DY()), 100.);
  // These attributes are optional in the entities and are dereferenced in the table below, so they
  // have to be set before it is built.
  ASSERT_TRUE (anXOY->Axis && anXOY->RefDirection && aPlane->RefDirection && anAxis->Axis);
  const std::vector<Case> aCases = {
    { "point scaled, three values", aPoint->Coordinates, { 1.5, 0., -0.25 } },
    { "direction unscaled", ConvertDirection (gp::DZ())->DirectionRatios, { 0., 0., 1. } },
    { "2D vector: two ratios", aVector->Orientation->DirectionRatios, { 0., 1. } },
    { "2D line location: two values", aLine->Pnt->Coordinates, { 2., 4. } },
    { "2D line direction", aLine->Dir->Orientation->DirectionRatios, { 1., 0. } },
    { "XOY location whatever the factor", CoordinatesOf (anXOY->Location), { 0., 0., 0. } },
    { "XOY axis", (*anXOY->Axis)->DirectionRatios, { 0., 0., 1. } },
    { "XOY reference direction", (*anXOY->RefDirection)->DirectionRatios, { 1., 0., 0. } },
    { "2D placement location", CoordinatesOf (aPlane->Location), { 1., 2. } },
    { "2D placement reference", (*aPlane->RefDirection)->DirectionRatios, { 0., 1. } },
    { "axis placement location", CoordinatesOf (anAxis->Location), { 0., 0., 3. } },
    { "axis placement axis", (*anAxis->Axis)->DirectionRatios, { 0., 1., 0. } },
  };
  for (const Case& aCase : aCases) {
    // The comparison is exact, without a tolerance. It holds because the expected quotients, such
    // as 1.5 and -0.25, are exact doubles.
    EXPECT_EQ (aCase.Got, aCase.Expected) << aCase.Name;
  }
  // With a magnitude of 1, a step of one in a line's parameter is one length unit of the file.
  EXPECT_EQ (aVector->Magnitude, 1.0);
  EXPECT_EQ (aLine->Dir->Magnitude, 1.0);

  // Parameter values are written as given.
  const auto aValue = boost::dynamic_pointer_cast<IFCSchema_IfcParameterValueEntity> (MakeParameterValue (1500.));
  ASSERT_TRUE (aValue);
  // Nothing is scaled inside MakeParameterValue, so callers must divide first, as MakeSweptProfile
  // does with its trims.
  EXPECT_EQ (aValue->Value(), 1500.);

  // Arrays from their lower to their upper bound; 1-based and 0-based alike; empty ones.
  NCollection_Array2<double> aOneBased (1, 2, 1, 3), aZeroBased (0, 1, 0, 2);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      aOneBased (i + 1, j + 1) = aZeroBased (i, j) = 10. * i + j;
    }
  }
  const Base_Vector<Reals> aRows = { { 0., 1., 2. }, { 10., 11., 12. } };
  EXPECT_EQ (ToRealMatrix (aOneBased), aRows);
  EXPECT_EQ (ToRealMatrix (aZeroBased), aRows);
  // The bounds run from -1 to 1, so code that assumed a start at 0 or 1 would miss elements. The
  // values fall from 3 to 1 to show that the order is kept.
  NCollection_Array1<double> aReals (-1, 1);
  aReals (-1) = 3.;
  aReals (0) = 2.;
  aReals (1) = 1.;
  EXPECT_EQ (ToRealVector (aReals), (Reals { 3., 2., 1. }));
  NCollection_Array1<int> anIntegers (5, 6);
  anIntegers (5) = 4;
  anIntegers (6) = 2;
  EXPECT_EQ (ToIntegerVector (anIntegers), (Base_Vector<std::int32_t> { 4, 2 }));
  // A default-constructed array has no elements, and the result must be empty as well.
  EXPECT_TRUE (ToRealVector (NCollection_Array1<double>()).empty());
  EXPECT_TRUE (ToIntegerVector (NCollection_Array1<int>()).empty());
}

// Many threads ask for the two shared entities at once, which exercises both their first creation
// and the counting of references to them. All must end up with the same objects.
TEST (IFCWGGeom_HelperParallel, DefaultPlacementAndIdentityOperatorAreOneEntityEach)
{
  constexpr int aThreads = 8;
  std::vector<IFCSchema_IfcAxis2Placement3DHandle> aPlacements (aThreads);
  std::vector<IFCSchema_IfcCartesianTransformationOperator3DHandle> anOperators (aThreads);
  std::vector<std::thread> aPool;
  for (int t = 0; t < aThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run. Each
    // thread writes just its own slot of the two vectors, so no lock is needed.
    aPool.emplace_back ([&, t] {
      for (int k = 0; k < 1000; ++k) {
        aPlacements[t] = DefaultAxis2Placement3D();
        anOperators[t] = IdentityTransformationOperator();
      }
    });
  }
  for (std::thread& aThread : aPool) {
    // The slots may be read only after every thread has ended.
    aThread.join();
  }
  for (int t = 1; t < aThreads; ++t) {
    // Handles compare by address, so this demands the same object and not merely equal contents.
    EXPECT_EQ (aPlacements[t], aPlacements[0]);
    EXPECT_EQ (anOperators[t], anOperators[0]);
  }
  const auto& aDefault = aPlacements[0];
  ASSERT_TRUE (aDefault->Axis && aDefault->RefDirection);
  EXPECT_EQ (CoordinatesOf (aDefault->Location), (Reals { 0., 0., 0. }));
  EXPECT_EQ ((*aDefault->Axis)->DirectionRatios, (Reals { 0., 0., 1. }));
  EXPECT_EQ ((*aDefault->RefDirection)->DirectionRatios, (Reals { 1., 0., 0. }));
}

namespace {

//! A transient that no real driver knows; its mode tells the test driver what to make.
class TestCurveSource : public Standard_Transient
{
public:
  // Curve gives a valid curve, Nothing a driver that leaves its result empty, and Point an entity
  // of the wrong type. They stand for the three outcomes a paste has to tell apart.
  enum Mode { Curve, Nothing, Point };
  explicit TestCurveSource (Mode theMode) : myMode (theMode) {}
  Mode myMode;
  DEFINE_STANDARD_RTTI_INLINE (TestCurveSource, Standard_Transient)
};

class TestCurveDriver
: public IFCWG_DriverBase<TestCurveSource, Base_GDriverV3C<Handle (Standard_Transient), const Handle (Standard_Type)&>>
{
public:
  // Must name the same type under which RegisterTestDriver inserts the driver.
  const Handle (Standard_Type)& HandledType() const override { return STANDARD_TYPE (TestCurveSource); }
  void Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity, Base_GDriverContext&) override
  {
    // The cast is not checked, which holds as long as the driver is registered for TestCurveSource
    // alone.
    switch (Handle (TestCurveSource)::DownCast (theSource)->myMode) {
      case TestCurveSource::Curve: theEntity = MakeEntity<IFCSchema_IfcLine>(); break;
      case TestCurveSource::Point: theEntity = MakeEntity<IFCSchema_IfcCartesianPoint>(); break;
      case TestCurveSource::Nothing: break;
    }
  }
};

// Adds the test driver to the transient drivers. The test calls it before creating its generator.
void RegisterTestDriver()
{
  IFCWGTopo_GeneratorHelper::GetTransientDrivers()->Insert (STANDARD_TYPE (TestCurveSource),
                                                            boost::make_shared<TestCurveDriver>());
}

}

TEST (IFCWGGeom_Helper, PasteCurveAndSurface)
{
  RegisterTestDriver();
  const auto aGenerator = IFCWGTopo_GeneratorHelper::CreateGenerator();
  // Put into the handle before pastes that fail, so that an untouched handle can be told from a
  // cleared one.
  const IFCSchema_IfcCurveHandle anEarlier = MakeEntity<IFCSchema_IfcPolyline>();

  IFCSchema_IfcCurveHandle aCurve;
  const Handle (Standard_Transient) aSource = new TestCurveSource (TestCurveSource::Curve);
  ASSERT_TRUE (PasteCurve (*aGenerator, aSource, aCurve));
  EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcLine> (aCurve));
  // An empty handle for the second paste, so that it can equal the first result only if the paste
  // filled it.
  IFCSchema_IfcCurveHandle anAgain;
  ASSERT_TRUE (PasteCurve (*aGenerator, aSource, anAgain));
  EXPECT_EQ (anAgain, aCurve); // converted once

  // The driver leaves the entity empty: false, the caller's handle untouched.
  IFCSchema_IfcCurveHandle aKept = anEarlier;
  EXPECT_FALSE (PasteCurve (*aGenerator, new TestCurveSource (TestCurveSource::Nothing), aKept));
  // Compare this with the wrong-type case below, which clears the handle. The handle alone does
  // not tell whether a paste worked; callers must go by the returned value.
  EXPECT_EQ (aKept, anEarlier);
  // A type without a driver: the same.
  EXPECT_FALSE (PasteCurve (*aGenerator, new TestCurveSource (TestCurveSource::Nothing), aKept));
  EXPECT_FALSE (PasteCurve (*aGenerator, Handle (Standard_Transient) (new Geom_CartesianPoint (gp::Origin())), aKept));
  EXPECT_EQ (aKept, anEarlier);

  // Not a curve: false with a null handle.
  aKept = anEarlier;
  EXPECT_FALSE (PasteCurve (*aGenerator, new TestCurveSource (TestCurveSource::Point), aKept));
  EXPECT_FALSE (aKept);

  // With the caller's binder and context; a surface paste accepts only surfaces.
  boost::intrusive_ptr<Base_Binder> aBinder;
  // Created without a generator; the check after the paste shows that the paste sets it.
  Base_GDriverContext aContext;
  IFCSchema_IfcCurveHandle aBound;
  ASSERT_TRUE (PasteCurveWithBinder (*aGenerator, aSource, aBound, aBinder, aContext));
  EXPECT_EQ (aContext.Generator(), aGenerator.get());
  ASSERT_TRUE (aBinder);
  // The entity made by the first paste comes back here too, although binder and context are the
  // caller's.
  EXPECT_EQ (aBound, aCurve);
  IFCSchema_IfcSurfaceHandle aSurface;
  // The source gives a line, which is not a surface, so the paste fails and the handle stays null.
  EXPECT_FALSE (PasteSurface (*aGenerator, aSource, aSurface, aContext));
  EXPECT_FALSE (aSurface);
  // None of the failed pastes above has left a message. Reporting is up to the caller, who uses
  // ReportFailure for it.
  EXPECT_TRUE (aGenerator->Messages().empty());
}

TEST (IFCWGGeom_Helper, ReportFailureAttachesTheTextWithThePartName)
{
  IFC_WriterParametersImpl aParameters;
  const auto aGenerator = IFCWGTopo_GeneratorHelper::CreateGenerator (
    aParameters, std::shared_ptr<Base_RWInfo>(), std::shared_ptr<IFCWGTopo_GeneratorContext>(), Base_UTF16String ("Part A"));
  const Handle (Standard_Transient) aCurve = new Geom_Line (gp::OX());
  // The "%d" checks that the text is stored as it stands and not used as a format string.
  ReportFailure (*aGenerator, aCurve, "Unsupported curve with %d poles");
  const auto aMessages = aGenerator->Messages();
  ASSERT_EQ (aMessages.size(), 1u);
  // The message refers to the very curve that was passed in, so a failure can be traced back to
  // its source object.
  EXPECT_EQ (aMessages[0].Object, aCurve);
  EXPECT_EQ (aMessages[0].Gravity, Message_Fail);
  EXPECT_EQ (TCollection_AsciiString (aMessages[0].Text), "Unsupported curve with %d poles");
  // The part name given to the generator is kept in its own field and is not mixed into the text.
  EXPECT_EQ (TCollection_AsciiString (aMessages[0].Context), "Part A");
  // The report counts as one failure and must not raise the number of warnings.
  EXPECT_EQ (aGenerator->FailureCount(), 1u);
  EXPECT_EQ (aGenerator->WarningCount(), 0u);
}

// Points, directions and placements converted to Open CASCADE values.

#include "IFCGGeom_TestData.hxx"

#include <IFCGGeom_Helper.hxx>
#include <IFCSchema_Classes.hxx>

#include <Standard_Failure.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Absolute tolerance, which suits the components of unit directions. ExpectPnt widens it with the
// size of the coordinate, as scaled points run into the thousands.
constexpr double THE_TOL = 1e-12;

//! Entity #theRank of a DATA text read as IFC4.
template <typename T>
boost::intrusive_ptr<const T> Read (const std::string& theData, std::uint64_t theRank,
                                    std::shared_ptr<IFCBase_Model>& theModel)
{
  // The model goes back through theModel, so the caller holds it for as long as it uses the
  // returned entity.
  theModel = IFCGGeom_ReadData ("IFC4", theData);
  if (!theModel) {
    // A text that cannot be read gives a null entity, so the caller's one ASSERT_TRUE on the
    // entity stops the test before anything is dereferenced.
    return nullptr;
  }
  return boost::intrusive_ptr<const T> (IFCRM_Instance<T> (theModel, theRank));
}

// gp_Dir normalises its components when it is built, so the expected values must be those of a
// unit vector, not the ratios written in the data.
void ExpectDir (const gp_Dir& theDir, double theX, double theY, double theZ)
{
  EXPECT_NEAR (theDir.X(), theX, THE_TOL);
  EXPECT_NEAR (theDir.Y(), theY, THE_TOL);
  EXPECT_NEAR (theDir.Z(), theZ, THE_TOL);
}

void ExpectPnt (const gp_Pnt& thePnt, double theX, double theY, double theZ)
{
  // The tolerance grows with the expected value: about 3e-9 for 3000, while an expected 0 still
  // gets 1e-12.
  EXPECT_NEAR (thePnt.X(), theX, THE_TOL * (1.0 + std::abs (theX)));
  EXPECT_NEAR (thePnt.Y(), theY, THE_TOL * (1.0 + std::abs (theY)));
  EXPECT_NEAR (thePnt.Z(), theZ, THE_TOL * (1.0 + std::abs (theZ)));
}

// Either component of the unit vector along (1, 1), about 0.7071.
const double SQRT_HALF = std::sqrt (0.5);

}

// 3D placements: Convert3DPlacement and ConvertAxis3D agree wherever both answer.
TEST (IFCGGeom_HelperTest, Axis2Placement3DTable)
{
  // One placement and the axes expected from both converters. Coef applies to the location only;
  // the directions are unit vectors and do not change with it.
  struct Case
  {
    const char* Name;
    const char* Data; // #1 is the placement
    double Coef;
    // The frame is right-handed, so Y must be Z x X. For Z = (0, -1, 0) and X = (1, 0, 0) that
    // gives Y = (0, 0, 1).
    double Origin[3], Z[3], X[3], Y[3];
  };
  // X is the reference less its part along Z, then normalised. With Z = (0, -1, 0) and reference
  // (1, 5, 0), the part along Z is (0, 5, 0), which leaves (1, 0, 0). In the row of tiny and huge
  // ratios, squaring 1E-200 underflows to zero and squaring 1E300 overflows, so a length taken
  // directly from the squares would lose both directions. The references #98 and #99 have no
  // record in the text.
  const Case aCases[] = {
      {"defaults, scaled", "#1=IFCAXIS2PLACEMENT3D(#2,$,$);#2=IFCCARTESIANPOINT((1.,2.,3.));", 1000.0,
       {1000, 2000, 3000}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"axis and reference normalised and projected",
       "#1=IFCAXIS2PLACEMENT3D(#2,#3,#4);#2=IFCCARTESIANPOINT((0.,0.,0.));#3=IFCDIRECTION((0.,0.,2.));"
       "#4=IFCDIRECTION((1.,1.,0.));",
       1.0, {0, 0, 0}, {0, 0, 1}, {SQRT_HALF, SQRT_HALF, 0}, {-SQRT_HALF, SQRT_HALF, 0}},
      {"reference not normal to the axis",
       "#1=IFCAXIS2PLACEMENT3D(#2,#3,#4);#2=IFCCARTESIANPOINT((0.,0.,0.));#3=IFCDIRECTION((0.,-1.,0.));"
       "#4=IFCDIRECTION((1.,5.,0.));",
       1.0, {0, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {"two-coordinate location lies in z = 0", "#1=IFCAXIS2PLACEMENT3D(#2,$,$);#2=IFCCARTESIANPOINT((4.,5.));", 2.0,
       {8, 10, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"empty coordinate list is the origin", "#1=IFCAXIS2PLACEMENT3D(#2,$,$);#2=IFCCARTESIANPOINT(());", 2.0,
       {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"empty optional references count as absent", "#1=IFCAXIS2PLACEMENT3D(#2,#98,#99);#2=IFCCARTESIANPOINT((1.,1.,1.));",
       1.0, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"two-ratio axis lies in the XY plane",
       "#1=IFCAXIS2PLACEMENT3D(#2,#3,#4);#2=IFCCARTESIANPOINT((0.,0.,0.));#3=IFCDIRECTION((0.,3.));"
       "#4=IFCDIRECTION((0.,0.,1.));",
       1.0, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"tiny and huge ratios", "#1=IFCAXIS2PLACEMENT3D(#2,#3,#4);#2=IFCCARTESIANPOINT((0.,0.,0.));"
       "#3=IFCDIRECTION((0.,0.,1.E-200));#4=IFCDIRECTION((1.E300,1.E300,0.));",
       1.0, {0, 0, 0}, {0, 0, 1}, {SQRT_HALF, SQRT_HALF, 0}, {-SQRT_HALF, SQRT_HALF, 0}},
      {"location that is not a Cartesian point is the origin",
       "#1=IFCAXIS2PLACEMENT3D(#2,$,$);#2=IFCDIRECTION((1.,2.,3.));", 1000.0,
       {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    std::shared_ptr<IFCBase_Model> aModel;
    const auto aPlacement = Read<IFCSchema_IfcAxis2Placement3D> (aCase.Data, 1, aModel);
    ASSERT_TRUE (aPlacement);
    // The handle is built from a non-const pointer, while Read returns a const entity; hence the
    // cast.
    const IFCSchema_IfcAxis2Placement3DHandle aHandle (const_cast<IFCSchema_IfcAxis2Placement3D*> (aPlacement.get()));
    // Both conversions run before the first check, and their results meet the same expected
    // values, so a change of behaviour in one converter alone fails here.
    for (const gp_Ax2& anAx : {IFCGGeom_Helper::Convert3DPlacement (*aPlacement, aCase.Coef),
                               IFCGGeom_Helper::ConvertAxis3D (aHandle, aCase.Coef)}) {
      ExpectPnt (anAx.Location(), aCase.Origin[0], aCase.Origin[1], aCase.Origin[2]);
      ExpectDir (anAx.Direction(), aCase.Z[0], aCase.Z[1], aCase.Z[2]);
      ExpectDir (anAx.XDirection(), aCase.X[0], aCase.X[1], aCase.X[2]);
      ExpectDir (anAx.YDirection(), aCase.Y[0], aCase.Y[1], aCase.Y[2]);
    }
  }

  // The empty optional references of the fixture are read as engaged optionals holding null.
  std::shared_ptr<IFCBase_Model> aModel;
  const auto anEmpty = Read<IFCSchema_IfcAxis2Placement3D> (
      "#1=IFCAXIS2PLACEMENT3D(#2,#98,#99);#2=IFCCARTESIANPOINT((1.,1.,1.));", 1, aModel);
  // The optionals themselves are tested first, because dereferencing a disengaged one below would
  // be undefined. This also proves that the table row covers a present but null reference, a
  // different state from the $ of the first row.
  ASSERT_TRUE (anEmpty && anEmpty->Axis && anEmpty->RefDirection);
  EXPECT_FALSE (*anEmpty->Axis);
  EXPECT_FALSE (*anEmpty->RefDirection);
}

// Parallel axes: Convert3DPlacement throws, ConvertAxis3D falls back to its default reference.
TEST (IFCGGeom_HelperTest, ParallelAxes)
{
  // Data leaves out the location #2, which the loop puts in front of each row.
  struct Case
  {
    const char* Name;
    const char* Data;
    double X[3]; // the X of ConvertAxis3D
  };
  // An absent reference defaults to X, so an axis along X or -X is parallel to it even though the
  // file gives only one direction. The fallback X is (0, 1, 0) when the axis lies along X and (1,
  // 0, 0) for the other axes here. Sign and length do not matter: (-2, 0, 0) behaves like (1, 0,
  // 0).
  const Case aCases[] = {
      {"antiparallel reference", "#3=IFCDIRECTION((0.,0.,1.));#4=IFCDIRECTION((0.,0.,-5.));"
       "#1=IFCAXIS2PLACEMENT3D(#2,#3,#4);", {1, 0, 0}},
      {"axis along X without reference", "#3=IFCDIRECTION((1.,0.,0.));#1=IFCAXIS2PLACEMENT3D(#2,#3,$);", {0, 1, 0}},
      {"axis along -X without reference", "#3=IFCDIRECTION((-2.,0.,0.));#1=IFCAXIS2PLACEMENT3D(#2,#3,$);", {0, 1, 0}},
      {"reference along the axis, axis along X", "#3=IFCDIRECTION((1.,0.,0.));#4=IFCDIRECTION((3.,0.,0.));"
       "#1=IFCAXIS2PLACEMENT3D(#2,#3,#4);", {0, 1, 0}},
      {"reference along the axis, axis along Y", "#3=IFCDIRECTION((0.,1.,0.));#4=IFCDIRECTION((0.,-1.,0.));"
       "#1=IFCAXIS2PLACEMENT3D(#2,#3,#4);", {1, 0, 0}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    std::shared_ptr<IFCBase_Model> aModel;
    const auto aPlacement = Read<IFCSchema_IfcAxis2Placement3D> (
        std::string ("#2=IFCCARTESIANPOINT((1.,2.,3.));") + aCase.Data, 1, aModel);
    ASSERT_TRUE (aPlacement);
    // IFCGGeom_FailureText gives the message of a failure raised by the callable, and an empty
    // string when it completes.
    EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::Convert3DPlacement (*aPlacement, 1.0); }),
               "The Axis and RefDir vectors are parallel");
    // Declared outside the lambda and captured by reference, so that the converted axes can be
    // checked after the call.
    gp_Ax2 anAx;
    EXPECT_EQ (IFCGGeom_FailureText ([&] {
                 anAx = IFCGGeom_Helper::ConvertAxis3D (
                     IFCSchema_IfcAxis2Placement3DHandle (const_cast<IFCSchema_IfcAxis2Placement3D*> (aPlacement.get())),
                     10.0);
               }),
               "");
    // The fallback replaces the reference direction only: the location (1, 2, 3) is still
    // converted and scaled by 10.
    ExpectPnt (anAx.Location(), 10, 20, 30);
    ExpectDir (anAx.XDirection(), aCase.X[0], aCase.X[1], aCase.X[2]);
    EXPECT_NEAR (anAx.XDirection().Dot (anAx.Direction()), 0.0, THE_TOL);
  }
}

// ConvertAxis3D without location: the standard axes, whatever the directions say; also for a null handle.
TEST (IFCGGeom_HelperTest, Axis3DWithoutLocation)
{
  std::shared_ptr<IFCBase_Model> aModel;
  // #99 has no record, so Location is read as null. The axis and reference are valid and differ
  // from the standard axes on purpose: if ConvertAxis3D used them, Z would come out as (1, 0, 0)
  // instead of (0, 0, 1).
  const auto aPlacement = Read<IFCSchema_IfcAxis2Placement3D> (
      "#1=IFCAXIS2PLACEMENT3D(#99,#3,#4);#3=IFCDIRECTION((1.,0.,0.));#4=IFCDIRECTION((0.,1.,0.));", 1, aModel);
  ASSERT_TRUE (aPlacement);
  ASSERT_FALSE (aPlacement->Location);
  // An entity without location and a null handle must give the same result, so one loop body
  // checks both.
  for (const IFCSchema_IfcAxis2Placement3DHandle& aHandle :
       {IFCSchema_IfcAxis2Placement3DHandle (const_cast<IFCSchema_IfcAxis2Placement3D*> (aPlacement.get())),
        IFCSchema_IfcAxis2Placement3DHandle()}) {
    const gp_Ax2 anAx = IFCGGeom_Helper::ConvertAxis3D (aHandle, 1000.0);
    ExpectPnt (anAx.Location(), 0, 0, 0);
    ExpectDir (anAx.Direction(), 0, 0, 1);
    ExpectDir (anAx.XDirection(), 1, 0, 0);
    ExpectDir (anAx.YDirection(), 0, 1, 0);
  }
  // Convert3DPlacement takes the missing location as the origin and uses the directions.
  const gp_Ax2 anAx = IFCGGeom_Helper::Convert3DPlacement (*aPlacement, 1000.0);
  ExpectPnt (anAx.Location(), 0, 0, 0);
  ExpectDir (anAx.Direction(), 1, 0, 0);
  ExpectDir (anAx.XDirection(), 0, 1, 0);
}

// Missing coordinates and ratios count as zero, and a direction without length becomes the X
// direction instead of a failure.
TEST (IFCGGeom_HelperTest, PointsAndDirections)
{
  std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
      "IFC4", "#1=IFCCARTESIANPOINT((3.,4.,5.));#2=IFCCARTESIANPOINT((7.));#3=IFCDIRECTION((0.,0.,0.));"
              "#4=IFCDIRECTION((0.,0.));#5=IFCDIRECTION((3.,4.,12.));#6=IFCDIRECTION((1.,1.));#7=IFCDIRECTION(());"
              "#8=IFCDIRECTION((1.E-310,0.,0.));");
  ASSERT_TRUE (aModel);
  const auto* aPoint = IFCRM_Instance<IFCSchema_IfcCartesianPoint> (aModel, 1);
  const auto* aShort = IFCRM_Instance<IFCSchema_IfcCartesianPoint> (aModel, 2);
  ASSERT_TRUE (aPoint && aShort);

  // The 2D form takes no coefficient: it keeps the file's unit and drops the third coordinate.
  const gp_Pnt2d aPnt2d = IFCGGeom_Helper::Convert2DPoint (*aPoint);
  EXPECT_EQ (aPnt2d.X(), 3.0);
  EXPECT_EQ (aPnt2d.Y(), 4.0);
  ExpectPnt (IFCGGeom_Helper::Convert3DPoint (*aPoint, 10.0), 30, 40, 50);
  // #2 has the single coordinate 7, which scales to 70; the other two are filled with 0.
  ExpectPnt (IFCGGeom_Helper::Convert3DPoint (*aShort, 10.0), 70, 0, 0);
  EXPECT_EQ (IFCGGeom_Helper::Convert2DPoint (*aShort).Y(), 0.0);

  // Through a point handle: a Cartesian point converts, anything else is the origin.
  const IFCSchema_IfcPointHandle aHandle (const_cast<IFCSchema_IfcCartesianPoint*> (aPoint));
  ExpectPnt (IFCGGeom_Helper::Convert3DPoint (aHandle, 2.0), 6, 8, 10);
  EXPECT_EQ (IFCGGeom_Helper::Convert2DPoint (aHandle).Y(), 4.0);
  ExpectPnt (IFCGGeom_Helper::Convert3DPoint (IFCSchema_IfcPointHandle(), 2.0), 0, 0, 0);
  // This handle is not null, but its entity is a plain IfcPoint without coordinates to read, so it
  // takes a different path from the null handle above to the same origin.
  const IFCSchema_IfcPointHandle anOnCurve = MakeEntity<IFCSchema_IfcPoint>();
  ExpectPnt (IFCGGeom_Helper::Convert3DPoint (anOnCurve, 2.0), 0, 0, 0);
  EXPECT_EQ (IFCGGeom_Helper::Convert2DPoint (anOnCurve).X(), 0.0);

  // The result is dereferenced unchecked below, so each rank passed must be an IFCDIRECTION in the
  // text above.
  const auto Direction = [&] (std::uint64_t theRank) { return IFCRM_Instance<IFCSchema_IfcDirection> (aModel, theRank); };
  ExpectDir (IFCGGeom_Helper::Convert3DDirection (*Direction (3)), 1, 0, 0);
  ExpectDir (IFCGGeom_Helper::Convert3DDirection (*Direction (7)), 1, 0, 0);
  // 1E-310 is a subnormal number whose reciprocal overflows to infinity, so normalising by
  // multiplying with 1 / length would not give a finite direction.
  ExpectDir (IFCGGeom_Helper::Convert3DDirection (*Direction (8)), 1, 0, 0);
  // The length of (3, 4, 12) is sqrt (9 + 16 + 144) = 13.
  ExpectDir (IFCGGeom_Helper::Convert3DDirection (*Direction (5)), 3.0 / 13, 4.0 / 13, 12.0 / 13);
  ExpectDir (IFCGGeom_Helper::Convert3DDirection (*Direction (6)), SQRT_HALF, SQRT_HALF, 0);

  const gp_Dir2d aZero2d = IFCGGeom_Helper::Convert2DDirection (*Direction (4));
  EXPECT_EQ (aZero2d.X(), 1.0);
  EXPECT_EQ (aZero2d.Y(), 0.0);
  // The third ratio is dropped before normalising: (3, 4) has length 5, which gives 0.6 and 0.8,
  // not 3/13 and 4/13.
  const gp_Dir2d aDir2d = IFCGGeom_Helper::Convert2DDirection (*Direction (5));
  EXPECT_NEAR (aDir2d.X(), 0.6, THE_TOL);
  EXPECT_NEAR (aDir2d.Y(), 0.8, THE_TOL);
}

// A coordinate that is below the length limit in the file but not once scaled to
// millimetres (1E11 m), and one beyond it whatever the unit.
TEST (IFCGGeom_HelperTest, NonFiniteAfterScaling)
{
  // The placements #2, #3 and #4 share the point #1, so each converter meets the same coordinate.
  // Scaled by 1000 it is 1E14, which is still a finite double: the conversions refuse it for its
  // size, not because it is infinite.
  std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
      "IFC4", "#5=IFCCARTESIANPOINT((0.,1.E306,0.));#1=IFCCARTESIANPOINT((0.,1.E11,0.));#2=IFCAXIS2PLACEMENT3D(#1,$,$);#3=IFCAXIS1PLACEMENT(#1,$);"
              "#4=IFCAXIS2PLACEMENT2D(#1,$);");
  ASSERT_TRUE (aModel);
  const auto* aPoint = IFCRM_Instance<IFCSchema_IfcCartesianPoint> (aModel, 1);
  const auto* aPlacement = IFCRM_Instance<IFCSchema_IfcAxis2Placement3D> (aModel, 2);
  const auto* anAxis1 = IFCRM_Instance<IFCSchema_IfcAxis1Placement> (aModel, 3);
  const auto* aPlacement2d = IFCRM_Instance<IFCSchema_IfcAxis2Placement2D> (aModel, 4);
  ASSERT_TRUE (aPoint && aPlacement && anAxis1 && aPlacement2d);

  // The counterpart of the next check: the same point passes with coefficient 1, so the failure at
  // 1000 comes from the scaled value and not from the one in the file.
  EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::Convert3DPoint (*aPoint, 1.0); }), "");
  EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::Convert3DPoint (*aPoint, 1000.0); }), "Invalid coordinates");
  EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::Convert3DPlacement (*aPlacement, 1000.0); }), "Invalid coordinates");
  EXPECT_EQ (IFCGGeom_FailureText ([&] {
               IFCGGeom_Helper::ConvertAxis3D (
                   IFCSchema_IfcAxis2Placement3DHandle (const_cast<IFCSchema_IfcAxis2Placement3D*> (aPlacement)), 1000.0);
             }),
             "Invalid coordinates");
  EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::ConvertAxis1Placement (*anAxis1, 1000.0); }), "Invalid coordinates");
  EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::Convert2DPlacement (*aPlacement2d, 1000.0); }),
             "Invalid coordinates");
  // Convert2DPlacement also applies its limit after scaling, so the unscaled location is accepted.
  EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::Convert2DPlacement (*aPlacement2d, 1.0); }), "");
  const auto* aFar = IFCRM_Instance<IFCSchema_IfcCartesianPoint> (aModel, 5);
  ASSERT_TRUE (aFar);
  EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::Convert3DPoint (*aFar, 1.0); }), "Invalid coordinates");
  // Without a coefficient, the 2D point is checked as it stands in the file.
  EXPECT_EQ (IFCGGeom_FailureText ([&] { IFCGGeom_Helper::Convert2DPoint (*aFar); }), "Invalid coordinates");
}

TEST (IFCGGeom_HelperTest, Axis2Placement2DAndAxis1Placement)
{
  std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
      "IFC4", "#1=IFCCARTESIANPOINT((5.,5.));#2=IFCDIRECTION((0.,2.));#3=IFCAXIS2PLACEMENT2D(#1,#2);"
              "#4=IFCDIRECTION((0.,0.));#5=IFCAXIS2PLACEMENT2D(#1,#4);#6=IFCAXIS2PLACEMENT2D(#1,#99);"
              "#7=IFCAXIS1PLACEMENT(#1,$);#8=IFCDIRECTION((0.,-3.,0.));#9=IFCAXIS1PLACEMENT(#1,#8);");
  ASSERT_TRUE (aModel);
  struct Case
  {
    std::uint64_t Rank;
    double Coef;
    double Origin[2], X[2], Y[2];
  };
  // Y is X turned by 90 degrees counter-clockwise, so X = (0, 1) gives Y = (-1, 0). The reference
  // of zero length and the empty one (#99 has no record) both fall back to the X direction.
  const Case aCases[] = {
      {3, 10.0, {50, 50}, {0, 1}, {-1, 0}}, // RefDirection (0, 2) normalised
      {5, 1.0, {5, 5}, {1, 0}, {0, 1}},     // RefDirection of zero length
      {6, 1.0, {5, 5}, {1, 0}, {0, 1}},     // RefDirection present but empty
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Rank);
    const auto* aPlacement = IFCRM_Instance<IFCSchema_IfcAxis2Placement2D> (aModel, aCase.Rank);
    ASSERT_TRUE (aPlacement);
    // Here the coefficient does scale the 2D location: 5 * 10 = 50 in the first row.
    const gp_Ax22d anAx = IFCGGeom_Helper::Convert2DPlacement (*aPlacement, aCase.Coef);
    EXPECT_NEAR (anAx.Location().X(), aCase.Origin[0], THE_TOL);
    EXPECT_NEAR (anAx.Location().Y(), aCase.Origin[1], THE_TOL);
    EXPECT_NEAR (anAx.XDirection().X(), aCase.X[0], THE_TOL);
    EXPECT_NEAR (anAx.XDirection().Y(), aCase.X[1], THE_TOL);
    EXPECT_NEAR (anAx.YDirection().X(), aCase.Y[0], THE_TOL);
    EXPECT_NEAR (anAx.YDirection().Y(), aCase.Y[1], THE_TOL);
  }

  const auto* anAxis = IFCRM_Instance<IFCSchema_IfcAxis1Placement> (aModel, 7);
  const auto* aTurned = IFCRM_Instance<IFCSchema_IfcAxis1Placement> (aModel, 9);
  ASSERT_TRUE (anAxis && aTurned);
  const gp_Ax1 anAx1 = IFCGGeom_Helper::ConvertAxis1Placement (*anAxis, 2.0);
  // The location has two coordinates, so its z is 0; the absent axis of #7 defaults to +Z.
  ExpectPnt (anAx1.Location(), 10, 10, 0);
  ExpectDir (anAx1.Direction(), 0, 0, 1);
  ExpectDir (IFCGGeom_Helper::ConvertAxis1Placement (*aTurned, 2.0).Direction(), 0, -1, 0);
}

// The select forms: each writes only the alternative it is for.
TEST (IFCGGeom_HelperTest, PlacementSelect)
{
  // Both placements use the point #1, so the different treatment of the coefficient below comes
  // from the form of the placement alone.
  std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
      "IFC4", "#1=IFCCARTESIANPOINT((1.,2.,3.));#2=IFCAXIS2PLACEMENT2D(#1,$);#3=IFCAXIS2PLACEMENT3D(#1,$,$);");
  ASSERT_TRUE (aModel);
  auto* a2D = const_cast<IFCSchema_IfcAxis2Placement2D*> (IFCRM_Instance<IFCSchema_IfcAxis2Placement2D> (aModel, 2));
  auto* a3D = const_cast<IFCSchema_IfcAxis2Placement3D*> (IFCRM_Instance<IFCSchema_IfcAxis2Placement3D> (aModel, 3));
  ASSERT_TRUE (a2D && a3D);
  // The select is built from a general entity handle, so the type of the entity it holds decides
  // which alternative answers.
  const IFCSchema_IfcAxis2Placement aSelect2D {P21Schema_EntityHandle (a2D)};
  const IFCSchema_IfcAxis2Placement aSelect3D {P21Schema_EntityHandle (a3D)};
  const IFCSchema_IfcAxis2Placement anEmpty;

  EXPECT_TRUE (AsAxis2Placement2D (aSelect2D));
  EXPECT_FALSE (AsAxis2Placement3D (aSelect2D));
  EXPECT_TRUE (AsAxis2Placement3D (aSelect3D));
  EXPECT_FALSE (AsAxis2Placement2D (aSelect3D));
  // A default-constructed select holds no entity and must match neither alternative.
  EXPECT_FALSE (AsAxis2Placement2D (anEmpty));
  EXPECT_FALSE (AsAxis2Placement3D (anEmpty));

  // The 2D form keeps the file's unit whatever the coefficient.
  gp_Ax22d anAx2d;
  // Unlike Convert2DPlacement, which scales by its coefficient, this call ignores the 1000; a
  // caller that needs another unit must scale the location itself.
  IFCGGeom_Helper::ConvertPlacement (aSelect2D, anAx2d, 1000.0);
  EXPECT_EQ (anAx2d.Location().X(), 1.0);
  EXPECT_EQ (anAx2d.Location().Y(), 2.0);
  gp_Ax2 anAx;
  IFCGGeom_Helper::ConvertPlacement (aSelect3D, anAx, 1000.0);
  ExpectPnt (anAx.Location(), 1000, 2000, 3000);

  // The wrong alternative leaves the value as it was.
  gp_Ax2 aKept (gp_Pnt (7, 7, 7), gp::DX());
  // The preset (7, 7, 7) differs from the origin and from the point of #1, so a write of either
  // would show. Callers must give the variable a meaningful value beforehand, since a select of
  // the other form, or an empty one, does not set it.
  IFCGGeom_Helper::ConvertPlacement (aSelect2D, aKept, 1.0);
  IFCGGeom_Helper::ConvertPlacement (anEmpty, aKept, 1.0);
  ExpectPnt (aKept.Location(), 7, 7, 7);
  gp_Ax22d aKept2d (gp_Pnt2d (7, 7), gp_Dir2d (0, 1));
  // The same rule in the other direction: a 3D placement is not flattened into the 2D result.
  IFCGGeom_Helper::ConvertPlacement (aSelect3D, aKept2d, 1.0);
  EXPECT_EQ (aKept2d.Location().X(), 7.0);
}

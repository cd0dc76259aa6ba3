// Mapped items: the mapping transformation, and the handler that places the items.

#include "IFCGGeom_TestData.hxx"

#include <IFCGGeom_MappedItem.hxx>
#include <IFCSchema_Classes.hxx>

#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <IFCG_DriverApplier.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_ParallelFor.hxx>

#include <oneapi/tbb/task_arena.h>

#include <BRep_Tool.hxx>
#include <Geom_CartesianPoint.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! A mapped item #1 whose map #2 has the origin #3 and whose operator is #4, with the
//! given records for #3, #4 and anything they refer to (#10 on).
std::string MappedItemData (const std::string& theRecords)
{
  // The map has $ for its mapped representation, which is enough here: the tests that use this
  // text read the transformation and convert no items. Records must not reuse #1 or #2.
  return "#1=IFCMAPPEDITEM(#2,#4);#2=IFCREPRESENTATIONMAP(#3,$);" + theRecords;
}

// This placement has no axes and lies at zero, so it adds nothing and a case's result shows the
// operator alone. It takes #3 and #10, so records joined to it have to start at #11.
const char* const THE_ORIGIN = "#3=IFCAXIS2PLACEMENT3D(#10,$,$);#10=IFCCARTESIANPOINT((0.,0.,0.));";

}

// Where the transformation takes points of the mapped representation.
TEST (IFCGGeom_MappedItemTest, TransformationTable)
{
  struct Case
  {
    const char* Name;
    std::string Records;
    // Factor on the lengths of the file, not on Point, which is already in result units: with 1000
    // a LocalOrigin of 5 takes x = 1 to 5 * 1000 + 1 = 5001.
    double Coef;
    double Point[3], Image[3];
    // Signed: gp_Trsf expresses a mirroring as a negative scale factor, so a mirror without
    // scaling is expected as -1.
    double Scale;
  };
  const std::string anOrigin = THE_ORIGIN;
  const std::string aLocal = "#11=IFCCARTESIANPOINT((0.,0.,0.));";
  // The operator applies first, the mapping origin after it. In the turned case x goes to y, so
  // (1, 0, 0) becomes (0, 1, 0), plus LocalOrigin (1, 0, 0) gives (1, 1, 0), and the origin lifts
  // it to (1, 1, 10). With scale 2, (1, 1, 1) becomes (2, 2, 2) and then (7, 2, 2), the 5 staying
  // 5. The 2D mapping origin turns (1, 0, 3) into (0, 1, 3) and adds (1, 2) times 10, giving (10,
  // 21, 3). The 2D operator's (5, 5) and scale 3 leave no trace in its image.
  const Case aCases[] = {
      {"identity", anOrigin + aLocal + "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);", 1.0, {1, 2, 3},
       {1, 2, 3}, 1.0},
      {"local origin in metres",
       anOrigin + "#11=IFCCARTESIANPOINT((5.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);", 1000.0,
       {1, 2, 3}, {5001, 2, 3}, 1.0},
      {"turned, moved, then placed",
       "#3=IFCAXIS2PLACEMENT3D(#10,$,$);#10=IFCCARTESIANPOINT((0.,0.,10.));#11=IFCCARTESIANPOINT((1.,0.,0.));"
       "#12=IFCDIRECTION((0.,1.,0.));#13=IFCDIRECTION((-1.,0.,0.));"
       "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#12,#13,#11,$,$);",
       1.0, {1, 0, 0}, {1, 1, 10}, 1.0},
      {"scale 2 leaves the translation unscaled",
       anOrigin + "#11=IFCCARTESIANPOINT((5.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,2.,$);", 1.0,
       {1, 1, 1}, {7, 2, 2}, 2.0},
      {"Axis3 (0, 0, -1) alone mirrors",
       anOrigin + aLocal + "#14=IFCDIRECTION((0.,0.,-1.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,#14);",
       1.0, {1, 2, 3}, {1, 2, -3}, -1.0},
      {"non-uniform operator applied as uniform",
       anOrigin + aLocal + "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#11,1.,$,2.,3.);", 1.0, {1, 1, 1},
       {1, 1, 1}, 1.0},
      {"2D operator is the identity",
       "#3=IFCAXIS2PLACEMENT3D(#10,$,$);#10=IFCCARTESIANPOINT((0.,0.,10.));#11=IFCCARTESIANPOINT((5.,5.));"
       "#4=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#11,3.);",
       1.0, {1, 2, 3}, {1, 2, 13}, 1.0},
      {"2D mapping origin lies in the XY plane",
       "#3=IFCAXIS2PLACEMENT2D(#10,#12);#10=IFCCARTESIANPOINT((1.,2.));#12=IFCDIRECTION((0.,1.));" + aLocal +
           "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);",
       10.0, {1, 0, 3}, {10, 21, 3}, 1.0},
      {"empty mapping origin and null operator", "#3=IFCDIRECTION((1.,0.,0.));", 1.0, {1, 2, 3}, {1, 2, 3}, 1.0},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData ("IFC4", MappedItemData (aCase.Records));
    // ASSERT ends the test here, since the lines below dereference what was read; the numeric
    // checks use EXPECT so that the remaining cases still run.
    ASSERT_TRUE (aModel);
    const auto* anItem = IFCRM_Instance<IFCSchema_IfcMappedItem> (aModel, 1);
    ASSERT_TRUE (anItem);
    // Called directly, without a generator, so this table covers the gp_Trsf alone; HandlerTable
    // covers what the handler makes of the same kinds of operators.
    const gp_Trsf aTrsf = ConvertTransformationOperator (*anItem, aCase.Coef);
    const gp_Pnt anImage = gp_Pnt (aCase.Point[0], aCase.Point[1], aCase.Point[2]).Transformed (aTrsf);
    EXPECT_NEAR (anImage.X(), aCase.Image[0], 1e-9);
    EXPECT_NEAR (anImage.Y(), aCase.Image[1], 1e-9);
    EXPECT_NEAR (anImage.Z(), aCase.Image[2], 1e-9);
    // The image of one point cannot tell a mirror from a turn, so the signed factor is checked as
    // well.
    EXPECT_NEAR (aTrsf.ScaleFactor(), aCase.Scale, 1e-12);
  }

  // A null MappingSource: the operator alone.
  const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
      "IFC4", "#1=IFCMAPPEDITEM($,#4);#11=IFCCARTESIANPOINT((5.,0.,0.));"
              "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);");
  ASSERT_TRUE (aModel);
  const auto* anItem = IFCRM_Instance<IFCSchema_IfcMappedItem> (aModel, 1);
  ASSERT_TRUE (anItem);
  // LocalOrigin x = 5 times the factor 2 gives 10; the missing map adds no placement.
  EXPECT_NEAR (ConvertTransformationOperator (*anItem, 2.0).TranslationPart().X(), 10.0, 1e-12);
}

// Operators without a transformation throw a failure with a text of their own.
TEST (IFCGGeom_MappedItemTest, InvalidOperators)
{
  struct Case
  {
    const char* Name;
    const char* Operator; // #4, with directions #12 to #14 and LocalOrigin #11 available
    // Expected failure text; the empty string stands for an operator that converts without a
    // failure.
    const char* Text;
  };
  // #99 is defined by none of the records, which is how a row leaves LocalOrigin missing. Axis3
  // alone passes as (0, 0, -1) in TransformationTable, where it mirrors, but fails here along y, x
  // or -x. The last row gives three perpendicular axes and shows that the shared records
  // themselves are valid.
  const Case aCases[] = {
      {"Axis1 along Z", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#14,$,#11,$,$);", "Invalid transformation operator"},
      {"Axis3 (0, 1, 0) alone", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,#13);",
       "Invalid transformation operator"},
      {"Axis3 along X alone", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,#12);",
       "Invalid transformation operator"},
      {"Axis3 along -X alone", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,#15);",
       "Invalid transformation operator"},
      {"Axis2 along Axis1", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#13,#13,#11,$,$);",
       "Invalid transformation operator"},
      {"Scale 0", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,0.,$);", "Invalid transformation operator"},
      {"no LocalOrigin", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#99,$,$);", "Missing attribute: LocalOrigin"},
      {"parallel MappingOrigin axes", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);",
       "The Axis and RefDir vectors are parallel"},
      {"valid", "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#12,#13,#11,$,#14);", ""},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    // The row with parallel axes is recognised by its expected text, so changing that text in the
    // table alone would quietly give it the plain origin. Its placement has Axis #12 = (1, 0, 0)
    // and no RefDirection, and the default RefDirection is along x too. The std::string makes this
    // a comparison of characters, not of pointers.
    const std::string anOrigin = std::string (aCase.Text) == "The Axis and RefDir vectors are parallel"
                                     ? "#3=IFCAXIS2PLACEMENT3D(#10,#12,$);#10=IFCCARTESIANPOINT((0.,0.,0.));"
                                     : THE_ORIGIN;
    const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
        "IFC4", MappedItemData (anOrigin + "#11=IFCCARTESIANPOINT((0.,0.,0.));#12=IFCDIRECTION((1.,0.,0.));"
                                           "#13=IFCDIRECTION((0.,1.,0.));#14=IFCDIRECTION((0.,0.,1.));"
                                           "#15=IFCDIRECTION((-1.,0.,0.));" + aCase.Operator));
    ASSERT_TRUE (aModel);
    const auto* anItem = IFCRM_Instance<IFCSchema_IfcMappedItem> (aModel, 1);
    ASSERT_TRUE (anItem);
    EXPECT_EQ (IFCGGeom_FailureText ([&] { ConvertTransformationOperator (*anItem, 1.0); }), aCase.Text);
  }

  // Scales that no file can hold, set in memory.
  for (const double aScale : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e-310}) {
    // Infinity and NaN slip past a plain comparison with zero, and so does 1e-310: it is not zero,
    // but its reciprocal, 1e310, overflows a double.
    const IFCSchema_IfcCartesianTransformationOperator3DHandle anOperator =
        MakeEntity<IFCSchema_IfcCartesianTransformationOperator3D>();
    // Without a LocalOrigin the failure would be "Missing attribute: LocalOrigin", and the scale
    // would not be what is tested.
    anOperator->LocalOrigin = MakeEntity<IFCSchema_IfcCartesianPoint>();
    anOperator->Scale = aScale;
    // MappingSource stays null, which is accepted: the operator alone then makes the
    // transformation, as the end of TransformationTable shows.
    const IFCSchema_IfcMappedItemHandle anItem = MakeEntity<IFCSchema_IfcMappedItem>();
    anItem->MappingTarget = anOperator;
    EXPECT_EQ (IFCGGeom_FailureText ([&] { ConvertTransformationOperator (*anItem, 1.0); }), "Invalid transformation operator")
        << aScale;
  }
}

namespace {

//! The map #2 (origin #3) of the representation #30 holding a unit block #20 (and the items
//! listed in theMoreItems), mapped by #1 with the operator #4.
std::string BlockMapData (const std::string& theRecords, const std::string& theMoreItems = "")
{
  // theMoreItems is pasted straight after #20, so it has to begin with a comma, as in ",#40". The
  // text itself uses #1, #2, #20 to #22 and #30, while #3 and #4 are left to theRecords.
  // HandlerFailures searches this text for "(#20))", so a change to the item list has to be
  // matched there.
  return "#1=IFCMAPPEDITEM(#2,#4);#2=IFCREPRESENTATIONMAP(#3,#30);"
         "#30=IFCSHAPEREPRESENTATION($,'Body','CSG',(#20" + theMoreItems + "));"
         "#20=IFCBLOCK(#21,1.,1.,1.);#21=IFCAXIS2PLACEMENT3D(#22,$,$);#22=IFCCARTESIANPOINT((0.,0.,0.));" +
         theRecords;
}

//! True when the shape and every sub-shape, with the locations composed down to it, is
//! placed by a rigid motion.
bool HasOnlyRigidLocations (const TopoDS_Shape& theShape)
{
  // A mirror has a negative factor and already fails the first test: a factor of -1 differs from 1
  // by 2. The tolerance is the one Open CASCADE itself uses for the scale of a location.
  const auto isRigid = [] (const TopoDS_Shape& theSub) {
    const gp_Trsf& aTrsf = theSub.Location().Transformation();
    return std::abs (aTrsf.ScaleFactor() - 1.0) <= TopLoc_Location::ScalePrec() && !aTrsf.IsNegative();
  };
  // The loop below does not look for compounds, so a location on a compound at the top is caught
  // here.
  if (!isRigid (theShape)) {
    return false;
  }
  for (TopAbs_ShapeEnum aType : {TopAbs_SOLID, TopAbs_SHELL, TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    for (TopExp_Explorer anExp (theShape, aType); anExp.More(); anExp.Next()) {
      // The explorer composes the locations on its way down, so a scale set on a solid also shows
      // in its faces, edges and vertices. Wires are not visited by themselves, but their location
      // is part of that of their edges.
      if (!isRigid (anExp.Current())) {
        return false;
      }
    }
  }
  return true;
}

}

// The unit block placed by the mapping: one vertex, the volume and the box tell where it went.
TEST (IFCGGeom_MappedItemTest, HandlerTable)
{
  struct Case
  {
    const char* Name;
    std::string Records; // #3 and #4 with what they refer to (#10 on)
    double Coef;
    // One vertex has to lie at this point. Box and volume alone say little about a cube turned by
    // a right angle, since both can stay the same.
    double Corner[3]; // where the block's corner (1, 0, 0) goes, in mm
    double Volume;    // in mm3
    double Box[6];    // in mm
  };
  const std::string anOrigin = THE_ORIGIN;
  const std::string anIdentity =
      "#11=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);";
  // Coef, Scale and the axes multiply up: in the scaled and mirrored row an edge is 1 * 1000 * 3 =
  // 3000, the volume 27e9, and z runs from -3000 to 0. An absent Scale2 takes Scale, so Scale 2
  // with Scale3 4 gives 2 * 2 * 4 = 16. In the row turned about x, the height doubled by Scale3
  // points along Axis3 (0, -1, 0), hence y from -2 to 0. The non-uniform rows differ from
  // TransformationTable: a gp_Trsf has one factor for all axes, but the handler's shape does get 1
  // x 2 x 3.
  const Case aCases[] = {
      {"identity", anOrigin + anIdentity, 1.0, {1, 0, 0}, 1.0, {0, 0, 0, 1, 1, 1}},
      {"local origin in metres",
       anOrigin + "#11=IFCCARTESIANPOINT((5.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);", 1000.0,
       {6000, 0, 0}, 1e9, {5000, 0, 0, 6000, 1000, 1000}},
      {"turned, moved, then placed",
       "#3=IFCAXIS2PLACEMENT3D(#10,$,$);#10=IFCCARTESIANPOINT((0.,0.,10.));#11=IFCCARTESIANPOINT((1.,0.,0.));"
       "#12=IFCDIRECTION((0.,1.,0.));#13=IFCDIRECTION((-1.,0.,0.));"
       "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#12,#13,#11,$,$);",
       1.0, {1, 1, 10}, 1.0, {0, 0, 10, 1, 1, 11}},
      {"scale 2 about the mapped origin",
       anOrigin + "#11=IFCCARTESIANPOINT((5.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,2.,$);", 1.0,
       {7, 0, 0}, 8.0, {5, 0, 0, 7, 2, 2}},
      {"Axis3 (0, 0, -1) mirrors",
       anOrigin + "#11=IFCCARTESIANPOINT((0.,0.,0.));#14=IFCDIRECTION((0.,0.,-1.));"
                  "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,#14);",
       1.0, {1, 0, 0}, 1.0, {0, 0, -1, 1, 1, 0}},
      {"scaled and mirrored in metres",
       anOrigin + "#11=IFCCARTESIANPOINT((0.,0.,0.));#14=IFCDIRECTION((0.,0.,-1.));"
                  "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,3.,#14);",
       1000.0, {3000, 0, 0}, 27e9, {0, 0, -3000, 3000, 3000, 0}},
      {"non-uniform scales along the map's axes",
       anOrigin + "#11=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#11,1.,$,2.,3.);",
       1.0, {1, 0, 0}, 6.0, {0, 0, 0, 1, 2, 3}},
      {"scaled (1, 1, 2) in metres",
       anOrigin + "#11=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#11,$,$,$,2.);",
       1000.0, {1000, 0, 0}, 2e9, {0, 0, 0, 1000, 1000, 2000}},
      {"Scale 2 and Scale3 4, absent Scale2 is Scale",
       anOrigin + "#11=IFCCARTESIANPOINT((1.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#11,2.,$,$,4.);",
       1.0, {3, 0, 0}, 16.0, {1, 0, 0, 3, 2, 4}},
      {"Scale3 2 turned about x: the height becomes the depth",
       anOrigin + "#11=IFCCARTESIANPOINT((0.,0.,0.));#12=IFCDIRECTION((1.,0.,0.));#13=IFCDIRECTION((0.,0.,1.));"
                  "#14=IFCDIRECTION((0.,-1.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM(#12,#13,#11,$,#14,$,2.);",
       1.0, {1, 0, 0}, 2.0, {0, -2, 0, 1, 0, 1}},
      {"Scale3 2 and mirrored by Axis3 (0, 0, -1)",
       anOrigin + "#11=IFCCARTESIANPOINT((0.,0.,0.));#14=IFCDIRECTION((0.,0.,-1.));"
                  "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#11,$,#14,$,2.);",
       1.0, {1, 0, 0}, 2.0, {0, 0, -2, 1, 1, 0}},
      {"2D operator: the origin alone",
       "#3=IFCAXIS2PLACEMENT3D(#10,$,$);#10=IFCCARTESIANPOINT((0.,0.,10.));#11=IFCCARTESIANPOINT((5.,5.));"
       "#4=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#11,3.);",
       1.0, {1, 0, 10}, 1.0, {0, 0, 10, 1, 1, 11}},
      {"2D mapping origin",
       "#3=IFCAXIS2PLACEMENT2D(#10,#12);#10=IFCCARTESIANPOINT((1.,2.));#12=IFCDIRECTION((0.,1.));" + anIdentity, 1.0,
       {1, 3, 0}, 1.0, {0, 2, 0, 1, 3, 1}},
      {"empty mapping origin and no operator", "#3=IFCDIRECTION((1.,0.,0.));", 1.0, {1, 0, 0}, 1.0, {0, 0, 0, 1, 1, 1}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData ("IFC4", BlockMapData (aCase.Records));
    ASSERT_TRUE (aModel);
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCGGeom_MakeGenerator (aCase.Coef);
    IFCGGeom_Pasted aPasted;
    // Failures of an item are expected as messages in the result, so an exception that gets out is
    // an error in itself.
    ASSERT_NO_THROW (aPasted = IFCGGeom_Paste (*aGenerator, aModel, 1));
    ASSERT_TRUE (aPasted.IsPasted);
    EXPECT_TRUE (aPasted.Messages.empty());
    ASSERT_FALSE (aPasted.Shape.IsNull());
    // A map with one item gives that item's solid, not a compound around it.
    EXPECT_EQ (aPasted.Shape.ShapeType(), TopAbs_SOLID);
    EXPECT_TRUE (BRepCheck_Analyzer (aPasted.Shape).IsValid());
    // The tolerance is relative because the volumes run from 1 to 27e9.
    EXPECT_NEAR (IFCGGeom_Volume (aPasted.Shape), aCase.Volume, 1e-9 * aCase.Volume);
    EXPECT_TRUE (IFCGGeom_HasVertexAt (aPasted.Shape, gp_Pnt (aCase.Corner[0], aCase.Corner[1], aCase.Corner[2])));
    double aBox[6];
    IFCGGeom_Box (aPasted.Shape).Get (aBox[0], aBox[1], aBox[2], aBox[3], aBox[4], aBox[5]);
    for (int i = 0; i < 6; ++i) {
      // The tolerance grows with the value: 1e-6 at 0, about 3e-3 at 3000.
      EXPECT_NEAR (aBox[i], aCase.Box[i], 1e-6 * (1.0 + std::abs (aCase.Box[i]))) << "box value " << i;
    }
    // A scale or a mirroring has to end up in the geometry of the copy; left in a location, it
    // would pass the volume and box checks above but fail here.
    EXPECT_TRUE (HasOnlyRigidLocations (aPasted.Shape));
    if (std::string (aCase.Name) == "identity") {
      EXPECT_TRUE (aPasted.Shape.Location().IsIdentity());
    }

    // A rigid mapping places the block's own shape; a scaling or mirroring one a copy. The
    // block's result is never changed.
    const IFCGGeom_Pasted aBlock = IFCGGeom_Paste (*aGenerator, aModel, 20);
    // The block comes from the same generator and model as the mapped item. With another generator
    // it would be a second conversion, and the IsPartner check below would compare unrelated
    // shapes.
    ASSERT_TRUE (aBlock.IsPasted);
    // The expected kind is derived from the row: a volume still equal to Coef cubed means no
    // scaling, as in 1e9 for 1000. A mirroring keeps the volume too, so it is told by its name,
    // and a new mirroring row needs "mirror" in its name. A row whose scales multiply to 1, such
    // as 2 and 0.5, would be taken for rigid.
    const bool isRigid = aCase.Volume == aCase.Coef * aCase.Coef * aCase.Coef &&
                         std::string (aCase.Name).find ("mirror") == std::string::npos;
    // IsPartner compares the underlying TShape and ignores locations, so it holds for the moved
    // original and fails for a copy.
    EXPECT_EQ (aPasted.Shape.IsPartner (aBlock.Shape), isRigid);
    EXPECT_TRUE (aBlock.Shape.Location().IsIdentity());
    EXPECT_NEAR (IFCGGeom_Volume (aBlock.Shape), aCase.Coef * aCase.Coef * aCase.Coef, 1e-6);
  }
}

// What a mapped item gives when parts of it are missing or do not convert.
TEST (IFCGGeom_MappedItemTest, HandlerFailures)
{
  const std::string anIdentity = std::string (THE_ORIGIN) +
                                 "#11=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);";
  {
    // #40 is a direction, which converts to nothing here and leaves no message of its own. The
    // mapped item still succeeds with the block and reports the loss under its own number.
    SCOPED_TRACE ("two items, one without a result");
    const std::shared_ptr<IFCBase_Model> aModel =
        IFCGGeom_ReadData ("IFC4", BlockMapData (anIdentity + "#40=IFCDIRECTION((1.,0.,0.));", ",#40"));
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCGGeom_MakeGenerator (1.0);
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (*aGenerator, aModel, 1);
    ASSERT_TRUE (aPasted.IsPasted);
    EXPECT_EQ (aPasted.Messages, std::vector<std::string> {"#1: Failed to convert an item of mapped representation"});
    // The other item's shape itself, not a compound of one.
    EXPECT_TRUE (aPasted.Shape.IsEqual (IFCGGeom_Paste (*aGenerator, aModel, 20).Shape));
  }
  {
    SCOPED_TRACE ("two items, both converted");
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (
        BlockMapData (anIdentity + "#40=IFCBLOCK(#21,1.,1.,2.);", ",#40"), 1);
    ASSERT_TRUE (aPasted.IsPasted);
    EXPECT_EQ (aPasted.Shape.ShapeType(), TopAbs_COMPOUND);
    // Both blocks start at the same corner, so they overlap. The compound's volume is the plain
    // sum 1 + 2 = 3, where a fused solid would have 2.
    EXPECT_NEAR (IFCGGeom_Volume (aPasted.Shape), 3.0, 1e-9);
  }
  {
    SCOPED_TRACE ("no items");
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (
        anIdentity + "#1=IFCMAPPEDITEM(#2,#4);#2=IFCREPRESENTATIONMAP(#3,#30);#30=IFCSHAPEREPRESENTATION($,'Body','CSG',());",
        1);
    // An empty list is a success with a result that holds a null shape, and without a message.
    // That differs from a list whose items all fail, which gives no result at all (the first row
    // below).
    EXPECT_TRUE (aPasted.IsPasted);
    EXPECT_FALSE (aPasted.Result.IsNull());
    EXPECT_TRUE (aPasted.Shape.IsNull());
    EXPECT_TRUE (aPasted.Messages.empty());
  }

  struct Case
  {
    const char* Name;
    std::string Data;
    // Compared in order, innermost first: the item's own message, then the one about the item,
    // then the one about the mapped item.
    std::vector<std::string> Messages;
  };
  const std::string aFailedItem = "#1: Failed to convert an item of mapped representation";
  const std::string aFailed = "#1: Failed to convert a mapped item";
  // The first row swaps the single item #20 for #40. The position is looked up in the text without
  // records, which works because the records come last and leave the part before them unchanged; 6
  // is the length of "(#20))". An operator that throws gives its own text as the sole message,
  // without the general one. In the cyclic row all three messages carry #1, since the item is also
  // the item of its own map.
  const Case aCases[] = {
      {"no item converts", BlockMapData (anIdentity + "#40=IFCDIRECTION((1.,0.,0.));").replace (
                               BlockMapData ("").find ("(#20))"), 6, "(#40))"),
       {aFailedItem, aFailed}},
      {"failing item with a message of its own",
       anIdentity + "#1=IFCMAPPEDITEM(#2,#4);#2=IFCREPRESENTATIONMAP(#3,#30);"
                    "#30=IFCSHAPEREPRESENTATION($,'Body','CSG',(#20));#20=IFCBLOCK(#21,-1.,1.,1.);"
                    "#21=IFCAXIS2PLACEMENT3D(#11,$,$);",
       {"#20: Invalid dimensions of CSG primitive", aFailedItem, aFailed}},
      {"no mapping source", anIdentity + "#1=IFCMAPPEDITEM(#99,#4);", {aFailed}},
      {"no mapped representation", anIdentity + "#1=IFCMAPPEDITEM(#2,#4);#2=IFCREPRESENTATIONMAP(#3,#99);", {aFailed}},
      {"degenerate operator",
       BlockMapData (std::string (THE_ORIGIN) + "#11=IFCCARTESIANPOINT((0.,0.,0.));#13=IFCDIRECTION((0.,1.,0.));"
                                                "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,#13);"),
       {"#1: Invalid transformation operator"}},
      {"operator without LocalOrigin",
       BlockMapData (std::string (THE_ORIGIN) + "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#99,$,$);"),
       {"#1: Missing attribute: LocalOrigin"}},
      {"mapped item inside its own map",
       anIdentity + "#1=IFCMAPPEDITEM(#2,#4);#2=IFCREPRESENTATIONMAP(#3,#30);"
                    "#30=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#1));",
       {"#1: Cyclic reference in geometry", aFailedItem, aFailed}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    IFCGGeom_Pasted aPasted;
    ASSERT_NO_THROW (aPasted = IFCGGeom_Paste (aCase.Data, 1));
    EXPECT_FALSE (aPasted.IsPasted);
    // Unlike a partial loss, a complete failure leaves no result behind, not even an empty shape.
    EXPECT_TRUE (aPasted.Result.IsNull());
    EXPECT_EQ (aPasted.Messages, aCase.Messages);
  }
}

namespace {

//! The module's applier, except that directions convert to a point (a result that is no shape).
class PointForDirectionApplier : public IFCG_DriverApplier
{
public:
  void Apply (const boost::intrusive_ptr<Base_HandledObject>& theEntity, Handle (Standard_Transient)& theResult,
              Base_GDriverContext& theContext) override
  {
    // The cast of a null entity is null as well, so such a call goes on to the base class.
    if (dynamic_cast<const IFCSchema_IfcDirection*> (theEntity.get())) {
      // A point is a valid Standard_Transient but no TopoDS_HShape, so the conversion succeeds and
      // just the later cast to a shape fails.
      theResult = new Geom_CartesianPoint (gp::Origin());
      return;
    }
    IFCG_DriverApplier::Apply (theEntity, theResult, theContext);
  }
};

}

// An item whose result is no shape (a curve, a profile) counts as an item that failed.
TEST (IFCGGeom_MappedItemTest, ItemOfAnotherKind)
{
  const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
      "IFC4", BlockMapData (std::string (THE_ORIGIN) + "#11=IFCCARTESIANPOINT((0.,0.,0.));"
                                                       "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);"
                                                       "#40=IFCDIRECTION((1.,0.,0.));",
                            ",#40"));
  ASSERT_TRUE (aModel);
  // Built by hand so that the applier above can be registered on it.
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = Base_GeneratorV2::Create (
      false, 1.0, 1.0, nullptr, std::make_shared<IFCG_GeneratorContext> (std::make_shared<IFC_ReaderParametersImpl>(), 1e-7));
  aGenerator->Impl().AddHandledObjectMapper (
      boost::make_shared<PointForDirectionApplier>(),
      boost::make_shared<Base_ConstantMessageContextProviderV2<boost::intrusive_ptr<Base_HandledObject>>> (""));
  // This shows that #40 does convert with this applier. Without it, the message expected below
  // could equally come from an item without a result, the case HandlerFailures already has.
  ASSERT_TRUE (IFCGGeom_Paste (*aGenerator, aModel, 40).IsPasted);
  const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (*aGenerator, aModel, 1);
  ASSERT_TRUE (aPasted.IsPasted);
  EXPECT_EQ (aPasted.Messages, std::vector<std::string> {"#1: Failed to convert an item of mapped representation"});
  EXPECT_EQ (aPasted.Shape.ShapeType(), TopAbs_SOLID);
}

// A mapped item among the items of another map arrives with its own placement; the outer
// transformation applies on top of it, scaled or not.
TEST (IFCGGeom_MappedItemTest, NestedMappedItems)
{
  struct Case
  {
    const char* Name;
    // Text put into the operator as its Scale attribute, "$" meaning absent.
    const char* InnerScale;
    const char* OuterScale;
    double Box[6];
  };
  // The inner mapping applies first. In the last row the block lies at x from 2 to 3 after #50;
  // the outer scale 3 takes that to 6 to 9, and y from 0 to 1 becomes 0 to 3, then 3 to 6, because
  // the outer move by 3 is not scaled. In the middle row the inner scale grows the block but not
  // its move by 2, so x runs from 2 to 4.
  const Case aCases[] = {
      {"rigid in rigid", "$", "$", {2, 3, 0, 3, 4, 1}},
      {"scaled in rigid", "2.", "$", {2, 3, 0, 4, 5, 2}},
      {"rigid in scaled", "$", "3.", {6, 3, 0, 9, 6, 3}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    // #50 maps the block by (2, 0, 0); #1 maps a representation holding #50 by (0, 3, 0).
    const std::string aData =
        "#1=IFCMAPPEDITEM(#5,#4);#5=IFCREPRESENTATIONMAP(#3,#31);"
        "#31=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#50));"
        "#50=IFCMAPPEDITEM(#2,#51);#2=IFCREPRESENTATIONMAP(#3,#30);"
        "#30=IFCSHAPEREPRESENTATION($,'Body','CSG',(#20));"
        "#20=IFCBLOCK(#21,1.,1.,1.);#21=IFCAXIS2PLACEMENT3D(#22,$,$);#22=IFCCARTESIANPOINT((0.,0.,0.));" +
        std::string (THE_ORIGIN) + "#52=IFCCARTESIANPOINT((2.,0.,0.));#51=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#52," +
        aCase.InnerScale + ",$);#11=IFCCARTESIANPOINT((0.,3.,0.));#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11," +
        aCase.OuterScale + ",$);";
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (aData, 1);
    ASSERT_TRUE (aPasted.IsPasted);
    EXPECT_TRUE (aPasted.Messages.empty());
    EXPECT_TRUE (BRepCheck_Analyzer (aPasted.Shape).IsValid());
    EXPECT_TRUE (HasOnlyRigidLocations (aPasted.Shape));
    double aBox[6];
    IFCGGeom_Box (aPasted.Shape).Get (aBox[0], aBox[1], aBox[2], aBox[3], aBox[4], aBox[5]);
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR (aBox[i], aCase.Box[i], 1e-6) << "box value " << i;
    }
    // The scales here are uniform, so the x extent gives the edge of the cube: 9 - 6 = 3, volume
    // 27.
    const double anEdge = aCase.Box[3] - aCase.Box[0];
    EXPECT_NEAR (IFCGGeom_Volume (aPasted.Shape), anEdge * anEdge * anEdge, 1e-9);
  }
}

// 8 threads (an arena of 8; under the thread sanitizer the loop's own threads) convert 1,000
// mapped items of one map through one generator: one conversion of the block, shared by all
// of them, each placed where its operator says.
TEST (IFCGGeom_MappedItemParallel, OneMapManyItems)
{
  const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
      "IFC4", BlockMapData (std::string (THE_ORIGIN) + "#11=IFCCARTESIANPOINT((0.,0.,0.));"
                                                       "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);"));
  ASSERT_TRUE (aModel);
  // Read from the model just for its MappingSource; this item itself is not converted.
  const auto* aFirst = IFCRM_Instance<IFCSchema_IfcMappedItem> (aModel, 1);
  ASSERT_TRUE (aFirst);
  constexpr std::size_t THE_COUNT = 1000;
  std::vector<IFCSchema_IfcMappedItemHandle> anItems;
  for (std::size_t i = 0; i < THE_COUNT; ++i) {
    const IFCSchema_IfcCartesianPointHandle anOrigin = MakeEntity<IFCSchema_IfcCartesianPoint>();
    // The generator's factor is 1, so item i has to arrive at x = i, and a result stored for the
    // wrong item shows up.
    anOrigin->Coordinates.assign ({double (i), 0.0, 0.0});
    const IFCSchema_IfcCartesianTransformationOperator3DHandle anOperator =
        MakeEntity<IFCSchema_IfcCartesianTransformationOperator3D>();
    anOperator->LocalOrigin = anOrigin;
    const IFCSchema_IfcMappedItemHandle anItem = MakeEntity<IFCSchema_IfcMappedItem>();
    // The items share one map object, and through it one block entity, so that one conversion can
    // serve them all.
    anItem->MappingSource = aFirst->MappingSource;
    anItem->MappingTarget = anOperator;
    anItems.push_back (anItem);
  }
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCGGeom_MakeGenerator (1.0);
  // Sized before the loop: a thread writes to the slot of its own index, so no lock is needed and
  // the vector does not reallocate.
  std::vector<TopoDS_Shape> aShapes (THE_COUNT);
  // Counted by several threads at once, hence atomic; the count is checked after the loop has
  // ended.
  std::atomic<int> aFailures (0);
  oneapi::tbb::task_arena anArena (8);
  anArena.execute ([&] {
    // The simple partitioner of oneTBB splits the range down to its grain size instead of adapting
    // the chunks to the load, which spreads the first requests for the block over the threads.
    IFCG_ParallelFor (0, THE_COUNT, [&] (std::size_t i) {
      Handle (Standard_Transient) aResult;
      // A conversion that fails and a result that is no shape both end as a null handle and count
      // as one failure.
      const Handle (TopoDS_HShape) aShape =
          PasteEntity (*aGenerator, anItems[i], aResult) ? Handle (TopoDS_HShape)::DownCast (aResult) : nullptr;
      if (aShape.IsNull()) {
        ++aFailures;
        return;
      }
      aShapes[i] = aShape->Shape();
    }, oneapi::tbb::simple_partitioner());
  });
  EXPECT_EQ (aFailures.load(), 0);
  EXPECT_EQ (aGenerator->Messages().size(), 0u);
  // Asked of the same generator after the loop, so this is the result the mapped items were built
  // from.
  const IFCGGeom_Pasted aBlock = IFCGGeom_Paste (*aGenerator, aModel, 20);
  ASSERT_TRUE (aBlock.IsPasted);
  for (std::size_t i = 0; i < THE_COUNT; ++i) {
    // A second conversion of the block in some thread would have a TShape of its own, and the
    // items placed from it would not be partners of this one.
    ASSERT_TRUE (aShapes[i].IsPartner (aBlock.Shape)) << i;
    ASSERT_NEAR (aShapes[i].Location().Transformation().TranslationPart().X(), double (i), 1e-12) << i;
  }
}

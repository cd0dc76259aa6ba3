// Mapped items: the mapping transformation, and the handler that places the items.

#include "IFCGGeom_TestData.hxx"

#include <IFCGGeom_MappedItem.hxx>
#include <IFCSchema_Classes.hxx>

#include <Standard_Failure.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! A mapped item #1 whose map #2 has the origin #3 and whose operator is #4, with the
//! given records for #3, #4 and anything they refer to (#10 on).
std::string MappedItemData (const std::string& theRecords)
{
  return "#1=IFCMAPPEDITEM(#2,#4);#2=IFCREPRESENTATIONMAP(#3,$);" + theRecords;
}

const char* const THE_ORIGIN = "#3=IFCAXIS2PLACEMENT3D(#10,$,$);#10=IFCCARTESIANPOINT((0.,0.,0.));";

//! The text of the Standard_Failure that theCall throws; empty when it throws none.
template <typename F>
std::string FailureText (F theCall)
{
  try {
    theCall();
  } catch (const Standard_Failure& theFailure) {
    return theFailure.GetMessageString();
  }
  return std::string();
}

}

// Where the transformation takes points of the mapped representation.
TEST (IFCGGeom_MappedItemTest, TransformationTable)
{
  struct Case
  {
    const char* Name;
    std::string Records;
    double Coef;
    double Point[3], Image[3];
    double Scale;
  };
  const std::string anOrigin = THE_ORIGIN;
  const std::string aLocal = "#11=IFCCARTESIANPOINT((0.,0.,0.));";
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
    ASSERT_TRUE (aModel);
    const auto* anItem = IFCRM_Instance<IFCSchema_IfcMappedItem> (aModel, 1);
    ASSERT_TRUE (anItem);
    const gp_Trsf aTrsf = ConvertTransformationOperator (*anItem, aCase.Coef);
    const gp_Pnt anImage = gp_Pnt (aCase.Point[0], aCase.Point[1], aCase.Point[2]).Transformed (aTrsf);
    EXPECT_NEAR (anImage.X(), aCase.Image[0], 1e-9);
    EXPECT_NEAR (anImage.Y(), aCase.Image[1], 1e-9);
    EXPECT_NEAR (anImage.Z(), aCase.Image[2], 1e-9);
    EXPECT_NEAR (aTrsf.ScaleFactor(), aCase.Scale, 1e-12);
  }

  // A null MappingSource: the operator alone.
  const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData (
      "IFC4", "#1=IFCMAPPEDITEM($,#4);#11=IFCCARTESIANPOINT((5.,0.,0.));"
              "#4=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#11,$,$);");
  ASSERT_TRUE (aModel);
  const auto* anItem = IFCRM_Instance<IFCSchema_IfcMappedItem> (aModel, 1);
  ASSERT_TRUE (anItem);
  EXPECT_NEAR (ConvertTransformationOperator (*anItem, 2.0).TranslationPart().X(), 10.0, 1e-12);
}

// Operators without a transformation throw a failure with a text of their own.
TEST (IFCGGeom_MappedItemTest, InvalidOperators)
{
  struct Case
  {
    const char* Name;
    const char* Operator; // #4, with directions #12 to #14 and LocalOrigin #11 available
    const char* Text;
  };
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
    EXPECT_EQ (FailureText ([&] { ConvertTransformationOperator (*anItem, 1.0); }), aCase.Text);
  }

  // Scales that no file can hold, set in memory.
  for (const double aScale : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e-310}) {
    const IFCSchema_IfcCartesianTransformationOperator3DHandle anOperator =
        MakeEntity<IFCSchema_IfcCartesianTransformationOperator3D>();
    anOperator->LocalOrigin = MakeEntity<IFCSchema_IfcCartesianPoint>();
    anOperator->Scale = aScale;
    const IFCSchema_IfcMappedItemHandle anItem = MakeEntity<IFCSchema_IfcMappedItem>();
    anItem->MappingTarget = anOperator;
    EXPECT_EQ (FailureText ([&] { ConvertTransformationOperator (*anItem, 1.0); }), "Invalid transformation operator")
        << aScale;
  }
}

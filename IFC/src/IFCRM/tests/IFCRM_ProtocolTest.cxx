/*
 * Checks how a class driver reads one record's attribute list: which inheritance levels it covers,
 * in which order, and how much text it uses up. IFCRM_ReadWithDriver runs one named driver on bare
 * attribute text against an entity made beforehand and returns the unread rest, so an empty result
 * means the closing parenthesis was consumed too. IFCRM_ReadData parses whole records under a
 * schema name instead, and the tests then fetch the instances by record number.
 */
#include <IFCRM_Parser.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_TestFiles.hxx>
#include <IFCSchema_Classes.hxx>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using namespace mirol;
using namespace mirol::internal;

// ProfileType, ProfileName, Position; XDim, YDim; WallThickness, InnerFilletRadius, OuterFilletRadius.
TEST (IFCRM_Protocol, SupertypeLevelsFirstOrOwnOnly)
{
  const auto aHollow = MakeEntity<IFCSchema_IfcRectangleHollowProfileDef>();
  EXPECT_EQ (IFCRM_ReadWithDriver ("IFCRECTANGLEHOLLOWPROFILEDEF", "$,'p',$,10.,20.,1.5,$,0.25)", *aHollow, true), "");
  ASSERT_TRUE (aHollow->ProfileName.has_value());
  EXPECT_EQ (*aHollow->ProfileName, "p");
  EXPECT_EQ (aHollow->XDim, 10.0);
  EXPECT_EQ (aHollow->YDim, 20.0);
  EXPECT_EQ (aHollow->WallThickness, 1.5);
  // '$' still takes up its slot: it leaves the inner radius absent, and 0.25 lands in the outer
  // one.
  EXPECT_FALSE (aHollow->InnerFilletRadius.has_value());
  ASSERT_TRUE (aHollow->OuterFilletRadius.has_value());
  EXPECT_EQ (*aHollow->OuterFilletRadius, 0.25);

  // withSupertypes false: the own level only
  const auto anOwn = MakeEntity<IFCSchema_IfcRectangleHollowProfileDef>();
  EXPECT_EQ (IFCRM_ReadWithDriver ("IFCRECTANGLEHOLLOWPROFILEDEF", "1.5,$,0.25)", *anOwn, false), "");
  EXPECT_EQ (anOwn->WallThickness, 1.5);
  // XDim at 0.0 and an absent name show that no supertype level took a value from the text.
  EXPECT_EQ (anOwn->XDim, 0.0);
  EXPECT_FALSE (anOwn->ProfileName.has_value());

  // the driver of a supertype reads as far as its own attributes go
  const auto aPartial = MakeEntity<IFCSchema_IfcRectangleHollowProfileDef>();
  // The rest starts at 1.5 because the comma after 20. is consumed with that value, so a further
  // level could carry on right at its own first attribute.
  EXPECT_EQ (IFCRM_ReadWithDriver ("IFCRECTANGLEPROFILEDEF", "$,'p',$,10.,20.,1.5,$,0.25)", *aPartial, true), "1.5,$,0.25)");
  EXPECT_EQ (aPartial->YDim, 20.0);
  EXPECT_EQ (aPartial->WallThickness, 0.0);

  // a class without attributes of its own consumes nothing, but still checks the class
  const auto aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
  EXPECT_THROW (IFCRM_ReadWithDriver ("IFCBOUNDEDCURVE", "(1.),x", *aPoint, false), std::bad_cast);
  const auto aCurve = MakeEntity<IFCSchema_IfcPolyline>();
  // Text that would be malformed for a curve comes back untouched, since this level has nothing to
  // parse.
  EXPECT_EQ (IFCRM_ReadWithDriver ("IFCBOUNDEDCURVE", "(1.),x", *aCurve, false), "(1.),x");
}

TEST (IFCRM_Protocol, WrongClassThrowsAfterTheSharedLevels)
{
  // an IfcRectangleProfileDef given to the IfcCircleProfileDef driver: the common levels
  // are read, then the check of the circle level fails
  const auto aRectangle = MakeEntity<IFCSchema_IfcRectangleProfileDef>();
  EXPECT_THROW (IFCRM_ReadWithDriver ("IFCCIRCLEPROFILEDEF", "$,'p',$,5.)", *aRectangle, true), std::bad_cast);
  // Nothing is rolled back when the cast fails: whoever catches std::bad_cast holds an entity with
  // the shared levels already filled.
  ASSERT_TRUE (aRectangle->ProfileName.has_value());
  EXPECT_EQ (*aRectangle->ProfileName, "p");
  EXPECT_EQ (aRectangle->XDim, 0.0);

  // an unrelated class fails at the root level, before anything is read
  const auto aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
  EXPECT_THROW (IFCRM_ReadWithDriver ("IFCWALL", "'g',$,$,$,$,$,$,$,$)", *aPoint, true), std::bad_cast);
  // The last argument 0 selects the IFC2X3 path, whose wall list has eight values instead of nine.
  // It must make the same class check.
  EXPECT_THROW (IFCRM_ReadWithDriver ("IFCWALL", "'g',$,$,$,$,$,$,$)", *aPoint, true, 0), std::bad_cast);
  EXPECT_TRUE (aPoint->Coordinates.empty());
}

TEST (IFCRM_Protocol, Ifc2x3PathsReadTheWholeList)
{
  // IfcRelAggregates below the hand-written IfcRelDecomposes: the root list in the merged record
  const auto aModel = IFCRM_ReadData ("IFC2X3",
    "#1=IFCOWNERHISTORY($,$,$,.ADDED.,$,$,$,0);\n"
    "#2=IFCPROJECT('p',#1,'P',$,$,$,$,$,$);\n"
    "#3=IFCBUILDING('b',#1,'B',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
    "#4=IFCRELAGGREGATES('r',#1,'R','d',#2,(#3));\n"
    "#5=IFCWALL('w',#1,'W',$,'type',$,$,'tag');\n"
    "#6=IFCPROPERTYSINGLEVALUE('p',$,IFCLABEL('x'),$);\n"
    "#7=IFCQUANTITYLENGTH('q','qd',$,2.5);\n");
  ASSERT_NE (aModel, nullptr);
  const auto* aRelation = IFCRM_Instance<IFCSchema_IfcRelAggregates> (aModel, 4);
  ASSERT_NE (aRelation, nullptr);
  EXPECT_EQ (aRelation->GlobalId, "r");
  ASSERT_TRUE (aRelation->OwnerHistory.has_value());
  // An optional reference needs two checks: the slot is present, and the pointer in it was
  // resolved.
  EXPECT_NE (*aRelation->OwnerHistory, nullptr);
  EXPECT_EQ (*aRelation->Description, "d");
  EXPECT_NE (aRelation->RelatingObject, nullptr);
  ASSERT_EQ (aRelation->RelatedObjects.size(), 1u);
  EXPECT_NE (aRelation->RelatedObjects[0], nullptr);

  const auto* aWall = IFCRM_Instance<IFCSchema_IfcWall> (aModel, 5);
  ASSERT_NE (aWall, nullptr);
  EXPECT_EQ (*aWall->ObjectType, "type");
  EXPECT_EQ (*aWall->Tag, "tag");
  // The IFC2X3 wall record ends with Tag, its eighth value, so PredefinedType has nothing to read
  // and stays absent.
  EXPECT_FALSE (aWall->PredefinedType.has_value());

  const auto* aProperty = IFCRM_Instance<IFCSchema_IfcPropertySingleValue> (aModel, 6);
  ASSERT_NE (aProperty, nullptr);
  EXPECT_EQ (aProperty->Name, "p");
  EXPECT_FALSE (aProperty->Specification.has_value());
  EXPECT_TRUE (aProperty->NominalValue.has_value());

  const auto* aQuantity = IFCRM_Instance<IFCSchema_IfcQuantityLength> (aModel, 7);
  ASSERT_NE (aQuantity, nullptr);
  EXPECT_EQ (*aQuantity->Description, "qd");
  EXPECT_EQ (aQuantity->LengthValue, 2.5);
  // 2.5 is the fourth and last value of the record, which leaves none for Formula.
  EXPECT_FALSE (aQuantity->Formula.has_value());

  // withSupertypes false on an IFC2X3 path still reads the whole list
  const auto aBare = MakeEntity<IFCSchema_IfcWall>();
  // GlobalId comes from the first value and Tag from the eighth, so both ends of the inheritance
  // chain are filled despite the false.
  EXPECT_EQ (IFCRM_ReadWithDriver ("IFCWALL", "'w',$,'n',$,$,$,$,'t')", *aBare, false, 0), "");
  EXPECT_EQ (aBare->GlobalId, "w");
  EXPECT_EQ (*aBare->Tag, "t");
}

TEST (IFCRM_Protocol, WallOfEveryVersion)
{
  for (const char* aSchema : {"IFC4", "IFC4X3"}) {
    SCOPED_TRACE (aSchema);
    const auto aModel = IFCRM_ReadData (aSchema, "#1=IFCWALL('w',$,'W',$,$,$,$,'tag',.SOLIDWALL.);");
    // A failed ASSERT leaves the whole test, so a failure under IFC4 also skips IFC4X3; the trace
    // names the schema concerned.
    ASSERT_NE (aModel, nullptr);
    const auto* aWall = IFCRM_Instance<IFCSchema_IfcWall> (aModel, 1);
    ASSERT_NE (aWall, nullptr);
    EXPECT_EQ (aWall->GlobalId, "w");
    EXPECT_EQ (*aWall->Tag, "tag");
    // Here the record has a ninth value, .SOLIDWALL., which the IFC2X3 layout lacks.
    EXPECT_TRUE (aWall->PredefinedType.has_value());
  }
}

// The body items of representations, as the product-structure road extracts them.

#include "IFCModelG_TestFiles.hxx"

#include <IFCModelG_BodyExtractor.hxx>
#include <IFCSchema_Classes.hxx>

namespace {

using namespace mirol::internal;
using namespace ifcmodelgtest;

const char THE_ITEMS[] =
  "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
  "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
  "#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);\n"
  "#4=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.);\n"
  "#5=IFCDIRECTION((0.,0.,1.));\n"
  "#6=IFCEXTRUDEDAREASOLID(#4,#2,#5,1.);\n"
  "#7=IFCPLANE(#2);\n"
  "#8=IFCHALFSPACESOLID(#7,.F.);\n"
  "#9=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#6,#8);\n"
  "#10=IFCSHAPEREPRESENTATION(#3,'Body','Clipping',(#9));\n"
  "#11=IFCSHAPEREPRESENTATION(#3,'Body','SweptSolid',(#6,#6));\n"
  "#12=IFCREPRESENTATIONMAP(#2,#11);\n"
  "#13=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,$,$);\n"
  "#14=IFCMAPPEDITEM(#12,#13);\n"
  "#15=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#14));\n"
  "#16=IFCCARTESIANPOINT((1.,0.,0.));\n"
  "#17=IFCPOLYLINE((#1,#16));\n"
  "#18=IFCSHAPEREPRESENTATION(#3,'Axis','Curve2D',(#17));\n";

// One extractor over several representations: each Extract replaces the list.
TEST (IFCModelG_BodyExtractor, BodyItemsOfEachRepresentation)
{
  const Indexed aFile ("body_items.ifc", THE_ITEMS);
  const struct
  {
    std::uint64_t Representation;
    std::vector<std::uint64_t> Items;
  } THE_CASES[] = {
    {10, {9}},    // the clipping result, not its operands
    {15, {14}},   // the mapped item, not what it maps
    {18, {}},     // curves only
    {11, {6, 6}}, // an item listed twice is there twice
    {18, {}},
  };
  IFCModelG_BodyExtractor anExtractor;
  for (const auto& aCase : THE_CASES) {
    SCOPED_TRACE (aCase.Representation);
    anExtractor.Extract (aFile.As<IFCSchema_IfcRepresentation> (aCase.Representation));
    EXPECT_EQ (Ranks (anExtractor.Items()), aCase.Items);
  }
}

}

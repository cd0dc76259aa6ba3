// Solid items whose result is no solid of positive volume: each fails with its message, or
// gives the valid solid expected (volume and box); mapped items that cannot be placed fail.

#include "IFCGGeom_TestData.hxx"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Both tests put their own records after these, so a case must use ranks not taken here, such as
// #30 or #40 to #44, and give the tested item as #100. #24 is a box of 100 x 100 x 10 centred on
// the origin in x and y, with z from 0 to 10. The plane #27 lies at z = 100, well clear of it.
const char THE_BASE[] =
  "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
  "#2=IFCDIRECTION((0.,0.,1.));\n"
  "#3=IFCDIRECTION((1.,0.,0.));\n"
  "#4=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
  "#5=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#4,$);\n"
  "#6=IFCCARTESIANPOINT((0.,0.));\n"
  "#7=IFCAXIS2PLACEMENT2D(#6,$);\n"
  "#10=IFCCARTESIANPOINT((0.,0.));\n"
  "#11=IFCCARTESIANPOINT((100.,0.));\n"
  "#12=IFCCARTESIANPOINT((100.,100.));\n"
  "#13=IFCCARTESIANPOINT((0.,100.));\n"
  "#14=IFCPOLYLINE((#10,#11,#12,#13,#10));\n"   // a square, counter-clockwise
  "#15=IFCPOLYLINE((#10,#13,#12,#11,#10));\n"   // the same square, clockwise
  "#16=IFCPOLYLINE((#10,#12,#11,#13,#10));\n"   // a bow tie
  "#20=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
  "#21=IFCCIRCLE(#20,100.);\n"
  "#22=IFCAXIS1PLACEMENT(#1,#2);\n"
  "#23=IFCRECTANGLEPROFILEDEF(.AREA.,$,#7,100.,100.);\n"
  "#24=IFCEXTRUDEDAREASOLID(#23,#4,#2,10.);\n"
  "#25=IFCCARTESIANPOINT((0.,0.,100.));\n"
  "#26=IFCAXIS2PLACEMENT3D(#25,$,$);\n"
  "#27=IFCPLANE(#26);\n"
  "#50=IFCCARTESIANPOINT((200.,0.));\n"
  "#51=IFCCARTESIANPOINT((300.,0.));\n"
  "#52=IFCCARTESIANPOINT((300.,100.));\n"
  "#53=IFCCARTESIANPOINT((200.,100.));\n"
  "#54=IFCPOLYLINE((#50,#51,#52,#53,#50));\n"   // a square beside #14
  "#55=IFCCARTESIANPOINT((25.,25.));\n"
  "#56=IFCCARTESIANPOINT((75.,25.));\n"
  "#57=IFCCARTESIANPOINT((75.,75.));\n"
  "#58=IFCCARTESIANPOINT((25.,75.));\n"
  "#59=IFCPOLYLINE((#55,#56,#57,#58,#55));\n";  // a square inside #14

// Failure selects how a case is checked. When it is set, Volume and Box are never read, so those
// rows hold 0 and {}. Note is checked for both kinds of case.
struct Case
{
  const char* Name;
  std::string Data;            //!< the records of the case; the item is #100
  // Written without a rank: the loop puts "#100: " before it, so the message has to come from the
  // item itself.
  const char* Failure;         //!< the expected failure text, or null
  double Volume;               //!< of a valid result
  // The three minima, then the three maxima: x, y, z each time.
  std::array<double, 6> Box;   //!< of a valid result
  // Carries its own rank, since the message may belong to another record than the item, such as
  // the profile #30.
  const char* Note = nullptr;  //!< a further message expected ("#rank: text"), or null
};

}

TEST (IFCGGeom_SolidCheck, SolidItemsAreSolidsOfPositiveVolume)
{
  // Volumes follow from area times depth or path length. A void of 50 x 50 in the square leaves
  // (10000 - 2500) x 10 = 75000. The disk of radius 10 along the circle of radius 100 gives 2 pi
  // 100 x pi 10^2, with a box reaching 100 + 10 = 110. The bow tie's two triangles run in opposite
  // senses, so its signed area is 0. The half space under z = 100 swallows #24 whole, while the
  // one above it leaves all 1e5.
  const Case aCases[] = {
    {"counter-clockwise outline", "#30=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#14);\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     nullptr, 1e5, {0, 0, 0, 100, 100, 10}},
    {"clockwise outline", "#30=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#15);\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     nullptr, 1e5, {0, 0, 0, 100, 100, 10}},
    {"void inside the outline",
     "#30=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#14,(#59));\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n", nullptr,
     75000, {0, 0, 0, 100, 100, 10}},
    {"void outside the outline: dropped",
     "#30=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#14,(#54,#59));\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     nullptr, 75000, {0, 0, 0, 100, 100, 10}, "#30: A void outside the outer curve of the profile is dropped"},
    {"void equal to the outline",
     "#30=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#14,(#15));\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     "Failed to convert profile for extruded area solid", 0, {}, "#30: A void of the profile lies on its outer curve: no area is left"},
    {"bow-tie outline", "#30=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#16);\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     "The solid has no volume", 0, {}},
    {"I-section with flanges thicker than its depth",
     "#30=IFCISHAPEPROFILEDEF(.AREA.,$,#7,100.,50.,5.,30.,$,$,$);\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     "Failed to convert profile for extruded area solid", 0, {}},
    {"L-angle whose root fillet reaches far outside the section",
     "#30=IFCLSHAPEPROFILEDEF(.AREA.,$,#7,100.,50.,5.,1.E10,$,$);\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     "Failed to convert profile for extruded area solid", 0, {}},
    {"C-section whose fillets do not fit (a search for crossings used to hang on it)",
     "#30=IFCCSHAPEPROFILEDEF(.AREA.,$,#7,100.,50.,5.,20.,1.E10);\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     "Failed to convert profile for extruded area solid", 0, {}},
    {"I-section whose root fillet is wider than the flange's overhang",
     "#30=IFCISHAPEPROFILEDEF(.AREA.,$,#7,100.,50.,5.,10.,1.E10,$,$);\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     "Failed to convert profile for extruded area solid", 0, {}},
    {"zero-width rectangle", "#30=IFCRECTANGLEPROFILEDEF(.AREA.,$,#7,0.,100.);\n#100=IFCEXTRUDEDAREASOLID(#30,#4,#2,10.);\n",
     "The solid has no volume", 0, {}},
    {"extrusion in the profile plane", "#100=IFCEXTRUDEDAREASOLID(#23,#4,#3,10.);\n", "The solid has no volume", 0, {}},
    {"revolution about the profile's normal", "#100=IFCREVOLVEDAREASOLID(#23,#4,#22,1.);\n", "The solid has no volume", 0, {}},
    {"swept disk, inner radius equal to the radius", "#100=IFCSWEPTDISKSOLID(#21,10.,10.,$,$);\n",
     "The inner radius of the swept disk solid is not smaller than its radius", 0, {}},
    {"swept disk, inner radius above the radius", "#100=IFCSWEPTDISKSOLID(#21,10.,12.,$,$);\n",
     "The inner radius of the swept disk solid is not smaller than its radius", 0, {}},
    {"swept disk, StartParam = EndParam", "#100=IFCSWEPTDISKSOLID(#21,10.,$,1.,1.);\n",
     "The StartParam of the swept disk solid equals its EndParam", 0, {}},
    {"swept disk, whole circle", "#100=IFCSWEPTDISKSOLID(#21,10.,$,$,$);\n", nullptr,
     2 * M_PI * 100 * M_PI * 100, {-110, -110, -10, 110, 110, 10}},
    {"half space holding the whole solid",
     "#30=IFCHALFSPACESOLID(#27,.T.);\n#100=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#24,#30);\n",
     "The half space holds the whole first operand: nothing is left", 0, {}},
    {"half space beside the solid",
     "#30=IFCHALFSPACESOLID(#27,.F.);\n#100=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#24,#30);\n", nullptr, 1e5,
     {-50, -50, 0, 50, 50, 10}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    // Each case is read and pasted anew, so messages of one case cannot satisfy another.
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (std::string (THE_BASE) + aCase.Data, 100);
    // Checked ahead of the failure branch, whose continue would skip it: the void equal to the
    // outline expects both a note and a failure.
    if (aCase.Note) {
      EXPECT_NE (std::find (aPasted.Messages.begin(), aPasted.Messages.end(), aCase.Note), aPasted.Messages.end());
    }
    if (aCase.Failure) {
      EXPECT_FALSE (aPasted.IsPasted);
      // The whole text must match one entry, but other messages may stand beside it. If none
      // matches, the first message is printed; the empty test is needed because front() on an
      // empty vector is undefined.
      EXPECT_NE (std::find (aPasted.Messages.begin(), aPasted.Messages.end(), std::string ("#100: ") + aCase.Failure),
                 aPasted.Messages.end())
        << (aPasted.Messages.empty() ? std::string ("no message") : aPasted.Messages.front());
      continue;
    }
    // An ASSERT leaves the whole test, so later cases do not run after it fails. The checks below
    // need a shape to work on.
    ASSERT_TRUE (aPasted.IsPasted);
    ASSERT_FALSE (aPasted.Shape.IsNull());
    EXPECT_TRUE (BRepCheck_Analyzer (aPasted.Shape).IsValid());
    // The tolerance is relative, 0.1 for a volume of 1e5. A solid turned inside out, with a
    // negative volume, would fail here.
    EXPECT_NEAR (IFCGGeom_Volume (aPasted.Shape), aCase.Volume, 1e-6 * aCase.Volume);
    const Bnd_Box aBox = IFCGGeom_Box (aPasted.Shape);
    double aMin[3], aMax[3];
    // Get throws on a void box and includes the box's gap, so any gap has to stay within the 1e-3
    // allowed below.
    aBox.Get (aMin[0], aMin[1], aMin[2], aMax[0], aMax[1], aMax[2]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR (aMin[i], aCase.Box[i], 1e-3);
      EXPECT_NEAR (aMax[i], aCase.Box[i + 3], 1e-3);
    }
  }
}

TEST (IFCGGeom_SolidCheck, MappedItemsThatCannotBePlacedFail)
{
  // The map #41 holds the box #24 with its origin at #4. Cases add the operator #42 and the item
  // #100.
  const std::string aMap = std::string (THE_BASE)
                           + "#40=IFCSHAPEREPRESENTATION(#5,'Body','SweptSolid',(#24));\n"
                             "#41=IFCREPRESENTATIONMAP(#4,#40);\n";
  // A null Failure marks a case that must succeed. 1E308 and 1E-308 are both finite and non-zero,
  // yet their cubes overflow to infinity and underflow to zero. The map of itself closes the loop
  // #100, #44, #43, #100, so pasting has to stop with a message instead of recursing without end.
  const struct
  {
    const char* Name;
    const char* Data;
    const char* Failure;
  } aCases[] = {
    {"scale 1E308", "#42=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,1.E308,$);\n#100=IFCMAPPEDITEM(#41,#42);\n",
     "Invalid transformation operator"},
    {"scale 1E-308", "#42=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,1.E-308,$);\n#100=IFCMAPPEDITEM(#41,#42);\n",
     "Invalid transformation operator"},
    {"map of itself",
     "#42=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,1.,$);\n#43=IFCSHAPEREPRESENTATION(#5,'Body','MappedRepresentation',(#100));\n"
     "#44=IFCREPRESENTATIONMAP(#4,#43);\n#100=IFCMAPPEDITEM(#44,#42);\n",
     "Cyclic reference in geometry"},
    {"scale 2", "#42=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,2.,$);\n#100=IFCMAPPEDITEM(#41,#42);\n", nullptr},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (aMap + aCase.Data, 100);
    if (!aCase.Failure) {
      ASSERT_TRUE (aPasted.IsPasted);
      // Scaling by 2 multiplies the volume by 2^3: 8 x 1e5 = 8e5. This case shows that the
      // operator is applied and that not every scale is refused.
      EXPECT_NEAR (IFCGGeom_Volume (aPasted.Shape), 8e5, 1e-3);
      continue;
    }
    // The paste must report failure as well as give the message; a message beside a pasted shape
    // is not enough.
    EXPECT_FALSE (aPasted.IsPasted);
    EXPECT_NE (std::find (aPasted.Messages.begin(), aPasted.Messages.end(), std::string ("#100: ") + aCase.Failure),
               aPasted.Messages.end())
      << (aPasted.Messages.empty() ? std::string ("no message") : aPasted.Messages.front());
  }
}

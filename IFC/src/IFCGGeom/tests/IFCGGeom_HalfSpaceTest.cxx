// Half-space solids, sized from the operand they are cut from.
#include "../../IFCGTopo/tests/IFCGTopo_TestSupport.hxx"

#include <IFCGTopo_HalfSpaceCreationContext.hxx>

#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <Bnd_Box.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TopExp_Explorer.hxx>

#include <cmath>
#include <sstream>
#include <string>

namespace mirol {
namespace internal {
namespace {

const double THE_PI = 3.14159265358979323846;

//! The records shared by the fixtures (file units: millimetres unless a test says
//! otherwise):
//! #1 the wall 0..4000 x 0..200 x 0..3000; #2 the box 0..4000 x 0..200 x 500..3000;
//! #10 IfcPlane z = 2500 (+Z), #11 IfcPlane z = 0 (+Z), #12 a cylindrical surface;
//! #20 the strip x 1000..2000 (a 2D polyline), #21 the same for Position's Z tilted by 30
//! degrees; #22 a strip larger than the box; #30, #31, #32 placements: origin, tilted, Z
//! along +X.
std::string HalfSpaceData (double theUnit, const std::string& theRecords)
{
  const double aCos = std::cos (THE_PI / 6.0);
  const auto L = [theUnit] (double theLength) {
    std::ostringstream aText;
    aText.precision (17);
    aText << theLength * theUnit;
    std::string aValue = aText.str();
    return aValue.find ('.') == std::string::npos && aValue.find ('e') == std::string::npos ? aValue + "." : aValue;
  };
  const auto Strip = [&L] (int theId, double theX0, double theX1, double theY0, double theY1) {
    std::ostringstream aText;
    aText << "#" << theId << "=IFCPOLYLINE((#" << theId * 10 << ",#" << theId * 10 + 1 << ",#" << theId * 10 + 2 << ",#"
          << theId * 10 + 3 << ",#" << theId * 10 << "));\n";
    const double aXs[4] = {theX0, theX1, theX1, theX0};
    const double aYs[4] = {theY0, theY0, theY1, theY1};
    for (int i = 0; i < 4; ++i) {
      aText << "#" << theId * 10 + i << "=IFCCARTESIANPOINT((" << L (aXs[i]) << "," << L (aYs[i]) << "));\n";
    }
    return aText.str();
  };
  std::ostringstream aData;
  aData << "#1=IFCBLOCK(#3," << L (4000) << "," << L (200) << "," << L (3000) << ");\n"
        << "#2=IFCBLOCK(#4," << L (4000) << "," << L (200) << "," << L (2500) << ");\n"
        << "#3=IFCAXIS2PLACEMENT3D(#5,$,$);#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
        << "#4=IFCAXIS2PLACEMENT3D(#6,$,$);#6=IFCCARTESIANPOINT((0.,0.," << L (500) << "));\n"
        << "#10=IFCPLANE(#7);#7=IFCAXIS2PLACEMENT3D(#8,$,$);#8=IFCCARTESIANPOINT((0.,0.," << L (2500) << "));\n"
        << "#11=IFCPLANE(#3);\n#12=IFCCYLINDRICALSURFACE(#3,10.);\n"
        << Strip (20, 1000, 2000, -1000, 1000) << Strip (21, 1000 * aCos, 2000 * aCos, -1000, 1000)
        << Strip (22, -1000, 5000, -1000, 1000) << "#30=IFCAXIS2PLACEMENT3D(#5,$,$);\n"
        << "#31=IFCAXIS2PLACEMENT3D(#5,#33,#34);#33=IFCDIRECTION((0.5,0.," << aCos << "));#34=IFCDIRECTION((" << aCos
        << ",0.,-0.5));\n"
        << "#32=IFCAXIS2PLACEMENT3D(#5,#35,#36);#35=IFCDIRECTION((1.,0.,0.));#36=IFCDIRECTION((0.,0.,1.));\n"
        << theRecords;
  return aData.str();
}

//! A generator of theUnitCoef whose applier answers the planes #10 and #11 (in mm) and the
//! cylinder #12 as prepared surfaces, or leaves them to the module's surface handlers.
struct HalfSpaceRun
{
  explicit HalfSpaceRun (const TopoTest_Model& theModel, double theUnitCoef = 1.0, bool thePreparePlanes = true)
  : Generator (TopoTest_Generator (theUnitCoef)), Applier (boost::make_shared<TopoTest_PreparedApplier>())
  {
    TopoTest_Register (*Generator, Applier);
    if (!thePreparePlanes) {
      return;
    }
    Applier->Prepare (theModel[10], Handle (Geom_Surface) (new Geom_Plane (gp_Pnt (0.0, 0.0, 2500.0), gp::DZ())));
    Applier->Prepare (theModel[11], Handle (Geom_Surface) (new Geom_Plane (gp::Origin(), gp::DZ())));
    Applier->Prepare (theModel[12], Handle (Geom_Surface) (new Geom_CylindricalSurface (gp::XOY(), 10.0)));
  }

  //! The shape of theEntity pasted as the second operand of a boolean whose first operand has theBox.
  TopoDS_Shape PasteForBox (const boost::intrusive_ptr<Base_HandledObject>& theEntity, const Bnd_Box& theBox)
  {
    IFCGTopo_HalfSpaceCreationContext aContext (*Generator, theBox);
    Handle (Standard_Transient) aResult;
    if (!PasteEntity (*Generator, theEntity, aResult, aContext)) {
      return TopoDS_Shape();
    }
    const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aResult);
    return aShape.IsNull() ? TopoDS_Shape() : aShape->Shape();
  }

  boost::shared_ptr<Base_GeneratorV2> Generator;
  boost::shared_ptr<TopoTest_PreparedApplier> Applier;
};

Bnd_Box BoxOf (double theX0, double theY0, double theZ0, double theX1, double theY1, double theZ1)
{
  Bnd_Box aBox;
  aBox.Update (theX0, theY0, theZ0, theX1, theY1, theZ1);
  return aBox;
}

TEST (IFCGGeom_HalfSpace, ClippingsKeepTheirClosedFormVolumes)
{
  const TopoTest_Model aModel (HalfSpaceData (1.0,
    "#100=IFCHALFSPACESOLID(#10,.F.);#101=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#1,#100);\n"
    "#102=IFCHALFSPACESOLID(#10,.T.);#103=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#1,#102);\n"
    // The strip through the box, from the plane z = 0, straight and tilted.
    "#110=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,#20);#111=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#2,#110);\n"
    "#112=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#31,#21);#113=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#2,#112);\n"
    // The material below a plane z = 3500 whose normal points down: AgreementFlag true.
    "#120=IFCPLANE(#121);#121=IFCAXIS2PLACEMENT3D(#122,#123,$);#122=IFCCARTESIANPOINT((0.,0.,3500.));"
    "#123=IFCDIRECTION((0.,0.,-1.));\n"
    "#124=IFCPOLYGONALBOUNDEDHALFSPACE(#120,.T.,#30,#20);#125=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#2,#124);\n"
    // Nested: the clipped wall clipped again.
    "#130=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#101,#110);\n"));
  ASSERT_TRUE (aModel.IsRead());
  struct Case
  {
    std::uint64_t Boolean;
    double Volume;
    int Solids; // the strip leaves a piece on either side
  };
  const Case aCases[] = {
    {101, 4000.0 * 200.0 * 2500.0, 1},
    {103, 4000.0 * 200.0 * 500.0, 1},
    {111, (4000.0 - 1000.0) * 200.0 * 2500.0, 2},
    {113, (4000.0 - 1000.0) * 200.0 * 2500.0, 2},
    {125, 4000.0 * 200.0 * 2500.0, 1},
    {130, 4000.0 * 200.0 * 2500.0 - 1000.0 * 200.0 * 2500.0, 2},
  };
  for (const bool isPrepared : {true, false}) {
  for (const Case& aCase : aCases) {
    HalfSpaceRun aRun (aModel, 1.0, isPrepared);
    if (isPrepared && aCase.Boolean == 125) {
      aRun.Applier->Prepare (aModel[120], Handle (Geom_Surface) (new Geom_Plane (gp_Pnt (0.0, 0.0, 3500.0), -gp::DZ())));
    }
    const TopoDS_Shape aResult = TopoTest_Paste (*aRun.Generator, aModel[aCase.Boolean]);
    EXPECT_EQ (TopoTest_Messages (*aRun.Generator), "") << aCase.Boolean;
    ASSERT_FALSE (aResult.IsNull()) << aCase.Boolean;
    EXPECT_TRUE (TopoTest_IsValid (aResult)) << aCase.Boolean;
    EXPECT_EQ (TopoTest_Count (aResult, TopAbs_SOLID), aCase.Solids) << aCase.Boolean;
    EXPECT_NEAR (TopoTest_Volume (aResult), aCase.Volume, 1e-6 * aCase.Volume) << aCase.Boolean;
  }
  }
}

TEST (IFCGGeom_HalfSpace, ToolsAreSizedFromTheOperandBox)
{
  const TopoTest_Model aModel (HalfSpaceData (1.0, "#100=IFCHALFSPACESOLID(#10,.F.);\n"
                                                   "#110=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,#20);\n"
                                                   "#111=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.T.,#30,#20);\n"
                                                   "#112=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#31,#21);\n"));
  ASSERT_TRUE (aModel.IsRead());
  HalfSpaceRun aRun (aModel);
  // The face of the plain half-space: the wall's box and 10 % on each side, at z = 2500.
  const TopoDS_Shape aHalfSpace = aRun.PasteForBox (aModel[100], BoxOf (0, 0, 0, 4000, 200, 3000));
  ASSERT_FALSE (aHalfSpace.IsNull());
  EXPECT_EQ (TopoTest_Count (aHalfSpace, TopAbs_FACE), 1);
  TopExp_Explorer aFace (aHalfSpace, TopAbs_FACE);
  ASSERT_TRUE (aFace.More());
  Bnd_Box aFaceBox;
  BRepBndLib::Add (aFace.Current(), aFaceBox);
  aFaceBox.SetGap (0.0);
  double aBounds[6];
  aFaceBox.Get (aBounds[0], aBounds[1], aBounds[2], aBounds[3], aBounds[4], aBounds[5]);
  const double anExpected[6] = {-400.0, -20.0, 2500.0, 4400.0, 220.0, 2500.0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR (aBounds[i], anExpected[i], 1e-3) << i;
  }

  // The prisms pass the box 500..3000 by 10 % of its extent (3250 from the plane); a box
  // across the plane reaches 10 % past its lowest corner on the other side.
  struct Case
  {
    std::uint64_t HalfSpace;
    Bnd_Box Box;
    double ZMin;
    double ZMax;
  };
  const Case aCases[] = {
    {110, BoxOf (0, 0, 500, 4000, 200, 3000), 0.0, 3250.0},
    {111, BoxOf (0, 0, -3000, 4000, 200, -500), -3250.0, 0.0},
    {111, BoxOf (0, 0, -1000, 4000, 200, 3000), -1400.0, 0.0},
    {112, BoxOf (0, 0, 500, 4000, 200, 3000), 0.0, 3250.0},
  };
  for (const Case& aCase : aCases) {
    const TopoDS_Shape aPrism = aRun.PasteForBox (aModel[aCase.HalfSpace], aCase.Box);
    ASSERT_FALSE (aPrism.IsNull()) << aCase.HalfSpace << " " << TopoTest_Messages (*aRun.Generator);
    EXPECT_TRUE (TopoTest_IsValid (aPrism));
    Bnd_Box aBox;
    BRepBndLib::Add (aPrism, aBox);
    aBox.SetGap (0.0);
    EXPECT_NEAR (aBox.CornerMin().Z(), aCase.ZMin, 1e-3) << aCase.HalfSpace;
    EXPECT_NEAR (aBox.CornerMax().Z(), aCase.ZMax, 1e-3) << aCase.HalfSpace;
    // The cross-section is the strip's 1000 x 2000 in the base plane, straight or tilted.
    const double aVolume = 1000.0 * 2000.0 * (aCase.ZMax - aCase.ZMin);
    EXPECT_NEAR (TopoTest_Volume (aPrism), aVolume, 1e-6 * aVolume) << aCase.HalfSpace;
  }
  EXPECT_EQ (TopoTest_Messages (*aRun.Generator), "");
}

TEST (IFCGGeom_HalfSpace, SharedBoundaryIsScaledOnCopies)
{
  // A file in metres; the boundary #20 serves two half-spaces, each in a boolean of its own.
  const TopoTest_Model aModel (HalfSpaceData (0.001,
    "#110=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,#20);#111=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#2,#110);\n"
    "#112=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,#20);#113=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#2,#112);\n"));
  ASSERT_TRUE (aModel.IsRead());
  for (const bool isPrepared : {false, true}) {
    HalfSpaceRun aRun (aModel, 1000.0);
    Handle (TColGeom2d_HArray1OfCurve) aChain;
    if (isPrepared) {
      // The same curve objects for every paste of the boundary, as a kept result.
      aChain = new TColGeom2d_HArray1OfCurve (1, 4);
      const gp_Pnt2d aCorners[4] = {gp_Pnt2d (1.0, -1.0), gp_Pnt2d (2.0, -1.0), gp_Pnt2d (2.0, 1.0), gp_Pnt2d (1.0, 1.0)};
      for (int i = 0; i < 4; ++i) {
        aChain->SetValue (i + 1, GCE2d_MakeSegment (aCorners[i], aCorners[(i + 1) % 4]).Value());
      }
      aRun.Applier->Prepare (aModel[20], aChain);
    }
    for (const std::uint64_t aBoolean : {111u, 113u}) {
      const TopoDS_Shape aResult = TopoTest_Paste (*aRun.Generator, aModel[aBoolean]);
      ASSERT_FALSE (aResult.IsNull()) << aBoolean << " " << TopoTest_Messages (*aRun.Generator);
      EXPECT_NEAR (TopoTest_Volume (aResult), 3000.0 * 200.0 * 2500.0, 1.0) << aBoolean << " " << isPrepared;
      Bnd_Box aBox;
      BRepBndLib::Add (aResult, aBox);
      EXPECT_NEAR (aBox.CornerMax().X(), 4000.0, 1e-3);
    }
    if (isPrepared) {
      EXPECT_NEAR (aChain->Value (1)->Value (aChain->Value (1)->LastParameter()).X(), 2.0, 1e-12);
    }
  }
}

TEST (IFCGGeom_HalfSpace, BoundaryResultsOfOtherForms)
{
  const TopoTest_Model aModel (HalfSpaceData (1.0, "#40=IFCPOLYLINE((#41,#42));"
                                                   "#41=IFCCARTESIANPOINT((0.,0.));#42=IFCCARTESIANPOINT((1.,0.));\n"
                                                   "#110=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,#40);\n"));
  ASSERT_TRUE (aModel.IsRead());
  const Bnd_Box aBox = BoxOf (0, 0, 500, 4000, 200, 3000);
  {
    // A single closed 2D curve: a list of one.
    HalfSpaceRun aRun (aModel);
    const Handle (Geom2d_Curve) aCircle =
      new Geom2d_TrimmedCurve (new Geom2d_Circle (gp_Ax2d (gp_Pnt2d (1500.0, 100.0), gp::DX2d()), 500.0), 0.0, 2.0 * THE_PI);
    aRun.Applier->Prepare (aModel[40], Handle (Standard_Transient) (new BaseGGeom_PCurve (aCircle)));
    const TopoDS_Shape aPrism = aRun.PasteForBox (aModel[110], aBox);
    ASSERT_FALSE (aPrism.IsNull()) << TopoTest_Messages (*aRun.Generator);
    EXPECT_TRUE (TopoTest_IsValid (aPrism));
    EXPECT_NEAR (TopoTest_Volume (aPrism), THE_PI * 500.0 * 500.0 * 3250.0, 1e-6 * THE_PI * 500.0 * 500.0 * 3250.0);
  }
  {
    // A 3D curve.
    HalfSpaceRun aRun (aModel);
    aRun.Applier->Prepare (aModel[40], Handle (Geom_Curve) (new Geom_Line (gp::OX())));
    EXPECT_TRUE (aRun.PasteForBox (aModel[110], aBox).IsNull());
    EXPECT_EQ (TopoTest_Messages (*aRun.Generator), "Failed to convert bounded halfspace: couldn't create base boundary edge");
  }
}

TEST (IFCGGeom_HalfSpace, Failures)
{
  const TopoTest_Model aModel (HalfSpaceData (1.0,
    "#100=IFCHALFSPACESOLID(#10,.F.);#101=IFCHALFSPACESOLID(#12,.F.);#102=IFCHALFSPACESOLID(#13,.F.);\n"
    "#103=IFCHALFSPACESOLID($,.F.);#13=IFCPLANE(#3);\n"
    "#110=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,#20);#111=IFCPOLYGONALBOUNDEDHALFSPACE(#12,.F.,#30,#20);\n"
    "#112=IFCPOLYGONALBOUNDEDHALFSPACE(#13,.F.,#30,#20);#113=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,$);\n"
    "#114=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,$,#20);#115=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#32,#20);\n"
    // A void first operand (a null shape, prepared below) and a cut that empties the box.
    "#120=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#121,#100);#121=IFCBLOCK(#3,1.,1.,1.);\n"
    "#122=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#121,#110);\n"
    "#123=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,#22);#124=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#2,#123);\n"
    "#125=IFCBOOLEANRESULT(.INTERSECTION.,#2,#123);\n"
    // The strip's boundary left open: it would bound no area and cut nothing.
    "#126=IFCPOLYGONALBOUNDEDHALFSPACE(#11,.F.,#30,#26);#26=IFCPOLYLINE((#200,#201,#202,#203));\n"
    "#127=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#2,#126);\n"));
  ASSERT_TRUE (aModel.IsRead());
  struct Case
  {
    std::uint64_t Entity;
    bool ForBox;      // pasted as a boolean's second operand (the box 0..4000 x 0..200 x 500..3000)
    double Volume;    // of the result; negative: no result
    const char* Messages;
  };
  const Case aCases[] = {
    // Outside a boolean there is no box.
    {100, false, -1.0, "Failed to convert halfspace: couldn't create base face wire"},
    {110, false, -1.0, "Failed to convert bounded halfspace"},
    {101, true, -1.0, "Failed to convert halfspace: base surface is not planar"},
    {102, true, -1.0, "Failed to translate base surface for half space"},
    {103, true, -1.0, "Failed to translate base surface for half space"},
    {111, true, -1.0, "Failed to convert bounded halfspace: base surface is not planar"},
    {112, true, -1.0, "Failed to translate base surface for polygonal bounded half space"},
    {113, true, -1.0, "Failed to translate polygonal boundary for polygonal bounded half space"},
    {114, true, -1.0, "Missing attribute: Position"},
    // Position's Z in the base plane: the boundary projects onto a line.
    {115, true, -1.0, "Failed to convert bounded halfspace: couldn't convert base face"},
    {120, false, -1.0, "Failed to convert halfspace: couldn't create base face wire|Failed to convert the second boolean operand"},
    {122, false, -1.0, "Failed to convert bounded halfspace|Failed to convert the second boolean operand"},
    // The cut takes the whole box: the box is kept, with a warning.
    {124, false, 4000.0 * 200.0 * 2500.0, "Failed to perform BOP (difference with halfspace)"},
    {125, false, 4000.0 * 200.0 * 2500.0, ""},
    {126, true, -1.0, "Failed to convert bounded halfspace: the polygonal boundary is not closed"},
    {127, false, -1.0,
     "Failed to convert bounded halfspace: the polygonal boundary is not closed|Failed to convert the second boolean operand"},
  };
  for (const Case& aCase : aCases) {
    HalfSpaceRun aRun (aModel);
    // #13 is a plane that does not convert; #121 a block of no extent.
    aRun.Applier->Prepare (aModel[13], Handle (Geom_Curve) (new Geom_Line (gp::OX())));
    aRun.Applier->Prepare (aModel[121], Handle (Standard_Transient) (new TopoDS_HShape (TopoDS_Shape())));
    const TopoDS_Shape aResult = aCase.ForBox ? aRun.PasteForBox (aModel[aCase.Entity], BoxOf (0, 0, 500, 4000, 200, 3000))
                                              : TopoTest_Paste (*aRun.Generator, aModel[aCase.Entity]);
    EXPECT_EQ (TopoTest_Messages (*aRun.Generator), aCase.Messages) << aCase.Entity;
    EXPECT_EQ (aResult.IsNull(), aCase.Volume < 0.0) << aCase.Entity;
    if (!aResult.IsNull()) {
      EXPECT_TRUE (TopoTest_IsValid (aResult)) << aCase.Entity;
      EXPECT_NEAR (TopoTest_Volume (aResult), aCase.Volume, 1e-6 * aCase.Volume) << aCase.Entity;
    }
  }
}

}
}
}

// Advanced B-reps whose faces and edges rely on the orientation flags (SameSense of edges and
// faces, Orientation of oriented edges and bounds), closed edges that run over a whole closed
// curve, and bodies whose faces all fail.

#include "../../IFCGGeom/tests/IFCGGeom_SurfaceRun.hxx"
#include "IFCGTopo_TestSupport.hxx"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_HShape.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// A unit cube whose top is turned by 60 degrees about the Z axis: two faces on planes (the
// bottom, on a plane whose normal points up, with SameSense false) and four ruled sides on
// B-spline surfaces, bounded by twelve edges on two-point polylines. The first side is of
// degree 3 across its height and its surface normal points inwards (SameSense false); the
// others are bilinear with outward normals. %S% is the SameSense of every edge curve: the
// polylines run from the edge's start to its end, but some tools write false there.
// Its volume: the section at height t is the square turned by 60 t and scaled by
// |(1 - t) + t e^(i 60)|, so V = int_0^1 (1 - t + t^2) dt = 5/6.
const char* const THE_TWISTED_CUBE = R"(
#1=IFCCARTESIANPOINT((-0.5,-0.5,0.));
#2=IFCCARTESIANPOINT((0.5,-0.5,0.));
#3=IFCCARTESIANPOINT((0.5,0.5,0.));
#4=IFCCARTESIANPOINT((-0.5,0.5,0.));
#5=IFCCARTESIANPOINT((0.183012701892219,-0.683012701892219,1.));
#6=IFCCARTESIANPOINT((0.683012701892219,0.183012701892219,1.));
#7=IFCCARTESIANPOINT((-0.183012701892219,0.683012701892219,1.));
#8=IFCCARTESIANPOINT((-0.683012701892219,-0.183012701892219,1.));
#11=IFCVERTEXPOINT(#1);
#12=IFCVERTEXPOINT(#2);
#13=IFCVERTEXPOINT(#3);
#14=IFCVERTEXPOINT(#4);
#15=IFCVERTEXPOINT(#5);
#16=IFCVERTEXPOINT(#6);
#17=IFCVERTEXPOINT(#7);
#18=IFCVERTEXPOINT(#8);
#21=IFCPOLYLINE((#1,#2));
#25=IFCPOLYLINE((#5,#6));
#29=IFCPOLYLINE((#1,#5));
#41=IFCEDGECURVE(#11,#12,#21,%S%);
#45=IFCEDGECURVE(#15,#16,#25,%S%);
#49=IFCEDGECURVE(#11,#15,#29,%S%);
#22=IFCPOLYLINE((#2,#3));
#26=IFCPOLYLINE((#6,#7));
#30=IFCPOLYLINE((#2,#6));
#42=IFCEDGECURVE(#12,#13,#22,%S%);
#46=IFCEDGECURVE(#16,#17,#26,%S%);
#50=IFCEDGECURVE(#12,#16,#30,%S%);
#23=IFCPOLYLINE((#3,#4));
#27=IFCPOLYLINE((#7,#8));
#31=IFCPOLYLINE((#3,#7));
#43=IFCEDGECURVE(#13,#14,#23,%S%);
#47=IFCEDGECURVE(#17,#18,#27,%S%);
#51=IFCEDGECURVE(#13,#17,#31,%S%);
#24=IFCPOLYLINE((#4,#1));
#28=IFCPOLYLINE((#8,#5));
#32=IFCPOLYLINE((#4,#8));
#44=IFCEDGECURVE(#14,#11,#24,%S%);
#48=IFCEDGECURVE(#18,#15,#28,%S%);
#52=IFCEDGECURVE(#14,#18,#32,%S%);
#100=IFCCARTESIANPOINT((0.,0.,0.));#101=IFCPLANE(#103);#103=IFCAXIS2PLACEMENT3D(#100,$,$);
#105=IFCCARTESIANPOINT((0.,0.,1.));#102=IFCPLANE(#104);#104=IFCAXIS2PLACEMENT3D(#105,$,$);
#60=IFCADVANCEDFACE((#61),#101,.F.);#61=IFCFACEOUTERBOUND(#62,.T.);#62=IFCEDGELOOP((#63,#64,#65,#66));
#63=IFCORIENTEDEDGE(*,*,#44,.F.);#64=IFCORIENTEDEDGE(*,*,#43,.F.);#65=IFCORIENTEDEDGE(*,*,#42,.F.);#66=IFCORIENTEDEDGE(*,*,#41,.F.);
#70=IFCADVANCEDFACE((#71),#102,.T.);#71=IFCFACEOUTERBOUND(#72,.T.);#72=IFCEDGELOOP((#73,#74,#75,#76));
#73=IFCORIENTEDEDGE(*,*,#45,.T.);#74=IFCORIENTEDEDGE(*,*,#46,.T.);#75=IFCORIENTEDEDGE(*,*,#47,.T.);#76=IFCORIENTEDEDGE(*,*,#48,.T.);
#200=IFCADVANCEDFACE((#201),#207,.F.);#201=IFCFACEOUTERBOUND(#202,.T.);#202=IFCEDGELOOP((#203,#204,#205,#206));
#203=IFCORIENTEDEDGE(*,*,#41,.T.);#204=IFCORIENTEDEDGE(*,*,#50,.T.);#205=IFCORIENTEDEDGE(*,*,#45,.F.);#206=IFCORIENTEDEDGE(*,*,#49,.F.);
#400=IFCCARTESIANPOINT((-0.27232909936926,-0.561004233964073,0.333333333333333));#401=IFCCARTESIANPOINT((0.561004233964073,-0.27232909936926,0.333333333333333));
#402=IFCCARTESIANPOINT((-0.0446581987385206,-0.622008467928146,0.666666666666667));#403=IFCCARTESIANPOINT((0.622008467928146,-0.0446581987385206,0.666666666666667));
#207=IFCBSPLINESURFACEWITHKNOTS(3,1,((#1,#2),(#400,#401),(#402,#403),(#5,#6)),.UNSPECIFIED.,.F.,.F.,.F.,(4,4),(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.);
#210=IFCADVANCEDFACE((#211),#217,.T.);#211=IFCFACEOUTERBOUND(#212,.T.);#212=IFCEDGELOOP((#213,#214,#215,#216));
#213=IFCORIENTEDEDGE(*,*,#42,.T.);#214=IFCORIENTEDEDGE(*,*,#51,.T.);#215=IFCORIENTEDEDGE(*,*,#46,.F.);#216=IFCORIENTEDEDGE(*,*,#50,.F.);
#217=IFCBSPLINESURFACEWITHKNOTS(1,1,((#2,#6),(#3,#7)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.);
#220=IFCADVANCEDFACE((#221),#227,.T.);#221=IFCFACEOUTERBOUND(#222,.T.);#222=IFCEDGELOOP((#223,#224,#225,#226));
#223=IFCORIENTEDEDGE(*,*,#43,.T.);#224=IFCORIENTEDEDGE(*,*,#52,.T.);#225=IFCORIENTEDEDGE(*,*,#47,.F.);#226=IFCORIENTEDEDGE(*,*,#51,.F.);
#227=IFCBSPLINESURFACEWITHKNOTS(1,1,((#3,#7),(#4,#8)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.);
#230=IFCADVANCEDFACE((#231),#237,.T.);#231=IFCFACEOUTERBOUND(#232,.T.);#232=IFCEDGELOOP((#233,#234,#235,#236));
#233=IFCORIENTEDEDGE(*,*,#44,.T.);#234=IFCORIENTEDEDGE(*,*,#49,.T.);#235=IFCORIENTEDEDGE(*,*,#48,.F.);#236=IFCORIENTEDEDGE(*,*,#52,.F.);
#237=IFCBSPLINESURFACEWITHKNOTS(1,1,((#4,#8),(#1,#5)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.);
#300=IFCCLOSEDSHELL((#60,#70,#200,#210,#220,#230));#301=IFCADVANCEDBREP(#300);
)";

const double THE_TWISTED_CUBE_VOLUME = 5.0 / 6.0;

std::string Replaced (std::string theText, const std::string& theWhat, const std::string& theBy)
{
  for (std::size_t aPos = theText.find (theWhat); aPos != std::string::npos; aPos = theText.find (theWhat, aPos + theBy.size())) {
    theText.replace (aPos, theWhat.size(), theBy);
  }
  return theText;
}

//! theData with every face turned inside out: the faces' SameSense and their bounds'
//! Orientation negated, so that each face is valid and the shell encloses its volume inside out.
std::string InsideOut (const std::string& theData)
{
  std::string aResult;
  std::size_t aStart = 0;
  while (aStart < theData.size()) {
    const std::size_t anEnd = std::min (theData.find (';', aStart), theData.size());
    std::string aRecord = theData.substr (aStart, anEnd - aStart);
    if (aRecord.find ("IFCADVANCEDFACE(") != std::string::npos || aRecord.find ("IFCFACEOUTERBOUND(") != std::string::npos) {
      const std::size_t aFlag = aRecord.rfind ('.', aRecord.size() - 3) - 1;
      aRecord.replace (aFlag, 3, aRecord.compare (aFlag, 3, ".T.") == 0 ? ".F." : ".T.");
    }
    aResult += aRecord + (anEnd < theData.size() ? ";" : "");
    aStart = anEnd + 1;
  }
  return aResult;
}

TopoDS_Shape PasteShape (const IFCGGeom_SurfaceRun& theRun, std::uint64_t theRank)
{
  const Handle (TopoDS_HShape) aShape = theRun.Paste<TopoDS_HShape> (theRank);
  return aShape.IsNull() ? TopoDS_Shape() : aShape->Shape();
}

//! The area integrated adaptively: the fixed Gauss rule misses the corners of degree-1 curves.
double Area (const TopoDS_Shape& theShape)
{
  GProp_GProps aProps;
  BRepGProp::SurfaceProperties (theShape, aProps, 1e-9);
  return aProps.Mass();
}

}

// The twisted cube as written, with the edges' SameSense false, with a side whose surface is
// parametrised the other way round (normal inwards, SameSense false), in metres and in
// millimetres: a valid solid of six faces and twelve edges of volume 5/6. Flags that
// contradict each other (one vertical edge of each side used the wrong way round, as in a
// published sample; every face turned inside out) give the same solid with a warning.
TEST (IFCGTopo_AdvancedBrep, TwistedCube)
{
  struct Case
  {
    const char* Name;
    std::string Data;
    bool IsRepaired; // the flags contradict each other
  };
  const std::string aCube = THE_TWISTED_CUBE;
  const Case aCases[] = {
      {"edges with SameSense true", Replaced (aCube, "%S%", ".T."), false},
      {"edges with SameSense false", Replaced (aCube, "%S%", ".F."), false},
      {"one oriented edge of each side the wrong way round",
       Replaced (Replaced (Replaced (Replaced (Replaced (aCube, "%S%", ".F."), "#206=IFCORIENTEDEDGE(*,*,#49,.F.)",
                                                      "#206=IFCORIENTEDEDGE(*,*,#49,.T.)"),
                                    "#216=IFCORIENTEDEDGE(*,*,#50,.F.)", "#216=IFCORIENTEDEDGE(*,*,#50,.T.)"),
                          "#226=IFCORIENTEDEDGE(*,*,#51,.F.)", "#226=IFCORIENTEDEDGE(*,*,#51,.T.)"),
                "#236=IFCORIENTEDEDGE(*,*,#52,.F.)", "#236=IFCORIENTEDEDGE(*,*,#52,.T.)"),
       true},
      {"inside out", InsideOut (Replaced (aCube, "%S%", ".T.")), true},
      {"third side reversed",
       Replaced (Replaced (Replaced (aCube, "%S%", ".T."), "((#3,#7),(#4,#8))", "((#4,#8),(#3,#7))"),
                 "#220=IFCADVANCEDFACE((#221),#227,.T.)", "#220=IFCADVANCEDFACE((#221),#227,.F.)"),
       false},
  };
  for (const Case& aCase : aCases) {
    for (const double aCoef : {1.0, 1000.0}) {
      SCOPED_TRACE (std::string (aCase.Name) + (aCoef > 1.0 ? " in metres" : ""));
      const IFCGGeom_SurfaceRun aRun (aCase.Data, aCoef);
      const TopoDS_Shape aSolid = PasteShape (aRun, 301);
      ASSERT_TRUE (TopoTest_IsValidShape (aSolid, TopAbs_SOLID));
      const double aK3 = aCoef * aCoef * aCoef;
      EXPECT_NEAR (TopoTest_Volume (aSolid), THE_TWISTED_CUBE_VOLUME * aK3, 1e-6 * aK3);
      EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_FACE), 6);
      EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_EDGE), 12);
      EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_VERTEX), 8);
      const std::vector<std::string> anExpected =
          aCase.IsRepaired ? std::vector<std::string> {"The orientations of the faces and edges of the advanced brep "
                                                       "disagree: the solid was repaired"}
                           : std::vector<std::string>();
      EXPECT_EQ (aRun.Messages(), anExpected);
      EXPECT_EQ (aRun.Generator->FailureCount(), 0u);
    }
  }
}

namespace {

// A face on the plane z = 0 bounded by one edge whose start and end are the vertex #12 on
// the closed curve #10 (%C%, with its points from #20 on). %S% is the edge's SameSense, %O%
// the orientation of its use in the loop.
const char* const THE_RING_FACE = R"(
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCAXIS2PLACEMENT3D(#1,$,$);
#3=IFCPLANE(#2);
#10=%C%;
#12=IFCVERTEXPOINT(#11);
#13=IFCEDGECURVE(#12,#12,#10,%S%);
#14=IFCORIENTEDEDGE(*,*,#13,%O%);
#15=IFCEDGELOOP((#14));
#16=IFCFACEOUTERBOUND(#15,.T.);
#17=IFCADVANCEDFACE((#16),#3,.T.);
#20=IFCCARTESIANPOINT((2.,0.,0.));
#21=IFCCARTESIANPOINT((2.,2.,0.));
#22=IFCCARTESIANPOINT((0.,2.,0.));
#23=IFCCARTESIANPOINT((1.,0.,0.));
#24=IFCCARTESIANPOINT((1.,1.,0.));
#25=IFCCARTESIANPOINT((0.,1.,0.));
#26=IFCCARTESIANPOINT((-1.,1.,0.));
#27=IFCCARTESIANPOINT((-1.,0.,0.));
#28=IFCCARTESIANPOINT((-1.,-1.,0.));
#29=IFCCARTESIANPOINT((0.,-1.,0.));
#30=IFCCARTESIANPOINT((1.,-1.,0.));
#31=IFCCARTESIANPOINT((3.,0.,0.));
#32=IFCCARTESIANPOINT((5.,0.,0.));
)";

}

// Edges whose start and end vertex are one run over the whole closed curve: whole circles and
// ellipses, a closed B-spline square (also with its vertex at a corner inside the curve's
// range), a closed rational B-spline circle, a periodic B-spline written unclamped. Each edge is used with SameSense true and false
// (the loop then uses it reversed): a valid face of the closed-form area.
TEST (IFCGTopo_AdvancedBrep, RingEdges)
{
  struct Case
  {
    const char* Name;
    const char* Curve;
    const char* Vertex;
    double Area;
  };
  const double aW = std::sqrt (0.5);
  const std::string aCircle = "IFCRATIONALBSPLINECURVEWITHKNOTS(2,(#23,#24,#25,#26,#27,#28,#29,#30,#23),.CIRCULAR_ARC.,"
                              ".T.,.F.,(3,2,2,2,3),(0.,1.,2.,3.,4.),.UNSPECIFIED.,(1.,%W%,1.,%W%,1.,%W%,1.,%W%,1.))";
  const std::string aRational = Replaced (aCircle, "%W%", std::to_string (aW));
  const Case aCases[] = {
      {"whole circle", "IFCCIRCLE(#2,2.)", "#11=IFCCARTESIANPOINT((2.,0.,0.));", M_PI * 4.0},
      {"whole ellipse", "IFCELLIPSE(#2,3.,1.)", "#11=IFCCARTESIANPOINT((3.,0.,0.));", M_PI * 3.0},
      {"closed B-spline", "IFCBSPLINECURVEWITHKNOTS(1,(#1,#20,#21,#22,#1),.POLYLINE_FORM.,.T.,.F.,(2,1,1,1,2),"
                          "(0.,1.,2.,3.,4.),.UNSPECIFIED.)",
       "#11=IFCCARTESIANPOINT((0.,0.,0.));", 4.0},
      {"closed B-spline, vertex inside", "IFCBSPLINECURVEWITHKNOTS(1,(#1,#20,#21,#22,#1),.POLYLINE_FORM.,.T.,.F.,"
                                         "(2,1,1,1,2),(0.,1.,2.,3.,4.),.UNSPECIFIED.)",
       "#11=IFCCARTESIANPOINT((2.,2.,0.));", 4.0},
      {"closed rational B-spline", aRational.c_str(), "#11=IFCCARTESIANPOINT((1.,0.,0.));", M_PI},
      // Uniform and unclamped, its first two poles repeated at the end: the closed curve through
      // the middles of the square's sides, of area 2 + 4 (2/3) (1/2).
      {"periodic B-spline as files write it", "IFCBSPLINECURVEWITHKNOTS(2,(#28,#30,#24,#26,#28,#30),.UNSPECIFIED.,.T.,"
                                              ".F.,(1,1,1,1,1,1,1,1,1),(0.,1.,2.,3.,4.,5.,6.,7.,8.),.UNIFORM_KNOTS.)",
       "#11=IFCCARTESIANPOINT((0.,-1.,0.));", 10.0 / 3.0},
  };
  for (const Case& aCase : aCases) {
    for (const bool isSameSense : {true, false}) {
      SCOPED_TRACE (std::string (aCase.Name) + (isSameSense ? "" : ", SameSense false"));
      std::string aData = Replaced (THE_RING_FACE, "%C%", aCase.Curve);
      aData = Replaced (aData, "%S%", isSameSense ? ".T." : ".F.");
      aData = Replaced (aData, "%O%", isSameSense ? ".T." : ".F.") + aCase.Vertex;
      const IFCGGeom_SurfaceRun aRun (aData);
      const TopoDS_Shape aFace = PasteShape (aRun, 17);
      ASSERT_FALSE (aFace.IsNull());
      EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
      EXPECT_NEAR (Area (aFace), aCase.Area, 1e-6 * aCase.Area);
      EXPECT_EQ (TopoTest_Count (aFace, TopAbs_EDGE), 1);
      EXPECT_EQ (TopoTest_Count (aFace, TopAbs_VERTEX), 1);
      EXPECT_TRUE (aRun.Messages().empty());
    }
  }
}

// A body whose every face fails is a failed item with its messages, never an empty solid.
TEST (IFCGTopo_AdvancedBrep, EveryFaceFailed)
{
  // The ring's vertex lies off its circle, so its one face fails.
  std::string aData = Replaced (THE_RING_FACE, "%C%", "IFCCIRCLE(#2,2.)");
  aData = Replaced (Replaced (aData, "%S%", ".T."), "%O%", ".T.");
  aData += "#11=IFCCARTESIANPOINT((5.,0.,0.));#40=IFCCLOSEDSHELL((#17));#41=IFCADVANCEDBREP(#40);";
  const IFCGGeom_SurfaceRun aRun (aData);
  EXPECT_TRUE (PasteShape (aRun, 41).IsNull());
  const std::vector<std::string> aMessages = aRun.Messages();
  ASSERT_GE (aMessages.size(), 3u);
  EXPECT_EQ (aMessages.front(), "Failed to project vertices on curve for IfcEdgeCurve");
  EXPECT_EQ (aMessages[aMessages.size() - 2], "No faces translated for connected face set");
  EXPECT_EQ (aMessages.back(), "Failed to convert solid: couldn't convert outer shell");
  EXPECT_EQ (aRun.Generator->FailureCount(), aMessages.size());
}

#ifndef IFCGTopo_TestShapes_HeaderFile
#define IFCGTopo_TestShapes_HeaderFile

// Small measuring helpers shared by the topology tests: the measures of a shape, and (in
// testshapes) boxes and tolerances for the tests that build their shapes directly.

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace mirol {
namespace internal {

inline int TopoTest_Count (const TopoDS_Shape& theShape, TopAbs_ShapeEnum theType)
{
  TopTools_IndexedMapOfShape aMap;
  TopExp::MapShapes (theShape, theType, aMap);
  return aMap.Extent();
}

//! The length (theDimension 1), area (2) or volume (3) of theShape.
inline double TopoTest_Measure (const TopoDS_Shape& theShape, int theDimension)
{
  GProp_GProps aProps;
  if (theDimension == 1) {
    BRepGProp::LinearProperties (theShape, aProps);
  } else if (theDimension == 2) {
    BRepGProp::SurfaceProperties (theShape, aProps);
  } else {
    BRepGProp::VolumeProperties (theShape, aProps);
  }
  return aProps.Mass();
}

inline double TopoTest_Length (const TopoDS_Shape& theShape)
{
  return TopoTest_Measure (theShape, 1);
}

inline double TopoTest_Area (const TopoDS_Shape& theShape)
{
  return TopoTest_Measure (theShape, 2);
}

inline double TopoTest_Volume (const TopoDS_Shape& theShape)
{
  return TopoTest_Measure (theShape, 3);
}

//! The edges of theWire in the wire's order.
inline std::vector<TopoDS_Edge> TopoTest_EdgesOf (const TopoDS_Shape& theWire)
{
  std::vector<TopoDS_Edge> anEdges;
  for (TopoDS_Iterator anIt (theWire); anIt.More(); anIt.Next()) {
    anEdges.push_back (TopoDS::Edge (anIt.Value()));
  }
  return anEdges;
}

//! The normal of theFace (orientation applied) in the middle of its parameter range.
inline gp_Vec TopoTest_Normal (const TopoDS_Face& theFace)
{
  BRepGProp_Face aProps (theFace);
  double aU1, aU2, aV1, aV2;
  aProps.Bounds (aU1, aU2, aV1, aV2);
  gp_Pnt aPoint;
  gp_Vec aNormal;
  aProps.Normal ((aU1 + aU2) / 2, (aV1 + aV2) / 2, aPoint, aNormal);
  return aNormal;
}

//! What must be the same in every conversion of one shape: its volume, how many faces,
//! edges and vertices it has, the sum and the largest of the tolerances of its edges and of
//! its vertices, and its validity.
struct TopoTest_Figures
{
  double Volume = 0.0;
  int Faces = 0;
  int Edges = 0;
  int Vertices = 0;
  double EdgeTolerance = 0.0;
  double VertexTolerance = 0.0;
  double MaxEdgeTolerance = 0.0;
  double MaxVertexTolerance = 0.0;
  bool Valid = false;

  explicit TopoTest_Figures (const TopoDS_Shape& theShape)
  {
    if (theShape.IsNull()) {
      return;
    }
    Volume = TopoTest_Volume (theShape);
    Faces = TopoTest_Count (theShape, TopAbs_FACE);
    TopTools_IndexedMapOfShape anEdges, aVertices;
    TopExp::MapShapes (theShape, TopAbs_EDGE, anEdges);
    TopExp::MapShapes (theShape, TopAbs_VERTEX, aVertices);
    Edges = anEdges.Extent();
    Vertices = aVertices.Extent();
    for (int i = 1; i <= anEdges.Extent(); ++i) {
      const double aTolerance = BRep_Tool::Tolerance (TopoDS::Edge (anEdges (i)));
      EdgeTolerance += aTolerance;
      MaxEdgeTolerance = std::max (MaxEdgeTolerance, aTolerance);
    }
    for (int i = 1; i <= aVertices.Extent(); ++i) {
      const double aTolerance = BRep_Tool::Tolerance (TopoDS::Vertex (aVertices (i)));
      VertexTolerance += aTolerance;
      MaxVertexTolerance = std::max (MaxVertexTolerance, aTolerance);
    }
    Valid = BRepCheck_Analyzer (theShape).IsValid();
  }

  bool operator== (const TopoTest_Figures& theOther) const
  {
    return Volume == theOther.Volume && Faces == theOther.Faces && Edges == theOther.Edges
           && Vertices == theOther.Vertices && EdgeTolerance == theOther.EdgeTolerance
           && VertexTolerance == theOther.VertexTolerance && MaxEdgeTolerance == theOther.MaxEdgeTolerance
           && MaxVertexTolerance == theOther.MaxVertexTolerance && Valid == theOther.Valid;
  }
};

inline bool TopoTest_IsValid (const TopoDS_Shape& theShape)
{
  return !theShape.IsNull() && BRepCheck_Analyzer (theShape).IsValid();
}

//! Whether theShape is there, of theType and valid (for ASSERT_TRUE; a failure says which).
inline ::testing::AssertionResult TopoTest_IsValidShape (const TopoDS_Shape& theShape, TopAbs_ShapeEnum theType)
{
  if (theShape.IsNull()) {
    return ::testing::AssertionFailure() << "no shape";
  }
  if (theShape.ShapeType() != theType) {
    return ::testing::AssertionFailure() << "shape type " << theShape.ShapeType() << ", expected " << theType;
  }
  if (!BRepCheck_Analyzer (theShape).IsValid()) {
    return ::testing::AssertionFailure() << "the checker finds the shape invalid";
  }
  return ::testing::AssertionSuccess();
}

namespace testshapes {

inline TopoDS_Shape Box (double theX0, double theY0, double theZ0, double theX1, double theY1, double theZ1)
{
  return BRepPrimAPI_MakeBox (gp_Pnt (theX0, theY0, theZ0), gp_Pnt (theX1, theY1, theZ1)).Shape();
}

//! The tolerances of the distinct vertices, then of the distinct edges, in map order.
inline std::vector<double> Tolerances (const TopoDS_Shape& theShape)
{
  std::vector<double> aResult;
  TopTools_IndexedMapOfShape aVertices, anEdges;
  TopExp::MapShapes (theShape, TopAbs_VERTEX, aVertices);
  TopExp::MapShapes (theShape, TopAbs_EDGE, anEdges);
  for (int i = 1; i <= aVertices.Extent(); ++i) {
    aResult.push_back (BRep_Tool::Tolerance (TopoDS::Vertex (aVertices (i))));
  }
  for (int i = 1; i <= anEdges.Extent(); ++i) {
    aResult.push_back (BRep_Tool::Tolerance (TopoDS::Edge (anEdges (i))));
  }
  return aResult;
}

}
}
}

#endif

// Polygonal representations and the representation visit of parts.

#include <ModelData_IndexedTriangleSet.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyPointSet.hxx>
#include <ModelData_PolyRepresentation.hxx>

#include <BRepPrimAPI_MakeBox.hxx>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace mirol;

// A representation is null until it holds a set that has an object behind it; adding a handle
// without one changes nothing. The sets come back from Get in the order they were added, as
// general handles whose TypeId tells the class.
TEST (ModelData_PolyRepresentation, SetsAndTheirAccess)
{
  ModelData_PolyRepresentation aRepresentation;
  EXPECT_TRUE (aRepresentation.IsNull());
  aRepresentation.Add (ModelData_PolyVertexSet()); // no set: ignored
  EXPECT_TRUE (aRepresentation.IsNull());

  const ModelData_IndexedTriangleSet aTriangles ({gp_XYZ (0, 0, 0), gp_XYZ (1, 0, 0), gp_XYZ (0, 1, 0)}, {{0, 1, 2}});
  ModelData_PolyLineSet aLines;
  aLines.AddPolyLine ({gp_XYZ (0, 0, 0), gp_XYZ (1, 0, 0)});
  aLines.AddPolyLine ({gp_XYZ (1, 0, 0), gp_XYZ (1, 1, 0), gp_XYZ (1, 1, 1)});
  // A default-constructed point set already owns an object, so it is not null although it has no
  // points. It therefore takes the third place in the list, where the ModelData_PolyVertexSet
  // above was dropped.
  const ModelData_PolyPointSet anEmpty;
  aRepresentation.Add (aTriangles);
  aRepresentation.Add (aLines);
  aRepresentation.Add (anEmpty);
  EXPECT_FALSE (aRepresentation.IsNull());
  EXPECT_FALSE (anEmpty.IsNull());

  const ModelData_PolyShapeList aList = aRepresentation.Get();
  ASSERT_EQ (aList.Size(), 3u);
  EXPECT_EQ (aList.Element (0).TypeId(), ModelData_IndexedTriangleSet::GetTypeId());
  EXPECT_EQ (aList.Element (1).TypeId(), ModelData_PolyLineSet::GetTypeId());
  EXPECT_EQ (aList.Element (2).TypeId(), ModelData_PolyPointSet::GetTypeId());
  // Converting to a class the object does not have gives a null handle instead of throwing, so
  // test IsNull after such a conversion.
  EXPECT_TRUE (ModelData_PolyLineSet (aList.Element (0)).IsNull()); // downcast to another class

  EXPECT_EQ (aTriangles.NumberOfFaces(), 1u);
  // Indices start at 0. The one triangle has corners 0 to 2 over points 0 to 2, so corner 3 and
  // point 3 are one past the end and throw.
  EXPECT_EQ (aTriangles.CoordinateIndex (0, 2), 2);
  EXPECT_THROW (aTriangles.CoordinateIndex (0, 3), std::out_of_range);
  EXPECT_THROW (aTriangles.Coordinate (3), std::out_of_range);

  // The lines have 2 and 3 points, 5 in all. Points are counted per line: (1, 2) is the last point
  // of the second line, while (0, 2) throws because the first line ends at point 1.
  const ModelData_PolyLineSet aSeen (aList.Element (1));
  EXPECT_EQ (aSeen.NumberOfPolyLines(), 2u);
  EXPECT_EQ (aSeen.NumberOfVertices(), 5u);
  EXPECT_EQ (aSeen.NumberOfVertices (1), 3u);
  EXPECT_TRUE (aSeen.Coordinate (1, 2).IsEqual (gp_XYZ (1, 1, 1), 0.));
  EXPECT_THROW (aSeen.Coordinate (0, 2), std::out_of_range);
  EXPECT_THROW (aSeen.NumberOfVertices (2), std::out_of_range);
}

namespace {

// Both overloads append to one string, so it shows the order of the calls as well as which were
// made.
class Recorder : public ModelData_Part::RepresentationVisitor
{
public:
  void operator() (const ModelData_PolyRepresentation&) override { myOrder += "poly "; }
  void operator() (const ModelData_BRepRepresentation&) override { myOrder += "brep "; }
  std::string myOrder;
};

}

TEST (ModelData_PolyRepresentation, PartVisitsPolyThenBRepBySelection)
{
  ModelData_Part aPart;
  ModelData_BRepRepresentation aBRep;
  aBRep.Add (BRepPrimAPI_MakeBox (1., 1., 1.).Shape());
  ModelData_PolyRepresentation aPoly;
  aPoly.Add (ModelData_PolyPointSet ({gp_XYZ (0, 0, 0)}));

  struct Case
  {
    bool WithBRep, WithPoly;
    int Mask;
    const char* Expected;
  };
  // A kind is visited when its mask bit is set and the part has it, so asking for the missing kind
  // gives no call. In the last case the part has neither kind, so nothing is visited.
  const Case aCases[] {
    {true, true, ModelData_Part::BRepMask | ModelData_Part::PolyMask, "poly brep "},
    {true, true, ModelData_Part::BRepMask, "brep "},
    {true, true, ModelData_Part::PolyMask, "poly "},
    {false, true, ModelData_Part::BRepMask, ""},
    {true, false, ModelData_Part::PolyMask, ""},
    {false, false, 65, ""},
  };
  for (const Case& aCase : aCases) {
    ModelData_Part aTarget;
    // The B-Rep is added before the polygons, yet the first case expects "poly brep ": the order
    // comes from Accept, not from the order of adding.
    if (aCase.WithBRep) {
      aTarget.AddRepresentation (aBRep);
    }
    if (aCase.WithPoly) {
      aTarget.AddRepresentation (aPoly);
    }
    Recorder aRecorder;
    aTarget.Accept (aRecorder, aCase.Mask);
    EXPECT_EQ (aRecorder.myOrder, aCase.Expected) << aCase.WithBRep << aCase.WithPoly << aCase.Mask;
  }
  // A part without polygons returns a null representation, so a caller can ask without checking
  // first.
  EXPECT_TRUE (aPart.PolyRepresentation().IsNull());
  aPart.AddRepresentation (aPoly);
  EXPECT_EQ (aPart.PolyRepresentation(), aPoly);
}

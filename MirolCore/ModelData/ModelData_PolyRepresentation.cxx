/*
 * Implements the polygonal shapes of a part and the representation that collects them. The handle
 * classes hold no data here; each call casts the shared object to its content class, so a change
 * made through one handle shows in its copies. The content classes derive from one vertex set
 * content, which lets the base operations work on triangle, polyline and point sets alike. Size
 * and list queries treat a handle without object as empty, while changes and indexed access throw
 * std::logic_error.
 */
#include <ModelData_IndexedTriangleSet.hxx>
#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyPointSet.hxx>
#include <ModelData_PolyRepresentation.hxx>

#include <Base_SharedRecord.hxx>
#include <ModelData_ObjectContent.hxx>

#include <stdexcept>

namespace mirol {

using internal::ModelData_Content;

namespace internal {

//! The content of every vertex set.
class MIROLCORE_EXPORT ModelData_PolyVertexSetImpl : public ModelData_BaseObjectImpl
{
public:
  // Marks the set filled at once, whatever the number of coordinates, so that a polyline set that
  // starts with no vertex is not null either.
  explicit ModelData_PolyVertexSetImpl (std::vector<gp_XYZ> theCoordinates) : Coordinates (std::move (theCoordinates))
  {
    MarkFilled();
  }

  std::vector<gp_XYZ> Coordinates;
  ModelData_Appearance Appearance;
};

// Adds the faces to the shared vertex list; each corner of a triangle is stored as an index, so
// faces can share vertices.
class MIROLCORE_EXPORT ModelData_IndexedTriangleSetImpl : public ModelData_PolyVertexSetImpl
{
public:
  ModelData_IndexedTriangleSetImpl (std::vector<gp_XYZ> theCoordinates,
                                    std::vector<ModelData_IndexedTriangleSet::Triangle> theTriangles)
    : ModelData_PolyVertexSetImpl (std::move (theCoordinates)), Triangles (std::move (theTriangles))
  {
  }
  ModelData_TypeId TypeId() const noexcept override { return ModelData_IndexedTriangleSet::GetTypeId(); }

  std::vector<ModelData_IndexedTriangleSet::Triangle> Triangles;
};

// Keeps the vertices of all polylines in one list, cut into runs by Starts. With polylines of 3
// and 2 points, Coordinates holds 5 vertices and Starts is {0, 3}.
class MIROLCORE_EXPORT ModelData_PolyLineSetImpl : public ModelData_PolyVertexSetImpl
{
public:
  ModelData_PolyLineSetImpl() : ModelData_PolyVertexSetImpl ({}) {}
  ModelData_TypeId TypeId() const noexcept override { return ModelData_PolyLineSet::GetTypeId(); }

  //! Index of the first vertex of each polyline.
  std::vector<std::size_t> Starts;
};

class MIROLCORE_EXPORT ModelData_PolyPointSetImpl : public ModelData_PolyVertexSetImpl
{
public:
  explicit ModelData_PolyPointSetImpl (std::vector<gp_XYZ> theCoordinates)
    : ModelData_PolyVertexSetImpl (std::move (theCoordinates))
  {
  }
  ModelData_TypeId TypeId() const noexcept override { return ModelData_PolyPointSet::GetTypeId(); }
};

// Does not mark itself filled on construction, unlike the vertex sets: a representation stays null
// until Add stores a shape.
class MIROLCORE_EXPORT ModelData_PolyRepresentationImpl : public ModelData_BaseObjectImpl
{
public:
  ModelData_TypeId TypeId() const noexcept override { return ModelData_PolyRepresentation::GetTypeId(); }

  std::vector<ModelData_PolyVertexSet> Shapes;
};

}

MODELDATA_OBJECT_DEFINITION (ModelData_PolyVertexSet, internal::ModelData_PolyVertexSetImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_IndexedTriangleSet, internal::ModelData_IndexedTriangleSetImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_PolyLineSet, internal::ModelData_PolyLineSetImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_PolyPointSet, internal::ModelData_PolyPointSetImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_PolyRepresentation, internal::ModelData_PolyRepresentationImpl)

// Vertex set

std::size_t ModelData_PolyVertexSet::NumberOfVertices() const noexcept
{
  const auto* anImpl = static_cast<const internal::ModelData_PolyVertexSetImpl*> (SharedImpl().get());
  return anImpl ? anImpl->Coordinates.size() : 0;
}

// Reads through at(), so an index past the end throws std::out_of_range. The result refers into
// the set's vector: adding a polyline to the same set can move the vertices and leave the
// reference dangling.
const gp_XYZ& ModelData_PolyVertexSet::Coordinate (std::size_t theVertex) const
{
  return ModelData_Content<internal::ModelData_PolyVertexSetImpl> (*this, "ModelData_PolyVertexSet").Coordinates.at (theVertex);
}

ModelData_Appearance ModelData_PolyVertexSet::Appearance() const
{
  const auto* anImpl = static_cast<const internal::ModelData_PolyVertexSetImpl*> (SharedImpl().get());
  return anImpl ? anImpl->Appearance : ModelData_Appearance();
}

// Writes to the shared content, so every handle to this set sees the new appearance; a handle
// without object throws std::logic_error.
void ModelData_PolyVertexSet::SetAppearance (const ModelData_Appearance& theAppearance)
{
  ModelData_Content<internal::ModelData_PolyVertexSetImpl> (*this, "ModelData_PolyVertexSet").Appearance = theAppearance;
}

// Triangle set

ModelData_IndexedTriangleSet::ModelData_IndexedTriangleSet (std::vector<gp_XYZ> theCoordinates,
                                                            std::vector<Triangle> theTriangles)
  : ModelData_PolyVertexSet (
      internal::Base_MakeShared<internal::ModelData_IndexedTriangleSetImpl> (std::move (theCoordinates), std::move (theTriangles)))
{
}

std::size_t ModelData_IndexedTriangleSet::NumberOfFaces() const noexcept
{
  const auto* anImpl = static_cast<const internal::ModelData_IndexedTriangleSetImpl*> (SharedImpl().get());
  return anImpl ? anImpl->Triangles.size() : 0;
}

// Checks both levels with at(): a face or a corner out of range throws std::out_of_range. The
// result is a position in the set's vertex list, to be passed to Coordinate.
std::int32_t ModelData_IndexedTriangleSet::CoordinateIndex (std::size_t theFace, std::size_t theCorner) const
{
  return ModelData_Content<internal::ModelData_IndexedTriangleSetImpl> (*this, "ModelData_IndexedTriangleSet")
    .Triangles.at (theFace)
    .at (theCorner);
}

// Polyline set

ModelData_PolyLineSet::ModelData_PolyLineSet()
  : ModelData_PolyVertexSet (internal::Base_MakeShared<internal::ModelData_PolyLineSetImpl>())
{
}

void ModelData_PolyLineSet::AddPolyLine (const std::vector<gp_XYZ>& thePoints)
{
  auto& anImpl = ModelData_Content<internal::ModelData_PolyLineSetImpl> (*this, "ModelData_PolyLineSet");
  // The start has to be taken before the points are inserted, while the size of the list is still
  // the index of the new first vertex. An empty thePoints still adds a polyline, of 0 vertices.
  anImpl.Starts.push_back (anImpl.Coordinates.size());
  anImpl.Coordinates.insert (anImpl.Coordinates.end(), thePoints.begin(), thePoints.end());
}

std::size_t ModelData_PolyLineSet::NumberOfPolyLines() const noexcept
{
  const auto* anImpl = static_cast<const internal::ModelData_PolyLineSetImpl*> (SharedImpl().get());
  return anImpl ? anImpl->Starts.size() : 0;
}

// Derives the count from neighbouring starts, as no lengths are stored.
std::size_t ModelData_PolyLineSet::NumberOfVertices (std::size_t theLine) const
{
  const auto& anImpl = ModelData_Content<internal::ModelData_PolyLineSetImpl> (*this, "ModelData_PolyLineSet");
  const std::size_t aStart = anImpl.Starts.at (theLine);
  const std::size_t anEnd = theLine + 1 < anImpl.Starts.size() ? anImpl.Starts[theLine + 1] : anImpl.Coordinates.size();
  return anEnd - aStart;
}

const gp_XYZ& ModelData_PolyLineSet::Coordinate (std::size_t theLine, std::size_t theVertex) const
{
  if (theVertex >= NumberOfVertices (theLine)) {
    throw std::out_of_range ("ModelData_PolyLineSet::Coordinate: vertex outside the polyline");
  }
  const auto& anImpl = ModelData_Content<internal::ModelData_PolyLineSetImpl> (*this, "ModelData_PolyLineSet");
  return anImpl.Coordinates[anImpl.Starts[theLine] + theVertex];
}

// Point set

ModelData_PolyPointSet::ModelData_PolyPointSet (std::vector<gp_XYZ> theCoordinates)
  : ModelData_PolyVertexSet (internal::Base_MakeShared<internal::ModelData_PolyPointSetImpl> (std::move (theCoordinates)))
{
}

// Representation

ModelData_PolyRepresentation::ModelData_PolyRepresentation()
  : ModelData_BaseObject (internal::Base_MakeShared<internal::ModelData_PolyRepresentationImpl>())
{
}

ModelData_PolyShapeList ModelData_PolyRepresentation::Get() const
{
  const auto* anImpl = static_cast<const internal::ModelData_PolyRepresentationImpl*> (SharedImpl().get());
  return anImpl ? ModelData_PolyShapeList (anImpl->Shapes) : ModelData_PolyShapeList();
}

// The object is looked up before theShape is examined, so a representation without object throws
// even when theShape is empty. Adding the same set twice lists it twice.
void ModelData_PolyRepresentation::Add (const ModelData_PolyVertexSet& theShape)
{
  auto& anImpl = ModelData_Content<internal::ModelData_PolyRepresentationImpl> (*this, "ModelData_PolyRepresentation");
  if (!theShape.SharedImpl()) {
    return;
  }
  anImpl.Shapes.push_back (theShape);
  // Ends the null state of the representation; an ignored shape returns earlier and leaves it
  // null.
  anImpl.MarkFilled();
}

}

#ifndef ModelData_PolyRepresentation_HeaderFile
#define ModelData_PolyRepresentation_HeaderFile

#include <ModelData_BaseObject.hxx>
#include <ModelData_PolyShapeList.hxx>

namespace mirol {

//! The polygonal geometry of a part: triangle, polyline and point sets. Copies share one
//! representation; a new one is null until a set is added.
class MIROLCORE_EXPORT ModelData_PolyRepresentation : public ModelData_BaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_PolyRepresentation, ModelData_BaseObject)

  //! A new, empty (null) representation.
  ModelData_PolyRepresentation();

  //! The sets, in the order added.
  ModelData_PolyShapeList Get() const;

  //! Appends theShape (shared); a handle without set is ignored.
  void Add (const ModelData_PolyVertexSet& theShape);
};

}

#endif

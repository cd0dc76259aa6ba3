#ifndef ModelData_BIMBaseObject_HeaderFile
#define ModelData_BIMBaseObject_HeaderFile

#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BaseObject.hxx>

namespace mirol {

class ModelData_BIMVisitor;

//! Base of the objects of a BIM model: elements and hosts.
class MIROLCORE_EXPORT ModelData_BIMBaseObject : public ModelData_BaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMBaseObject, ModelData_BaseObject)

  //! A handle without object.
  ModelData_BIMBaseObject() = default;

  //! The object's property tables (shared with the object: adding to it adds to the object).
  //! A handle without object gives a new, detached library.
  ModelData_BIMPropertyLibrary Properties() const;

  //! Visits this object and what it holds, depth-first, children in the order added:
  //! containers get VisitEnter / VisitLeave, geometry elements Visit.
  void Accept (ModelData_BIMVisitor& theVisitor) const;
};

}

#endif

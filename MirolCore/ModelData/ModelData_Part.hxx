#ifndef ModelData_Part_HeaderFile
#define ModelData_Part_HeaderFile

#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_SceneGraphElement.hxx>

namespace mirol {

//! A leaf of a product-structure model.
class MIROLCORE_EXPORT ModelData_Part : public ModelData_SceneGraphElement
{
  MODELDATA_OBJECT_CLASS (ModelData_Part, ModelData_SceneGraphElement)

  //! A new part named theName.
  explicit ModelData_Part (const Base_UTF16String& theName = Base_UTF16String());

  //! The part's B-rep representation; a null handle (no representation) when none was added.
  ModelData_BRepRepresentation BRepRepresentation() const;

  //! Gives the part theRepresentation (shared, not copied), replacing the one it had.
  void AddRepresentation (const ModelData_BRepRepresentation& theRepresentation);
};

}

#endif

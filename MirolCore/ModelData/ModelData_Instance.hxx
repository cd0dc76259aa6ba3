#ifndef ModelData_Instance_HeaderFile
#define ModelData_Instance_HeaderFile

#include <ModelData_SceneGraphElement.hxx>
#include <ModelData_Transformation.hxx>

#include <gp_Trsf.hxx>

namespace mirol {

//! A placed use of a part or an assembly inside an assembly.
class MIROLCORE_EXPORT ModelData_Instance : public ModelData_SceneGraphElement
{
  MODELDATA_OBJECT_CLASS (ModelData_Instance, ModelData_SceneGraphElement)

  //! A handle without object.
  ModelData_Instance() = default;
  //! A new instance of theReference named theName, without transformation. The name is
  //! not optional: a handle alone is the downcast constructor.
  ModelData_Instance (const ModelData_SceneGraphElement& theReference, const Base_UTF16String& theName);

  //! The element placed.
  ModelData_SceneGraphElement Reference() const;

  //! True once a transformation was set.
  bool HasTransformation() const noexcept;
  //! The transformation: the identity when none was set.
  ModelData_Transformation Transformation() const;
  void SetTransformation (const ModelData_Transformation& theTransformation);
  void SetTransformation (const gp_Trsf& theTrsf) { SetTransformation (ModelData_Transformation (theTrsf)); }
};

}

#endif

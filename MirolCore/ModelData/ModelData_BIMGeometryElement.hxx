#ifndef ModelData_BIMGeometryElement_HeaderFile
#define ModelData_BIMGeometryElement_HeaderFile

#include <ModelData_BIMElement.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Transformation.hxx>

#include <cstdint>

namespace mirol {

//! Base of the BIM elements that have a body: a geometry model placed by a
//! transformation, and a material. The shared prototype (type object) of an element is
//! reached through its implementation (ModelData_BIMGeometryElementImpl).
class MIROLCORE_EXPORT ModelData_BIMGeometryElement : public ModelData_BIMElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMGeometryElement, ModelData_BIMElement)

  //! A handle without object.
  ModelData_BIMGeometryElement() = default;

  //! The geometry model: an empty model until one is set (the same model on every call).
  ModelData_Model Geometry() const;
  void SetGeometry (const ModelData_Model& theModel);

  //! The placement: the identity until one is set.
  ModelData_Transformation Transformation() const;
  void SetTransformation (const ModelData_Transformation& theTransformation);

  //! The material: a null material until one is set.
  ModelData_BIMMaterial Material() const;
  void SetMaterial (const ModelData_BIMMaterial& theMaterial);

protected:
  //! The classification value of theSlot (0 sub-type, 1 the second classification of doors
  //! and windows) of the subclasses; 0 when not set.
  std::int32_t ClassValue (int theSlot) const noexcept;
  void SetClassValue (int theSlot, std::int32_t theValue);
};

}

#endif

#ifndef ModelData_BIMGeometryElementImpl_HeaderFile
#define ModelData_BIMGeometryElementImpl_HeaderFile

#include <ModelData_BIMBaseObjectImpl.hxx>
#include <ModelData_BIMGeometryElement.hxx>

#include <cstdint>
#include <optional>

namespace mirol {
namespace internal {

//! The content of a geometry element: geometry model, transformation, material, the
//! shared prototype and the classification values of the subclasses.
class MIROLCORE_EXPORT ModelData_BIMGeometryElementImpl : public ModelData_BIMElementImpl
{
public:
  ModelData_BIMGeometryElementImpl();
  ~ModelData_BIMGeometryElementImpl() override;

  //! The geometry model, an empty one made on first use.
  const ModelData_Model& Geometry() const;
  void SetGeometry (const ModelData_Model& theModel);

  const ModelData_Transformation& Transformation() const noexcept { return myTransformation; }
  void SetTransformation (const ModelData_Transformation& theTransformation);

  const ModelData_BIMMaterial& Material() const noexcept { return myMaterial; }
  void SetMaterial (const ModelData_BIMMaterial& theMaterial);

  //! The type object's element that this element shares (a null element when none).
  const ModelData_BIMGeometryElement& Prototype() const noexcept { return myPrototype; }
  void SetPrototype (const ModelData_BIMGeometryElement& thePrototype);

  std::int32_t ClassValue (int theSlot) const noexcept { return theSlot == 0 ? mySubType : mySecondType; }
  void SetClassValue (int theSlot, std::int32_t theValue);

private:
  mutable std::optional<ModelData_Model> myGeometry;
  ModelData_Transformation myTransformation;
  ModelData_BIMMaterial myMaterial;
  ModelData_BIMGeometryElement myPrototype;
  std::int32_t mySubType;
  std::int32_t mySecondType;
};

//! The content of the geometry-element class T: visited as a T.
template <class T>
class ModelData_BIMTypedGeometryElementImpl : public ModelData_BIMGeometryElementImpl
{
public:
  ModelData_TypeId TypeId() const noexcept override { return T::GetTypeId(); }
  void Accept (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const override;
};

}
}

#endif

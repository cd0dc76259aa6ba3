#ifndef ModelData_SceneGraphElementImpl_HeaderFile
#define ModelData_SceneGraphElementImpl_HeaderFile

#include <Base_String.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_PolyRepresentation.hxx>
#include <ModelData_SceneGraphElement.hxx>
#include <ModelData_Transformation.hxx>

#include <optional>
#include <vector>

namespace mirol {
namespace internal {

//! The content of every scene-graph element: name, appearance, properties.
class MIROLCORE_EXPORT ModelData_SceneGraphElementImpl : public ModelData_BaseObjectImpl
{
public:
  ModelData_SceneGraphElementImpl();
  ~ModelData_SceneGraphElementImpl() override;

  bool IsEmptyObject() const noexcept override { return false; }

  ModelData_Appearance Appearance;
  ModelData_PropertyTable Properties {ModelData_BaseObject()};
  //! True once Properties is a table of the element's own (not shared with anyone).
  bool OwnsProperties = false;
  std::vector<ModelData_Layer> Layers;
};

//! The content of a part.
class MIROLCORE_EXPORT ModelData_PartImpl : public ModelData_SceneGraphElementImpl
{
public:
  ModelData_TypeId TypeId() const noexcept override;

  //! The B-rep representation; a handle without representation until one is added.
  ModelData_BRepRepresentation BRep {ModelData_BaseObject()};
  //! The polygonal representation; a handle without representation until one is added.
  ModelData_PolyRepresentation Poly {ModelData_BaseObject()};
};

//! The content of an assembly: its instances in the order added.
class MIROLCORE_EXPORT ModelData_AssemblyImpl : public ModelData_SceneGraphElementImpl
{
public:
  ~ModelData_AssemblyImpl() override;
  ModelData_TypeId TypeId() const noexcept override;

  Base_Vector<ModelData_Instance> Instances;
};

//! The content of an instance: the element it places and its transformation.
class MIROLCORE_EXPORT ModelData_InstanceImpl : public ModelData_SceneGraphElementImpl
{
public:
  explicit ModelData_InstanceImpl (const ModelData_SceneGraphElement& theReference) : Reference (theReference) {}
  ~ModelData_InstanceImpl() override;
  ModelData_TypeId TypeId() const noexcept override;

  ModelData_SceneGraphElement Reference;
  std::optional<ModelData_Transformation> Transformation;
};

}
}

#endif

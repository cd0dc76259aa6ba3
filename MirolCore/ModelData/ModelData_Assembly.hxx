#ifndef ModelData_Assembly_HeaderFile
#define ModelData_Assembly_HeaderFile

#include <ModelData_ContentIterator.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_SceneGraphElement.hxx>
#include <ModelData_Transformation.hxx>

#include <cstddef>
#include <memory>

namespace mirol {

namespace internal {
class ModelData_AssemblyImpl;
}

//! A node of a product-structure model: instances of parts and assemblies, in order.
class MIROLCORE_EXPORT ModelData_Assembly : public ModelData_SceneGraphElement
{
  MODELDATA_OBJECT_CLASS (ModelData_Assembly, ModelData_SceneGraphElement)

  //! A new, empty assembly named theName.
  explicit ModelData_Assembly (const Base_UTF16String& theName = Base_UTF16String());

  //! Appends a new instance of theElement placed by theTransformation; answers it.
  ModelData_Instance AddInstance (const ModelData_SceneGraphElement& theElement,
                                  const ModelData_Transformation& theTransformation,
                                  const Base_UTF16String& theName);
  //! Appends a new instance of theElement without transformation; answers it.
  ModelData_Instance AddInstance (const ModelData_SceneGraphElement& theElement,
                                  const Base_UTF16String& theName = Base_UTF16String());
  //! Appends theInstance itself (shared, not copied).
  void AddInstance (const ModelData_Instance& theInstance);

  std::size_t NumberOfInstances() const noexcept;

  //! The instances of an assembly, in order.
  class MIROLCORE_EXPORT InstanceIterator : public internal::ModelData_ContentIterator<internal::ModelData_AssemblyImpl>
  {
  public:
    explicit InstanceIterator (const ModelData_Assembly& theAssembly);
    bool HasNext() const noexcept;
    ModelData_Instance Next();
  };
};

}

#endif

#ifndef ModelData_BIMCompositeElement_HeaderFile
#define ModelData_BIMCompositeElement_HeaderFile

#include <ModelData_BIMElement.hxx>
#include <ModelData_ContentIterator.hxx>

#include <cstddef>

namespace mirol {

namespace internal {
class ModelData_BIMCompositeElementImpl;
}

//! An element made of other elements (a space, an assembly, a project).
class MIROLCORE_EXPORT ModelData_BIMCompositeElement : public ModelData_BIMElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMCompositeElement, ModelData_BIMElement)

  //! A new composite, null until something is set or added.
  ModelData_BIMCompositeElement();

  //! Appends theElement.
  void Add (const ModelData_BIMElement& theElement);

  //! The elements of a composite, in the order added.
  class MIROLCORE_EXPORT ElementIterator : public internal::ModelData_ContentIterator<internal::ModelData_BIMCompositeElementImpl>
  {
  public:
    explicit ElementIterator (const ModelData_BIMCompositeElement& theComposite);
    bool HasNext() const noexcept;
    ModelData_BIMElement Next();
  };
};

}

#endif

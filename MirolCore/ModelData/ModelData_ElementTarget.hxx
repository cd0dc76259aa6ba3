#ifndef ModelData_ElementTarget_HeaderFile
#define ModelData_ElementTarget_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_SceneGraphElement.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>

namespace mirol {

//! What a product-structure builder answers for an element it created: the handle a
//! caller passes back to the builder to enter, place or fill that element.
class MIROLCORE_EXPORT ModelData_ElementTarget : public Standard_Transient
{
public:
  ~ModelData_ElementTarget() override;

  DEFINE_STANDARD_RTTI_INLINE (ModelData_ElementTarget, Standard_Transient)
};

//! The target of one scene-graph element. When the builder placed an assembly or a part
//! in the tree through an instance of its own, Holder() is that instance; when the
//! element became the reference of an instance already in the tree, Holder() is that
//! instance too; for a model root and for an instance it is a handle without object.
class MIROLCORE_EXPORT ModelData_SingleElementTarget : public ModelData_ElementTarget
{
public:
  explicit ModelData_SingleElementTarget (const ModelData_SceneGraphElement& theElement,
                                          const ModelData_Instance& theHolder = ModelData_Instance())
    : myElement (theElement), myHolder (theHolder)
  {
  }
  ~ModelData_SingleElementTarget() override;

  const ModelData_SceneGraphElement& Element() const noexcept { return myElement; }
  const ModelData_Instance& Holder() const noexcept { return myHolder; }

  DEFINE_STANDARD_RTTI_INLINE (ModelData_SingleElementTarget, ModelData_ElementTarget)

private:
  ModelData_SceneGraphElement myElement;
  ModelData_Instance myHolder;
};

//! Targets may also be held by boost::intrusive_ptr, sharing the Open CASCADE count.
inline void intrusive_ptr_add_ref (const ModelData_ElementTarget* theTarget) noexcept
{
  theTarget->IncrementRefCounter();
}

inline void intrusive_ptr_release (const ModelData_ElementTarget* theTarget) noexcept
{
  if (theTarget->DecrementRefCounter() == 0) {
    theTarget->Delete();
  }
}

}

#endif

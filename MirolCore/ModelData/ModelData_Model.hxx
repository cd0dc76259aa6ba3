#ifndef ModelData_Model_HeaderFile
#define ModelData_Model_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <Base_UTF16String.hxx>
#include <ModelData_ContentIterator.hxx>
#include <ModelData_SceneGraphElement.hxx>

#include <cstddef>
#include <memory>

namespace mirol {

class ModelData_Assembly;
class ModelData_Instance;
class ModelData_Part;

namespace internal {
class ModelData_ModelImpl;
}

//! A product-structure model: a handle; copies share the content. Its roots are parts
//! and assemblies, in the order added.
class MIROLCORE_EXPORT ModelData_Model : public Base_PublicObject
{
public:
  //! Receives the elements of a walk (Accept).
  class MIROLCORE_EXPORT ElementVisitor
  {
  public:
    virtual ~ElementVisitor();
    virtual void Visit (const ModelData_Part& thePart) = 0;
    //! True to walk the element the instance places.
    virtual bool VisitEnter (const ModelData_Instance& theInstance) = 0;
    //! True to walk the instances of the assembly.
    virtual bool VisitEnter (const ModelData_Assembly& theAssembly) = 0;
    virtual void VisitLeave (const ModelData_Instance& theInstance) = 0;
    virtual void VisitLeave (const ModelData_Assembly& theAssembly) = 0;
  };

  //! An element visitor that does nothing and enters everything.
  class MIROLCORE_EXPORT VoidElementVisitor : public ElementVisitor
  {
  public:
    ~VoidElementVisitor() override;
    void Visit (const ModelData_Part&) override {}
    bool VisitEnter (const ModelData_Instance&) override { return true; }
    bool VisitEnter (const ModelData_Assembly&) override { return true; }
    void VisitLeave (const ModelData_Instance&) override {}
    void VisitLeave (const ModelData_Assembly&) override {}
  };

  //! The roots of a model, in order.
  class MIROLCORE_EXPORT ElementIterator : public internal::ModelData_ContentIterator<internal::ModelData_ModelImpl>
  {
  public:
    explicit ElementIterator (const ModelData_Model& theModel);
    bool HasNext() const noexcept;
    ModelData_SceneGraphElement Next();
  };

  explicit ModelData_Model (const Base_UTF16String& theName = Base_UTF16String());

  const Base_UTF16String& Name() const noexcept;
  void SetName (const Base_UTF16String& theName);

  //! Appends theElement (shared, not copied) to the roots; a handle without object is
  //! not added.
  void AddRoot (const ModelData_SceneGraphElement& theElement);
  std::size_t NumberOfRoots() const noexcept;
  bool IsEmpty() const noexcept { return NumberOfRoots() == 0; }

  //! Walks the model depth-first: the roots in order; a part gets Visit; an assembly
  //! gets VisitEnter, and when that is true each instance gets VisitEnter, then (when
  //! true) the element it places, then VisitLeave; then the assembly gets VisitLeave.
  //! An element shared by several paths is walked once per path; an element met again
  //! inside itself (a cycle) is not walked there.
  void Accept (ElementVisitor& theVisitor) const;

  void Swap (ModelData_Model& theOther) noexcept { SwapImpl (theOther); }

  internal::ModelData_ModelImpl& Impl() const noexcept;
};

}

#endif

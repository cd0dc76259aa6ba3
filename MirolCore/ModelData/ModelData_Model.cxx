#include <ModelData_Model.hxx>
#include <ModelData_ModelImpl.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Part.hxx>

#include <Base_SharedRecord.hxx>

#include <algorithm>

namespace mirol {

namespace internal {
ModelData_ModelImpl::ModelData_ModelImpl (const Base_UTF16String& theName) : myName (theName) {}
ModelData_ModelImpl::~ModelData_ModelImpl() = default;
}

ModelData_Model::ElementVisitor::~ElementVisitor() = default;
ModelData_Model::VoidElementVisitor::~VoidElementVisitor() = default;

ModelData_Model::ModelData_Model (const Base_UTF16String& theName)
  : Base_PublicObject (internal::Base_MakeShared<internal::ModelData_ModelImpl> (theName))
{
}

internal::ModelData_ModelImpl& ModelData_Model::Impl() const noexcept
{
  return *static_cast<internal::ModelData_ModelImpl*> (SharedImpl().get());
}

const Base_UTF16String& ModelData_Model::Name() const noexcept
{
  return Impl().Name();
}

void ModelData_Model::SetName (const Base_UTF16String& theName)
{
  Impl().SetName (theName);
}

void ModelData_Model::AddRoot (const ModelData_SceneGraphElement& theElement)
{
  if (theElement.SharedImpl()) {
    Impl().AddRoot (theElement);
  }
}

std::size_t ModelData_Model::NumberOfRoots() const noexcept
{
  return Impl().Roots().size();
}

ModelData_Model::ElementIterator::ElementIterator (const ModelData_Model& theModel)
  : myModel (theModel.SharedImpl()), myIndex (0)
{
}

bool ModelData_Model::ElementIterator::HasNext() const noexcept
{
  return myIndex < static_cast<const internal::ModelData_ModelImpl&> (*myModel).Roots().size();
}

ModelData_SceneGraphElement ModelData_Model::ElementIterator::Next()
{
  const auto& aRoots = static_cast<const internal::ModelData_ModelImpl&> (*myModel).Roots();
  return myIndex < aRoots.size() ? aRoots[myIndex++] : ModelData_SceneGraphElement();
}

namespace {

//! The depth-first walk of Accept; thePath holds the elements being walked.
class ElementWalker
{
public:
  explicit ElementWalker (ModelData_Model::ElementVisitor& theVisitor) : myVisitor (theVisitor) {}

  void Walk (const ModelData_SceneGraphElement& theElement)
  {
    const void* anId = theElement.SharedImpl().get();
    if (!anId || std::find (myPath.begin(), myPath.end(), anId) != myPath.end()) {
      return;
    }
    myPath.push_back (anId);
    if (ModelData_Part::CompareType (theElement)) {
      myVisitor.Visit (ModelData_Part (theElement));
    } else if (ModelData_Assembly::CompareType (theElement)) {
      const ModelData_Assembly anAssembly (theElement);
      if (myVisitor.VisitEnter (anAssembly)) {
        ModelData_Assembly::InstanceIterator anIter (anAssembly);
        while (anIter.HasNext()) {
          Walk (anIter.Next());
        }
      }
      myVisitor.VisitLeave (anAssembly);
    } else if (ModelData_Instance::CompareType (theElement)) {
      const ModelData_Instance anInstance (theElement);
      if (myVisitor.VisitEnter (anInstance)) {
        Walk (anInstance.Reference());
      }
      myVisitor.VisitLeave (anInstance);
    }
    myPath.pop_back();
  }

private:
  ModelData_Model::ElementVisitor& myVisitor;
  internal::Base_Vector<const void*> myPath;
};

}

void ModelData_Model::Accept (ElementVisitor& theVisitor) const
{
  ElementWalker aWalker (theVisitor);
  ModelData_Model::ElementIterator anIter (*this);
  while (anIter.HasNext()) {
    aWalker.Walk (anIter.Next());
  }
}

}

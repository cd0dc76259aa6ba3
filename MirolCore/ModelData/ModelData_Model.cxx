#include <ModelData_Model.hxx>
#include <ModelData_ModelImpl.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Part.hxx>

#include <Base_SharedRecord.hxx>

#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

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
  : ModelData_ContentIterator (theModel.SharedImpl())
{
}

bool ModelData_Model::ElementIterator::HasNext() const noexcept
{
  return myIndex < Content()->Roots().size();
}

ModelData_SceneGraphElement ModelData_Model::ElementIterator::Next()
{
  const auto& aRoots = Content()->Roots();
  return myIndex < aRoots.size() ? aRoots[myIndex++] : ModelData_SceneGraphElement();
}

namespace {

//! The depth-first walk of Accept, on an explicit stack (the nesting of a model read
//! from a file is not bounded): each open assembly or instance has a frame; the path
//! holds the elements being walked.
class ElementWalker
{
public:
  explicit ElementWalker (ModelData_Model::ElementVisitor& theVisitor) : myVisitor (theVisitor) {}

  void Walk (const ModelData_SceneGraphElement& theRoot)
  {
    Open (theRoot);
    while (!myFrames.empty()) {
      Frame& aFrame = myFrames.back();
      if (aFrame.Done) {
        Close();
      } else if (aFrame.Instances) {
        if (aFrame.Instances->HasNext()) {
          Open (aFrame.Instances->Next());
        } else {
          aFrame.Done = true;
        }
      } else {
        aFrame.Done = true;
        Open (ModelData_Instance (aFrame.Element).Reference());
      }
    }
  }

private:
  struct Frame
  {
    ModelData_SceneGraphElement Element;
    bool IsAssembly;
    //! The instances still to walk, for an entered assembly.
    std::optional<ModelData_Assembly::InstanceIterator> Instances;
    //! Nothing more to walk inside: the next step closes the frame.
    bool Done;
  };

  //! Starts the walk of theElement: a part is visited at once, an assembly or an
  //! instance gets VisitEnter and a frame; an element on the path is passed over.
  void Open (const ModelData_SceneGraphElement& theElement)
  {
    const void* anId = theElement.SharedImpl().get();
    if (!anId || myPath.count (anId) != 0) {
      return;
    }
    if (ModelData_Part::CompareType (theElement)) {
      myPath.insert (anId);
      myVisitor.Visit (ModelData_Part (theElement));
      myPath.erase (anId);
      return;
    }
    const bool isAssembly = ModelData_Assembly::CompareType (theElement);
    if (!isAssembly && !ModelData_Instance::CompareType (theElement)) {
      return;
    }
    myPath.insert (anId);
    myFrames.push_back (Frame {theElement, isAssembly, std::nullopt, false});
    if (isAssembly) {
      const ModelData_Assembly anAssembly (theElement);
      if (myVisitor.VisitEnter (anAssembly)) {
        myFrames.back().Instances.emplace (anAssembly);
      } else {
        myFrames.back().Done = true;
      }
    } else if (!myVisitor.VisitEnter (ModelData_Instance (theElement))) {
      myFrames.back().Done = true;
    }
  }

  //! Ends the walk of the innermost open element with its VisitLeave.
  void Close()
  {
    const Frame aFrame = std::move (myFrames.back());
    myFrames.pop_back();
    myPath.erase (aFrame.Element.SharedImpl().get());
    if (aFrame.IsAssembly) {
      myVisitor.VisitLeave (ModelData_Assembly (aFrame.Element));
    } else {
      myVisitor.VisitLeave (ModelData_Instance (aFrame.Element));
    }
  }

  ModelData_Model::ElementVisitor& myVisitor;
  std::vector<Frame> myFrames;
  std::unordered_set<const void*> myPath;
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

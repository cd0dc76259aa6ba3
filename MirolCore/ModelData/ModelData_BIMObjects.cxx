// The BIM object classes: base objects, elements, geometry elements, composites.

#include <ModelData_BIMBaseObjectImpl.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMVisitor.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

#include <Base_SharedRecord.hxx>

#include <stdexcept>

#include <unordered_set>
#include <utility>
#include <vector>

namespace mirol {

namespace {

//! Sets theField of theObject to theValue: the object is no longer null.
template <typename Field, typename Value>
void Fill (internal::ModelData_BaseObjectImpl& theObject, Field& theField, const Value& theValue)
{
  theField = theValue;
  theObject.MarkFilled();
}

}

namespace internal {

// Content starts as not filled, which is what makes a new object null. Code that changes a field
// without Fill has to call MarkFilled itself.
ModelData_BaseObjectImpl::ModelData_BaseObjectImpl() : myIsFilled (false) {}
ModelData_BaseObjectImpl::~ModelData_BaseObjectImpl() = default;

ModelData_BIMBaseObjectImpl::ModelData_BIMBaseObjectImpl() = default;
// The answer for objects that hold no children: a handle without object, whatever the index.
ModelData_BIMBaseObject ModelData_BIMBaseObjectImpl::Child (std::size_t) const
{
  return ModelData_BIMBaseObject();
}

// Releases a tree without recursion. An object that only this loop still owns hands its children
// to the list first, so its destructor finds an empty container. Example: A holds B and B holds C.
// Destroying A lists B; B is popped with a count of 1, lists C and dies empty; then C follows. An
// object with another owner keeps its children.
void ModelData_BIMBaseObjectImpl::ReleaseNested (std::vector<ModelData_BIMBaseObject>& theObjects) noexcept
{
  while (!theObjects.empty()) {
    const ModelData_BIMBaseObject anObject = std::move (theObjects.back());
    // The entry is removed before use_count is read, so the list does not count as an owner, and
    // before TakeChildren appends, as pop_back would then remove a child instead. A handle without
    // object has count 0 and is skipped.
    theObjects.pop_back();
    if (anObject.SharedImpl().use_count() == 1) {
      static_cast<ModelData_BIMBaseObjectImpl*> (anObject.SharedImpl().get())->TakeChildren (theObjects);
    }
  }
}
ModelData_BIMBaseObjectImpl::~ModelData_BIMBaseObjectImpl() = default;

const ModelData_BIMPropertyLibrary& ModelData_BIMBaseObjectImpl::Properties() const
{
  // Made on the first request and then kept, so later calls answer the same library. Callers such
  // as the converter rely on this when they add a table to the library they were given.
  if (!myProperties) {
    myProperties.emplace();
  }
  return *myProperties;
}

ModelData_BIMElementImpl::ModelData_BIMElementImpl() = default;
ModelData_BIMElementImpl::~ModelData_BIMElementImpl() = default;

ModelData_BIMGeometryElementImpl::ModelData_BIMGeometryElementImpl() : mySubType (0), mySecondType (0) {}
ModelData_BIMGeometryElementImpl::~ModelData_BIMGeometryElementImpl() = default;

const ModelData_Model& ModelData_BIMGeometryElementImpl::Geometry() const
{
  // Reading may create the empty model but does not mark the element as filled, so a null element
  // stays null.
  if (!myGeometry) {
    myGeometry.emplace();
  }
  return *myGeometry;
}

void ModelData_BIMGeometryElementImpl::SetGeometry (const ModelData_Model& theModel)
{
  Fill (*this, myGeometry, theModel);
}

void ModelData_BIMGeometryElementImpl::SetTransformation (const ModelData_Transformation& theTransformation)
{
  Fill (*this, myTransformation, theTransformation);
}

void ModelData_BIMGeometryElementImpl::SetMaterial (const ModelData_BIMMaterial& theMaterial)
{
  Fill (*this, myMaterial, theMaterial);
}

void ModelData_BIMGeometryElementImpl::SetPrototype (const ModelData_BIMGeometryElement& thePrototype)
{
  Fill (*this, myPrototype, thePrototype);
}

// Slot 0 is the sub-type and any other number means the second classification. Example: SetSubType
// (Bed) on furniture arrives as slot 0 with value 1. Setting 0 also marks the element as filled.
void ModelData_BIMGeometryElementImpl::SetClassValue (int theSlot, std::int32_t theValue)
{
  (theSlot == 0 ? mySubType : mySecondType) = theValue;
  MarkFilled();
}

// The conversion to T selects the visitor's Visit overload for the concrete class. As the body
// stands in this source file, a new element class needs an explicit instantiation here, like those
// further down.
template <class T>
void ModelData_BIMTypedGeometryElementImpl<T>::Accept (ModelData_BIMVisitor& theVisitor,
                                                      const ModelData_BIMBaseObject& theSelf) const
{
  theVisitor.Visit (T (theSelf));
}

//! The content of a custom geometry element: its type text besides.
class MIROLCORE_EXPORT ModelData_BIMCustomGeometryElementImpl
  : public ModelData_BIMTypedGeometryElementImpl<ModelData_BIMCustomGeometryElement>
{
public:
  Base_UTF16String Type;
};

//! The content of a composite: its elements.
class MIROLCORE_EXPORT ModelData_BIMCompositeElementImpl : public ModelData_BIMElementImpl
{
public:
  ModelData_TypeId TypeId() const noexcept override { return ModelData_BIMCompositeElement::GetTypeId(); }

  // Containers are walked with Enter, Child and Leave; the walk calls Accept only on objects that
  // answer false here.
  bool IsContainer() const noexcept override { return true; }
  bool Enter (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const override
  {
    return theVisitor.VisitEnter (ModelData_BIMCompositeElement (theSelf));
  }
  void Leave (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const override
  {
    theVisitor.VisitLeave (ModelData_BIMCompositeElement (theSelf));
  }
  std::size_t NumberOfChildren() const noexcept override { return Elements.size(); }
  ModelData_BIMBaseObject Child (std::size_t theIndex) const override { return Elements[theIndex]; }
  void TakeChildren (std::vector<ModelData_BIMBaseObject>& theTarget) override
  {
    theTarget.insert (theTarget.end(), Elements.begin(), Elements.end());
    Elements.clear();
  }

  // Flattens the release of nested composites as the hosts do. It has to happen in this
  // destructor: in the base class's one Elements is already destroyed and virtual calls no longer
  // reach this class.
  ~ModelData_BIMCompositeElementImpl() override
  {
    if (!Elements.empty()) {
      std::vector<ModelData_BIMBaseObject> aPending;
      TakeChildren (aPending);
      ReleaseNested (aPending);
    }
  }

  Base_Vector<ModelData_BIMElement> Elements;
};

}

ModelData_BIMVisitor::~ModelData_BIMVisitor() = default;

// ModelData_BaseObject

const Base_UTF16String& ModelData_BaseObject::Name() const noexcept
{
  // Static because a reference to it is returned.
  static const Base_UTF16String THE_EMPTY;
  return BaseImpl() ? BaseImpl()->Name() : THE_EMPTY;
}

void ModelData_BaseObject::SetName (const Base_UTF16String& theName)
{
  if (!BaseImpl()) {
    throw std::logic_error ("ModelData_BaseObject::SetName: no object");
  }
  BaseImpl()->SetName (theName);
}

ModelData_TypeId ModelData_BaseObject::TypeId() const noexcept
{
  return BaseImpl() ? BaseImpl()->TypeId() : 0;
}

ModelData_TypeId ModelData_BaseObject::GetTypeId() noexcept
{
  // The address of the static serves as the id: distinct within the process and never null, so it
  // cannot be mistaken for the 0 that TypeId answers without object. It may differ from run to run
  // and must not be stored.
  static const char THE_ID = 0;
  return reinterpret_cast<ModelData_TypeId> (&THE_ID);
}

// ModelData_BIMBaseObject

MODELDATA_OBJECT_DEFINITION (ModelData_BIMBaseObject, internal::ModelData_BIMBaseObjectImpl)

ModelData_BIMPropertyLibrary ModelData_BIMBaseObject::Properties() const
{
  const auto* anImpl = static_cast<const internal::ModelData_BIMBaseObjectImpl*> (SharedImpl().get());
  // Without content the library answered belongs to no object, so tables added to it are not
  // attached to anything.
  return anImpl ? anImpl->Properties() : ModelData_BIMPropertyLibrary();
}

// Walks depth-first: a leaf gets one Visit, a container VisitEnter, its children, then VisitLeave.
// Example: a site S holding a wall W and a composite C with a door D gives enter S, visit W, enter
// C, visit D, leave C, leave S.
void ModelData_BIMBaseObject::Accept (ModelData_BIMVisitor& theVisitor) const
{
  using internal::ModelData_BIMBaseObjectImpl;
  // The objects being walked on this thread (walks begun inside a visit included): an
  // object met again inside itself (a composite or host that holds itself, directly or
  // through its children) is not walked there again. The walk keeps its open
  // containers on a stack of its own: the nesting of a model read from a file is not
  // bounded.
  thread_local std::unordered_set<const void*> THE_PATH;
  // One open container. Self keeps the object alive even if the visitor drops it from its parent,
  // Next is the index of the child to open next, and Entered is the visitor's answer to
  // VisitEnter.
  struct Frame
  {
    ModelData_BIMBaseObject Self;
    const ModelData_BIMBaseObjectImpl* Impl;
    std::size_t Next;
    bool Entered;
  };
  struct Walk
  {
    std::vector<Frame> Frames;
    // Only this walk's own frames are erased, so the entries of an outer walk on the same thread
    // stay. After a normal end the list is empty and nothing is left to do.
    ~Walk()
    {
      for (const Frame& aFrame : Frames) { // left open by an exception of the visitor
        THE_PATH.erase (aFrame.Impl);
      }
    }
  } aWalk;
  const auto anOpen = [&theVisitor, &aWalk] (const ModelData_BIMBaseObject& theObject) {
    const auto* anImpl = static_cast<const ModelData_BIMBaseObjectImpl*> (theObject.SharedImpl().get());
    // A failed insert means that the object is already open further up. A composite C holding
    // itself gives enter C, leave C. An object held twice side by side is visited twice, since its
    // entry is erased after the first visit.
    if (!anImpl || !THE_PATH.insert (anImpl).second) {
      return;
    }
    if (!anImpl->IsContainer()) {
      // A leaf gets no frame, so this guard takes it off the path, also when the visitor throws.
      struct Erase
      {
        const void* Object;
        ~Erase() { THE_PATH.erase (Object); }
      } anErase {anImpl};
      anImpl->Accept (theVisitor, theObject);
      return;
    }
    // The frame is pushed before Enter is called, so that Walk's destructor clears the path if the
    // visitor throws there. Until the answer arrives, Entered stays false.
    aWalk.Frames.push_back (Frame {theObject, anImpl, 0, false});
    aWalk.Frames.back().Entered = anImpl->Enter (theVisitor, theObject);
  };
  anOpen (*this);
  while (!aWalk.Frames.empty()) {
    Frame& aFrame = aWalk.Frames.back();
    if (aFrame.Entered && aFrame.Next < aFrame.Impl->NumberOfChildren()) {
      // Next is advanced before anOpen runs. anOpen may push a frame and reallocate the vector, so
      // aFrame must not be used after this call. The number of children is read again each round,
      // so children added to an open container during the walk are reached.
      anOpen (aFrame.Impl->Child (aFrame.Next++));
      continue;
    }
    // The frame is moved out because pop_back destroys the original, while Self is still needed
    // for Leave. The path entry is erased first, so nothing remains if Leave throws. Leave is
    // called even when VisitEnter answered false.
    const Frame aClosed = std::move (aFrame);
    aWalk.Frames.pop_back();
    THE_PATH.erase (aClosed.Impl);
    aClosed.Impl->Leave (theVisitor, aClosed.Self);
  }
}

// ModelData_BIMElement, ModelData_BIMGeometryElement

MODELDATA_OBJECT_DEFINITION (ModelData_BIMElement, internal::ModelData_BIMElementImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_BIMGeometryElement, internal::ModelData_BIMGeometryElementImpl)

namespace {

// The cast is unchecked and relies on the constructors of the element classes, which create
// content derived from this implementation. A handle without object ends in std::logic_error.
internal::ModelData_BIMGeometryElementImpl& GeometryContent (const Base_PublicObject& theObject)
{
  auto* anImpl = static_cast<internal::ModelData_BIMGeometryElementImpl*> (theObject.SharedImpl().get());
  if (!anImpl) {
    throw std::logic_error ("ModelData_BIMGeometryElement: no element");
  }
  return *anImpl;
}

}

ModelData_Model ModelData_BIMGeometryElement::Geometry() const
{
  // Throws without object, whereas Transformation and Material answer a default in that case.
  return GeometryContent (*this).Geometry();
}

void ModelData_BIMGeometryElement::SetGeometry (const ModelData_Model& theModel)
{
  GeometryContent (*this).SetGeometry (theModel);
}

ModelData_Transformation ModelData_BIMGeometryElement::Transformation() const
{
  return SharedImpl() ? GeometryContent (*this).Transformation() : ModelData_Transformation();
}

void ModelData_BIMGeometryElement::SetTransformation (const ModelData_Transformation& theTransformation)
{
  GeometryContent (*this).SetTransformation (theTransformation);
}

ModelData_BIMMaterial ModelData_BIMGeometryElement::Material() const
{
  // The fallback is built from an empty base handle because the default constructor would create a
  // new material.
  return SharedImpl() ? GeometryContent (*this).Material() : ModelData_BIMMaterial (ModelData_BIMBaseObject());
}

void ModelData_BIMGeometryElement::SetMaterial (const ModelData_BIMMaterial& theMaterial)
{
  GeometryContent (*this).SetMaterial (theMaterial);
}

std::int32_t ModelData_BIMGeometryElement::ClassValue (int theSlot) const noexcept
{
  // Does not use GeometryContent: its exception would end the program in this noexcept method.
  const auto* anImpl = static_cast<const internal::ModelData_BIMGeometryElementImpl*> (SharedImpl().get());
  return anImpl ? anImpl->ClassValue (theSlot) : 0;
}

void ModelData_BIMGeometryElement::SetClassValue (int theSlot, std::int32_t theValue)
{
  GeometryContent (*this).SetClassValue (theSlot, theValue);
}

// The twelve geometry-element classes

#define MODELDATA_GEOMETRY_ELEMENT(Class)                                                                \
  template class internal::ModelData_BIMTypedGeometryElementImpl<Class>;                                \
  MODELDATA_OBJECT_DEFINITION (Class, internal::ModelData_BIMTypedGeometryElementImpl<Class>)            \
  Class::Class()                                                                                         \
    : ModelData_BIMGeometryElement (internal::Base_MakeShared<internal::ModelData_BIMTypedGeometryElementImpl<Class>>()) \
  {                                                                                                      \
  }

// Each use instantiates the typed content class, with the Accept defined above, and defines a
// constructor that creates this content.
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMBeam)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMColumn)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMDoor)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMFurniture)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMPlate)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMRailing)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMRoof)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMSlab)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMStair)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMWall)
MODELDATA_GEOMETRY_ELEMENT (ModelData_BIMWindow)

template class internal::ModelData_BIMTypedGeometryElementImpl<ModelData_BIMCustomGeometryElement>;
// Written out and not made by the macro, because the content is a subclass with the type text. The
// constructor must create exactly this subclass, as Type and SetType cast to it.
MODELDATA_OBJECT_DEFINITION (ModelData_BIMCustomGeometryElement, internal::ModelData_BIMCustomGeometryElementImpl)

ModelData_BIMCustomGeometryElement::ModelData_BIMCustomGeometryElement()
  : ModelData_BIMGeometryElement (internal::Base_MakeShared<internal::ModelData_BIMCustomGeometryElementImpl>())
{
}

const Base_UTF16String& ModelData_BIMCustomGeometryElement::Type() const noexcept
{
  static const Base_UTF16String THE_EMPTY;
  const auto* anImpl = static_cast<const internal::ModelData_BIMCustomGeometryElementImpl*> (SharedImpl().get());
  return anImpl ? anImpl->Type : THE_EMPTY;
}

void ModelData_BIMCustomGeometryElement::SetType (const Base_UTF16String& theType)
{
  // GeometryContent supplies the test for a missing object; the further cast holds because the
  // constructor creates this content class.
  auto& anImpl = static_cast<internal::ModelData_BIMCustomGeometryElementImpl&> (GeometryContent (*this));
  anImpl.Type = theType;
  anImpl.MarkFilled();
}

// ModelData_BIMCompositeElement

MODELDATA_OBJECT_DEFINITION (ModelData_BIMCompositeElement, internal::ModelData_BIMCompositeElementImpl)

ModelData_BIMCompositeElement::ModelData_BIMCompositeElement()
  : ModelData_BIMElement (internal::Base_MakeShared<internal::ModelData_BIMCompositeElementImpl>())
{
}

void ModelData_BIMCompositeElement::Add (const ModelData_BIMElement& theElement)
{
  auto* anImpl = static_cast<internal::ModelData_BIMCompositeElementImpl*> (SharedImpl().get());
  if (!anImpl) {
    throw std::logic_error ("ModelData_BIMCompositeElement::Add: no composite");
  }
  // Nothing is tested here, so duplicates and the composite itself are accepted; Accept does not
  // walk the inner occurrence of an object that holds itself.
  anImpl->Elements.push_back (theElement);
  anImpl->MarkFilled();
}

ModelData_BIMCompositeElement::ElementIterator::ElementIterator (const ModelData_BIMCompositeElement& theComposite)
  : ModelData_ContentIterator (theComposite.SharedImpl())
{
}

bool ModelData_BIMCompositeElement::ElementIterator::HasNext() const noexcept
{
  const auto* anImpl = Content();
  // A composite handle without object iterates as an empty one.
  return anImpl && myIndex < anImpl->Elements.size();
}

ModelData_BIMElement ModelData_BIMCompositeElement::ElementIterator::Next()
{
  const auto* anImpl = Content();
  // Without content, Next reports the end by an exception and does not answer an empty element, so
  // call HasNext first.
  if (!anImpl) {
    throw std::out_of_range ("ModelData_BIMCompositeElement::ElementIterator: at the end");
  }
  return anImpl->Elements.at (myIndex++);
}

}

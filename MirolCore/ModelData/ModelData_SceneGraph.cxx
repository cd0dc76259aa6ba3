/*
 * Implements the product-structure tree of assemblies, instances and parts: handles that read and
 * write shared content, and the teardown of that content. An assembly holds instances and an
 * instance refers to at most one element, which may be an assembly again, so one element can sit
 * in several places and a change to it shows in each. Getters on a handle without content return
 * an empty value or zero. When an assembly or instance is released for the last time, its
 * destructor unpacks the levels below through a work list.
 */
#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_SceneGraphElement.hxx>
#include <ModelData_SceneGraphElementImpl.hxx>

#include <Base_SharedRecord.hxx>
#include <ModelData_ObjectContent.hxx>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace mirol {

using internal::ModelData_Content;
using internal::ModelData_ContentOf;

namespace internal {

ModelData_SceneGraphElementImpl::ModelData_SceneGraphElementImpl() = default;
ModelData_SceneGraphElementImpl::~ModelData_SceneGraphElementImpl() = default;

ModelData_TypeId ModelData_PartImpl::TypeId() const noexcept { return ModelData_Part::GetTypeId(); }
namespace {

//! Releases thePending one after the other; an element released for the last time
//! hands what it holds to thePending first, so that nested elements are not destroyed
//! inside each other's destructors (the nesting of a model read from a file is not
//! bounded).
void ReleaseNested (std::vector<ModelData_SceneGraphElement>& thePending) noexcept
{
  while (!thePending.empty()) {
    // The list's own handle must be gone before the count is read: after pop_back, a count of 1
    // means that anElement is the only holder left.
    const ModelData_SceneGraphElement anElement = std::move (thePending.back());
    thePending.pop_back();
    // A count of 0 is a handle without object; 2 or more means another holder, perhaps a second
    // entry of this list. An element listed twice is skipped the first time and unpacked the
    // second, when its count has fallen to 1.
    if (anElement.SharedImpl().use_count() != 1) {
      continue;
    }
    if (auto* anAssembly = dynamic_cast<ModelData_AssemblyImpl*> (anElement.SharedImpl().get())) {
      // The children go on the list before the assembly lets go of them, so none is destroyed
      // here. The emptied assembly dies at the end of this pass, and its destructor finds nothing
      // to unpack.
      thePending.insert (thePending.end(), anAssembly->Instances.begin(), anAssembly->Instances.end());
      anAssembly->Instances.clear();
    } else if (auto* anInstance = dynamic_cast<ModelData_InstanceImpl*> (anElement.SharedImpl().get())) {
      thePending.push_back (anInstance->Reference);
      anInstance->Reference = ModelData_SceneGraphElement();
    }
  }
}

//! True when theElement holds the last reference to an assembly or an instance.
bool HoldsLastContainer (const ModelData_SceneGraphElement& theElement) noexcept
{
  // Bound by reference, since a copy of the pointer would raise the count and the test for 1 would
  // fail. Parts do not qualify: their content holds no further scene-graph elements, so ordinary
  // member destruction is enough.
  const auto& anImpl = theElement.SharedImpl();
  return anImpl && anImpl.use_count() == 1
         && (dynamic_cast<const ModelData_AssemblyImpl*> (anImpl.get())
             || dynamic_cast<const ModelData_InstanceImpl*> (anImpl.get()));
}

}

ModelData_AssemblyImpl::~ModelData_AssemblyImpl()
{
  if (std::none_of (Instances.begin(), Instances.end(), HoldsLastContainer)) {
    return;
  }
  // The list shares the instances, so each count is at least 2 until Instances is cleared. Without
  // the clear, ReleaseNested would skip them all as still in use.
  std::vector<ModelData_SceneGraphElement> aPending (Instances.begin(), Instances.end());
  Instances.clear();
  ReleaseNested (aPending);
}

ModelData_InstanceImpl::~ModelData_InstanceImpl()
{
  if (!HoldsLastContainer (Reference)) {
    return;
  }
  std::vector<ModelData_SceneGraphElement> aPending {Reference};
  // Drops the member's hold, so that ReleaseNested can see a count of 1.
  Reference = ModelData_SceneGraphElement();
  ReleaseNested (aPending);
}

ModelData_TypeId ModelData_AssemblyImpl::TypeId() const noexcept { return ModelData_Assembly::GetTypeId(); }
ModelData_TypeId ModelData_InstanceImpl::TypeId() const noexcept { return ModelData_Instance::GetTypeId(); }

}

MODELDATA_OBJECT_DEFINITION (ModelData_SceneGraphElement, internal::ModelData_SceneGraphElementImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_Part, internal::ModelData_PartImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_Assembly, internal::ModelData_AssemblyImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_Instance, internal::ModelData_InstanceImpl)

namespace {

//! Appends every value it receives to a table.
class TableAppender : public ModelData_PropertyTable::Visitor
{
public:
  explicit TableAppender (ModelData_PropertyTable& theTarget) : myTarget (theTarget) {}
  // One overload for each type a table value can have, so that an int or a float reaches Add with
  // its own type and is not widened to double.
  void operator() (const Base_UTF16String& theName, const ModelData_Box& theValue) override { myTarget.Add (theName, theValue); }
  void operator() (const Base_UTF16String& theName, const ModelData_Point& theValue) override { myTarget.Add (theName, theValue); }
  void operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue) override { myTarget.Add (theName, theValue); }
  void operator() (const Base_UTF16String& theName, ModelData_PropertyTable::TimeType theValue) override { myTarget.Add (theName, theValue); }
  void operator() (const Base_UTF16String& theName, double theValue) override { myTarget.Add (theName, theValue); }
  void operator() (const Base_UTF16String& theName, float theValue) override { myTarget.Add (theName, theValue); }
  void operator() (const Base_UTF16String& theName, long long theValue) override { myTarget.Add (theName, theValue); }
  void operator() (const Base_UTF16String& theName, int theValue) override { myTarget.Add (theName, theValue); }

private:
  // Held by reference: the table must outlive the appender and must not be the one being visited,
  // since Add would grow the entries during the walk.
  ModelData_PropertyTable& myTarget;
};

}

// Scene-graph element

ModelData_Appearance ModelData_SceneGraphElement::Appearance() const
{
  const auto* anImpl = ModelData_ContentOf<internal::ModelData_SceneGraphElementImpl> (*this);
  return anImpl ? anImpl->Appearance : ModelData_Appearance();
}

void ModelData_SceneGraphElement::SetAppearance (const ModelData_Appearance& theAppearance)
{
  ModelData_Content<internal::ModelData_SceneGraphElementImpl> (*this, "ModelData_SceneGraphElement").Appearance = theAppearance;
}

ModelData_PropertyTable ModelData_SceneGraphElement::Properties() const
{
  const auto* anImpl = ModelData_ContentOf<internal::ModelData_SceneGraphElementImpl> (*this);
  // Built from an empty ModelData_BaseObject to get a null table; a default-constructed one is a
  // table that takes values, as aCopy in AddProperties does.
  return anImpl ? anImpl->Properties : ModelData_PropertyTable (ModelData_BaseObject());
}

void ModelData_SceneGraphElement::AddProperties (const ModelData_PropertyTable& theTable)
{
  auto& anImpl = ModelData_Content<internal::ModelData_SceneGraphElementImpl> (*this, "ModelData_SceneGraphElement");
  if (!theTable.SharedImpl()) {
    return;
  }
  if (!anImpl.Properties.SharedImpl()) {
    anImpl.Properties = theTable; // shared with whoever else holds it
    return;
  }
  // Say a table of 2 values was added first and one of 3 follows: the 2 are copied, the copy
  // becomes the element's table and the 3 are appended, giving 5, while the first table keeps its
  // 2. A third table with 1 value is then appended without a copy, giving 6.
  if (!anImpl.OwnsProperties || anImpl.Properties == theTable) {
    // The element's own copy first: no other holder of the shared table sees it change
    // (and a table appended to itself is read from the copy).
    ModelData_PropertyTable aCopy;
    // The visitor receives entries only, so the table's name is carried over separately.
    aCopy.SetName (anImpl.Properties.Name());
    TableAppender aCopier (aCopy);
    anImpl.Properties.Accept (aCopier);
    // Reached with an owned table only when that table is added to itself. The copy is read while
    // the original grows, so 3 values become 6.
    if (anImpl.OwnsProperties) {
      TableAppender anAppender (anImpl.Properties);
      aCopy.Accept (anAppender);
      return;
    }
    anImpl.Properties = aCopy;
    anImpl.OwnsProperties = true;
  }
  // If theTable is the formerly shared table, it is no longer the target here, so it can be read
  // while values are appended.
  TableAppender anAppender (anImpl.Properties);
  theTable.Accept (anAppender);
}

void ModelData_SceneGraphElement::AddToLayer (const ModelData_Layer& theLayer)
{
  auto& anImpl = ModelData_Content<internal::ModelData_SceneGraphElementImpl> (*this, "ModelData_SceneGraphElement");
  // A linear search; a repeated layer keeps its first position.
  if (theLayer.SharedImpl() && std::find (anImpl.Layers.begin(), anImpl.Layers.end(), theLayer) == anImpl.Layers.end()) {
    anImpl.Layers.push_back (theLayer);
  }
}

std::vector<ModelData_Layer> ModelData_SceneGraphElement::Layers() const
{
  const auto* anImpl = ModelData_ContentOf<internal::ModelData_SceneGraphElementImpl> (*this);
  return anImpl ? anImpl->Layers : std::vector<ModelData_Layer>();
}

// Part

ModelData_Part::ModelData_Part (const Base_UTF16String& theName)
  : ModelData_SceneGraphElement (internal::Base_MakeShared<internal::ModelData_PartImpl>())
{
  SetName (theName);
}

namespace {

//! The part's representation in theField (BRep or Poly); a null one for a null part.
template <class Representation>
Representation PartRepresentation (const ModelData_Part& thePart,
                                   Representation internal::ModelData_PartImpl::*theField)
{
  // The pointer to member picks the field, so both kinds of representation share this code. The
  // null result is built like the initial value of the fields in ModelData_PartImpl.
  const auto* anImpl = thePart.Impl<internal::ModelData_PartImpl>();
  return anImpl ? anImpl->*theField : Representation (ModelData_BaseObject());
}

//! Replaces the part's representation in theField; nothing for a null part.
template <class Representation>
void SetPartRepresentation (const ModelData_Part& thePart, Representation internal::ModelData_PartImpl::*theField,
                            const Representation& theRepresentation)
{
  // The handle is const but its content is not: the change shows in every handle to this part.
  if (auto* anImpl = thePart.Impl<internal::ModelData_PartImpl>()) {
    anImpl->*theField = theRepresentation;
  }
}

}

ModelData_BRepRepresentation ModelData_Part::BRepRepresentation() const
{
  return PartRepresentation (*this, &internal::ModelData_PartImpl::BRep);
}

void ModelData_Part::AddRepresentation (const ModelData_BRepRepresentation& theRepresentation)
{
  // Replaces an earlier B-rep representation rather than joining it; the polygonal one stays.
  SetPartRepresentation (*this, &internal::ModelData_PartImpl::BRep, theRepresentation);
}

ModelData_PolyRepresentation ModelData_Part::PolyRepresentation() const
{
  return PartRepresentation (*this, &internal::ModelData_PartImpl::Poly);
}

void ModelData_Part::AddRepresentation (const ModelData_PolyRepresentation& theRepresentation)
{
  SetPartRepresentation (*this, &internal::ModelData_PartImpl::Poly, theRepresentation);
}

ModelData_Part::RepresentationVisitor::~RepresentationVisitor() = default;

void ModelData_Part::Accept (RepresentationVisitor& theVisitor, int theMask) const
{
  const auto* anImpl = Impl<internal::ModelData_PartImpl>();
  if (!anImpl) {
    return;
  }
  // Copies: a visitor may replace the part's representations while it runs.
  const ModelData_PolyRepresentation aPoly = anImpl->Poly;
  const ModelData_BRepRepresentation aBRep = anImpl->BRep;
  // The polygonal representation goes first. Since both handles were read beforehand, a B-rep
  // replaced during this call is seen only by the next Accept. A mask with neither bit visits
  // nothing.
  if ((theMask & PolyMask) && !aPoly.IsNull()) {
    theVisitor (aPoly);
  }
  if ((theMask & BRepMask) && !aBRep.IsNull()) {
    theVisitor (aBRep);
  }
}

// Instance

ModelData_Instance::ModelData_Instance (const ModelData_SceneGraphElement& theReference, const Base_UTF16String& theName)
  : ModelData_SceneGraphElement (internal::Base_MakeShared<internal::ModelData_InstanceImpl> (theReference))
{
  SetName (theName);
}

ModelData_SceneGraphElement ModelData_Instance::Reference() const
{
  const auto* anImpl = ModelData_ContentOf<internal::ModelData_InstanceImpl> (*this);
  // An instance that refers to nothing yet gives the same result as a null handle.
  return anImpl ? anImpl->Reference : ModelData_SceneGraphElement();
}

bool ModelData_Instance::HasTransformation() const noexcept
{
  const auto* anImpl = ModelData_ContentOf<internal::ModelData_InstanceImpl> (*this);
  // Tells an unset transformation from an identity that was set; Transformation() returns the
  // identity for both.
  return anImpl && anImpl->Transformation.has_value();
}

ModelData_Transformation ModelData_Instance::Transformation() const
{
  const auto* anImpl = ModelData_ContentOf<internal::ModelData_InstanceImpl> (*this);
  return anImpl && anImpl->Transformation ? *anImpl->Transformation : ModelData_Transformation();
}

void ModelData_Instance::SetTransformation (const ModelData_Transformation& theTransformation)
{
  ModelData_Content<internal::ModelData_InstanceImpl> (*this, "ModelData_Instance").Transformation = theTransformation;
}

// Assembly

ModelData_Assembly::ModelData_Assembly (const Base_UTF16String& theName)
  : ModelData_SceneGraphElement (internal::Base_MakeShared<internal::ModelData_AssemblyImpl>())
{
  SetName (theName);
}

ModelData_Instance ModelData_Assembly::AddInstance (const ModelData_SceneGraphElement& theElement,
                                                    const ModelData_Transformation& theTransformation,
                                                    const Base_UTF16String& theName)
{
  ModelData_Instance anInstance (theElement, theName);
  anInstance.SetTransformation (theTransformation);
  // The assembly stores a handle to the same content, so later changes through the returned
  // instance show in the assembly.
  AddInstance (anInstance);
  return anInstance;
}

ModelData_Instance ModelData_Assembly::AddInstance (const ModelData_SceneGraphElement& theElement,
                                                    const Base_UTF16String& theName)
{
  ModelData_Instance anInstance (theElement, theName);
  AddInstance (anInstance);
  return anInstance;
}

void ModelData_Assembly::AddInstance (const ModelData_Instance& theInstance)
{
  auto& anImpl = ModelData_Content<internal::ModelData_AssemblyImpl> (*this, "ModelData_Assembly");
  if (theInstance.SharedImpl()) {
    // There is no check for repeats: an instance added twice takes two places and is counted
    // twice.
    anImpl.Instances.push_back (theInstance);
  }
}

std::size_t ModelData_Assembly::NumberOfInstances() const noexcept
{
  const auto* anImpl = ModelData_ContentOf<internal::ModelData_AssemblyImpl> (*this);
  return anImpl ? anImpl->Instances.size() : 0;
}

ModelData_Assembly::InstanceIterator::InstanceIterator (const ModelData_Assembly& theAssembly)
  : ModelData_ContentIterator (theAssembly.SharedImpl())
{
}

bool ModelData_Assembly::InstanceIterator::HasNext() const noexcept
{
  const auto* anImpl = Content();
  // The size is read at each call, so instances appended during the walk are reached too.
  return anImpl && myIndex < anImpl->Instances.size();
}

ModelData_Instance ModelData_Assembly::InstanceIterator::Next()
{
  const auto* anImpl = Content();
  // Past the end the index stays put, so further calls keep returning an instance without object.
  if (!anImpl || myIndex >= anImpl->Instances.size()) {
    return ModelData_Instance();
  }
  return anImpl->Instances[myIndex++];
}

}

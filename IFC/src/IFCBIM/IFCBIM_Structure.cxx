#include <IFCBIM_Structure.hxx>

#include <IFCBase_AddressMap.hxx>
#include <IFCBase_EntityReferences.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>

#include <P21RM_ParallelFor.hxx>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! Finds the first appearance of the map among an item and the items it refers to.
class ShapeAppearanceProvider : public IFCBase_VoidEntityVisitor<1>
{
public:
  explicit ShapeAppearanceProvider (const IFCBIM_EntityMap<ModelData_Appearance>& theMap)
    : myMap (&theMap), myFound (false)
  {
  }

  bool VisitEnter (const IFCSchema_IfcRepresentationItem& theItem) override
  {
    if (myFound) {
      return false;
    }
    if (const ModelData_Appearance* anAppearance = myMap->Find (&theItem)) {
      myAppearance = *anAppearance;
      myFound = true;
    }
    return false;
  }

  const ModelData_Appearance& Appearance() const noexcept { return myAppearance; }

private:
  ModelData_Appearance myAppearance;
  const IFCBIM_EntityMap<ModelData_Appearance>* myMap;
  bool myFound;
};

}

//! The guarded walk of ShapeAppearance enters each entity reachable from the item once and
//! keeps the first item of the map that it meets, an item before the entities it refers to
//! (no item of the map lies at or above IfcRepresentationItem's own level, which has no
//! explicit attributes); it goes through everything reachable, and logs when the entities
//! nest deeper than its limit. Where the graph below an item has no cycle, that is: the
//! item itself if the map has it, else the first result among its references in record
//! order. Those results, with the longest path below each entity, are kept here per entity
//! (entities without references are not kept: they are their own answer). A walk that meets
//! a cycle, or a graph whose longest path comes near the walk's depth limit, is left to the
//! guarded walk, and nothing it would have kept is kept.
struct IFCBIM_Structure::AppearanceMemo
{
  struct Result
  {
    const P21Schema_BaseEntity* Found = nullptr; //!< the first item of the map met
    std::size_t Longest = 1;                     //!< entities on the longest path from here
  };

  struct Frame
  {
    const P21Schema_BaseEntity* Entity;
    std::size_t First; //!< its references in myReferences: [First, End)
    std::size_t End;
    std::size_t Next;
    Result Own;
  };

  //! Room kept below the guarded walk's depth limit.
  static constexpr std::size_t THE_MARGIN = 16;

  IFCBase_AddressMap<Result> Known;
  std::size_t AppearanceCount = 0; //!< size of the appearance map the results were found with

  //! The result for theRoot; false when the guarded walk has to answer.
  bool Find (const P21Schema_BaseEntity& theRoot, const IFCBIM_EntityMap<ModelData_Appearance>& theMap,
             Result& theResult)
  {
    const std::size_t aLimit = IFCBase_WalkGuard::DefaultDepthLimit - THE_MARGIN;
    myReferences.clear();
    myStack.clear();
    myAdded.clear();
    myOnPath.Clear();
    // Pushes theEntity with its references, unless it has none and theLeaf takes its result
    // (an entity without references is its own answer: it needs no frame, nor a place on
    // the path, since no cycle goes through it).
    const auto aPush = [this, &theMap] (const P21Schema_BaseEntity& theEntity, Result* theLeaf) {
      const std::size_t aFirst = myReferences.size();
      IFCBase_EntityReferences::ForEach (
        theEntity,
        [] (void* theContext, const P21Schema_BaseEntity& theTarget) {
          static_cast<std::vector<const P21Schema_BaseEntity*>*> (theContext)->push_back (&theTarget);
        },
        &myReferences);
      Result anOwn;
      if (theMap.Find (static_cast<const IFCSchema_BaseEntity*> (&theEntity))) {
        anOwn.Found = &theEntity;
      }
      if (theLeaf && myReferences.size() == aFirst) {
        *theLeaf = anOwn;
        return false;
      }
      myStack.push_back (Frame {&theEntity, aFirst, myReferences.size(), aFirst, anOwn});
      myOnPath.Insert (&theEntity, 1);
      return true;
    };
    aPush (theRoot, nullptr);
    bool isExact = true;
    Result aLast;
    while (isExact && !myStack.empty()) {
      Frame& aFrame = myStack.back();
      if (aFrame.Next < aFrame.End) {
        const P21Schema_BaseEntity* aTarget = myReferences[aFrame.Next++];
        Result aTargetResult;
        if (const Result* aKnown = Known.Find (aTarget)) {
          aTargetResult = *aKnown;
        } else if (myOnPath.Find (aTarget)) {
          isExact = false; // a cycle: the guarded walk cuts it on its own path
          break;
        } else if (myStack.size() >= aLimit) {
          isExact = false;
          break;
        } else if (aPush (*aTarget, &aTargetResult)) {
          continue;
        }
        Merge (aFrame.Own, aTargetResult); // nothing pushed: the frame is where it was
        if (aFrame.Own.Longest >= aLimit) {
          isExact = false;
        }
        continue;
      }
      aLast = aFrame.Own;
      const P21Schema_BaseEntity* anEntity = aFrame.Entity;
      const bool hasReferences = aFrame.End > aFrame.First;
      myReferences.resize (aFrame.First);
      myOnPath.Erase (anEntity);
      myStack.pop_back();
      if (hasReferences) {
        Known.Insert (anEntity, aLast);
        myAdded.push_back (anEntity);
      }
      if (!myStack.empty()) {
        Merge (myStack.back().Own, aLast);
        if (myStack.back().Own.Longest >= aLimit) {
          isExact = false;
        }
      }
    }
    if (!isExact) {
      for (const P21Schema_BaseEntity* anEntity : myAdded) {
        Known.Erase (anEntity);
      }
      return false;
    }
    theResult = aLast;
    return true;
  }

private:
  //! theOwn takes in the result of its next reference.
  static void Merge (Result& theOwn, const Result& theReference) noexcept
  {
    if (!theOwn.Found) {
      theOwn.Found = theReference.Found;
    }
    theOwn.Longest = std::max (theOwn.Longest, theReference.Longest + 1);
  }

  std::vector<const P21Schema_BaseEntity*> myReferences;
  std::vector<const P21Schema_BaseEntity*> myAdded;
  std::vector<Frame> myStack;
  IFCBase_AddressMap<std::uint8_t> myOnPath;
};

//! The answers of PrepareShapeAppearances: the first item of the appearance map found
//! below each entity asked (null when none), for an appearance map of AppearanceCount entries.
struct IFCBIM_Structure::PreparedAppearances
{
  IFCBase_AddressMap<const P21Schema_BaseEntity*> Found;
  std::size_t AppearanceCount = 0;
};

namespace {

//! Items per task of PrepareShapeAppearances: four tasks per thread, at least 64 items each
//! (consecutive items tend to share geometry, which a task walks once).
std::size_t PreparedChunkSize (std::size_t theCount)
{
  const std::size_t aThreads = std::max<std::size_t> (1, std::thread::hardware_concurrency());
  return std::max<std::size_t> (64, (theCount + 4 * aThreads - 1) / (4 * aThreads));
}

}

IFCBIM_Structure::IFCBIM_Structure() = default;
IFCBIM_Structure::~IFCBIM_Structure() = default;

ModelData_BIMBaseObject IFCBIM_Structure::Element (const IFCSchema_BaseEntity& theEntity) const
{
  const IFCBIM_ElementRecord* aRecord = Elements.Find (&theEntity);
  return aRecord ? aRecord->Object : ModelData_BIMBaseObject();
}

bool IFCBIM_Structure::IsAttached (const IFCSchema_BaseEntity& theEntity) const
{
  const IFCBIM_ElementRecord* aRecord = Elements.Find (&theEntity);
  return aRecord && aRecord->Attached;
}

void IFCBIM_Structure::SetAttached (const IFCSchema_BaseEntity& theEntity)
{
  if (IFCBIM_ElementRecord* aRecord = Elements.Find (&theEntity)) {
    aRecord->Attached = true;
  }
}

ModelData_BIMHost IFCBIM_Structure::HostElement (const IFCSchema_BaseEntity& theEntity) const
{
  return ModelData_BIMHost (Element (theEntity));
}

boost::optional<ModelData_BIMCompositeElement> IFCBIM_Structure::CompositeElement (const IFCSchema_BaseEntity& theEntity) const
{
  const ModelData_BIMBaseObject anObject = Element (theEntity);
  if (!anObject.SharedImpl() || !ModelData_BIMCompositeElement::CompareType (anObject)) {
    return boost::none;
  }
  return ModelData_BIMCompositeElement (anObject);
}

ModelData_BIMGeometryElement IFCBIM_Structure::GeometryElement (const IFCSchema_BaseEntity& theEntity) const
{
  return ModelData_BIMGeometryElement (Element (theEntity));
}

ModelData_BIMGeometryElement IFCBIM_Structure::Prototype (const IFCSchema_BaseEntity& theEntity) const
{
  const ModelData_BIMGeometryElement* aPrototype = Prototypes.Find (&theEntity);
  return aPrototype ? *aPrototype : ModelData_BIMGeometryElement();
}

IFCBIM_Structure::OpeningList IFCBIM_Structure::Openings (const IFCSchema_BaseEntity& theEntity) const
{
  const OpeningList* aList = OpeningsMap.Find (&theEntity);
  return aList ? *aList : OpeningList();
}

ModelData_BIMMaterial IFCBIM_Structure::Material (const IFCSchema_BaseEntity& theEntity) const
{
  const ModelData_BIMMaterial* aMaterial = Materials.Find (&theEntity);
  return aMaterial ? *aMaterial : ModelData_BIMMaterial (ModelData_BIMBaseObject());
}

void IFCBIM_Structure::ForgetAppearanceAnswers() noexcept
{
  myAppearanceMemo.reset();
  myPreparedAppearances.reset();
}

void IFCBIM_Structure::PrepareShapeAppearances (const std::vector<const IFCSchema_BaseEntity*>& theEntities,
                                                bool theParallel)
{
  myPreparedAppearances.reset();
  if (Appearances.Empty() || theEntities.empty()) {
    return;
  }
  struct Answer
  {
    const P21Schema_BaseEntity* Entity;
    const P21Schema_BaseEntity* Found;
  };
  const std::size_t aChunk = PreparedChunkSize (theEntities.size());
  const std::size_t aTasks = (theEntities.size() + aChunk - 1) / aChunk;
  std::vector<std::vector<Answer>> anAnswers (aTasks);
  // Each task has answers of its own (the walks only read the appearance map): an answer
  // does not depend on what a memo knew before, only the cost does.
  const auto aFind = [&] (std::size_t theTask) {
    AppearanceMemo aMemo;
    const std::size_t anEnd = std::min (theEntities.size(), (theTask + 1) * aChunk);
    for (std::size_t i = theTask * aChunk; i < anEnd; ++i) {
      const IFCSchema_BaseEntity* anEntity = theEntities[i];
      if (!anEntity || Appearances.Find (anEntity)) {
        continue;
      }
      AppearanceMemo::Result aResult;
      if (aMemo.Find (*anEntity, Appearances, aResult)) {
        anAnswers[theTask].push_back (Answer {anEntity, aResult.Found});
      }
    }
  };
  if (theParallel && aTasks > 1) {
    P21RM_ParallelFor (0, aTasks, aFind);
  } else {
    for (std::size_t i = 0; i < aTasks; ++i) {
      aFind (i);
    }
  }
  std::size_t aCount = 0;
  for (const auto& aTaskAnswers : anAnswers) {
    aCount += aTaskAnswers.size();
  }
  std::unique_ptr<PreparedAppearances> aPrepared (new PreparedAppearances());
  aPrepared->AppearanceCount = Appearances.Size();
  aPrepared->Found.Reserve (aCount);
  for (const auto& aTaskAnswers : anAnswers) {
    for (const Answer& anAnswer : aTaskAnswers) {
      aPrepared->Found.Insert (anAnswer.Entity, anAnswer.Found);
    }
  }
  myPreparedAppearances = std::move (aPrepared);
}

bool IFCBIM_Structure::FindKnownShapeAppearance (const IFCSchema_BaseEntity& theEntity,
                                                 ModelData_Appearance& theAppearance) const
{
  if (const ModelData_Appearance* anAppearance = Appearances.Find (&theEntity)) {
    theAppearance = *anAppearance;
    return true;
  }
  if (Appearances.Empty()) {
    theAppearance = ModelData_Appearance();
    return true;
  }
  if (myPreparedAppearances && myPreparedAppearances->AppearanceCount == Appearances.Size()) {
    if (const P21Schema_BaseEntity* const* aFound = myPreparedAppearances->Found.Find (&theEntity)) {
      const ModelData_Appearance* anAppearance =
        *aFound ? Appearances.Find (static_cast<const IFCSchema_BaseEntity*> (*aFound)) : nullptr;
      theAppearance = anAppearance ? *anAppearance : ModelData_Appearance();
      return true;
    }
  }
  return false;
}

ModelData_Appearance IFCBIM_Structure::ShapeAppearance (const IFCSchema_BaseEntity& theEntity) const
{
  ModelData_Appearance aKnown;
  if (FindKnownShapeAppearance (theEntity, aKnown)) {
    return aKnown;
  }
  if (!myAppearanceMemo || myAppearanceMemo->AppearanceCount != Appearances.Size()) {
    myAppearanceMemo.reset (new AppearanceMemo());
    myAppearanceMemo->AppearanceCount = Appearances.Size();
  }
  AppearanceMemo::Result aResult;
  if (myAppearanceMemo->Find (theEntity, Appearances, aResult)) {
    const ModelData_Appearance* anAppearance =
      aResult.Found ? Appearances.Find (static_cast<const IFCSchema_BaseEntity*> (aResult.Found)) : nullptr;
    return anAppearance ? *anAppearance : ModelData_Appearance();
  }
  ShapeAppearanceProvider aProvider (Appearances);
  IFCBase_WalkGuard aGuard (IFCBase_WalkGuard::DefaultDepthLimit, true);
  aGuard.Walk (theEntity, aProvider);
  return aProvider.Appearance();
}

}
}

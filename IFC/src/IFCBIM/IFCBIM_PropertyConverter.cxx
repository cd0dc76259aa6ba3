/*
 * Turns property sets and quantities into named tables and adds them to the objects, prototypes
 * and materials they describe. It can run as a plain walk through the VisitEnter methods, or in
 * two passes: a collecting pass that notes the sets, then ConvertCollected, which makes their
 * tables ahead of the next pass. ConvertInPieces joins both passes and shares the work among
 * threads. All ways meet in the cache of myTables and myTableList, which is written on the calling
 * thread alone; the parallel tasks write to slots or groups of their own.
 */
#include <IFCBIM_PropertyConverter.hxx>

#include <IFCBIM_Context.hxx>
#include <IFCBIM_PropertyValueConverter.hxx>
#include <IFCBIM_Structure.hxx>
#include <IFCG_ColorConverter.hxx>

#include <IFCSchema_Classes.hxx>

#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_Color.hxx>

#include <P21RM_ParallelFor.hxx>

#include <algorithm>
#include <cstdint>

namespace mirol {
namespace internal {

IFCBIM_PropertyConverter::~IFCBIM_PropertyConverter() = default;

template <class List>
ModelData_PropertyTable IFCBIM_PropertyConverter::ConvertProperties (const List& theProperties) const
{
  ModelData_PropertyTable aTable;
  IFCBIM_PropertyValueConverter aConverter (aTable, myContext);
  // The value converter does not enter a complex property again inside itself.
  for (const auto& aProperty : theProperties) {
    if (aProperty) {
      aProperty->Accept (aConverter, true);
    }
  }
  return aTable;
}

namespace {

//! Property sets per task of a parallel conversion.
constexpr std::size_t THE_SETS_PER_TASK = 64;
//! Roots of the property walk per task when their relationships' objects are found.
constexpr std::size_t THE_RELATIONS_PER_TASK = 1024;
//! Groups of objects given their tables by one task each.
constexpr std::size_t THE_GIFT_GROUPS = 64;

}

// Answers from the cache first, then notes the set when collecting, and makes the table only after
// that. In collecting mode the answer for an uncached set is null, so callers must check the mode
// before they read null as an empty set. A null table is not cached: such a set is made anew at
// each request.
ModelData_PropertyTable IFCBIM_PropertyConverter::ConvertPropertySet (const IFCSchema_IfcPropertySetDefinition& theDefinition)
{
  if (const std::size_t* aCached = myTables.Find (&theDefinition)) {
    return myTableList[*aCached];
  }
  if (myIsCollecting) {
    // The set filters repeats while the vector keeps the order: A, B, A is noted as A, B.
    if (myCollectedSet.Insert (&theDefinition, 1).second) {
      myCollected.push_back (&theDefinition);
    }
    return ModelData_PropertyTable (ModelData_BaseObject {});
  }
  ModelData_PropertyTable aTable = MakePropertySetTable (theDefinition);
  if (aTable.IsNull()) {
    return aTable;
  }
  // The index is taken before the push: with three tables in the list the new one is stored under
  // 3 and lands there.
  myTables.Insert (&theDefinition, myTableList.size());
  myTableList.push_back (aTable);
  return aTable;
}

// Const and free of the cache, which lets the tasks of ConvertCollected call it at the same time
// for different sets. A definition of another kind leaves the table null.
ModelData_PropertyTable IFCBIM_PropertyConverter::MakePropertySetTable (const IFCSchema_IfcPropertySetDefinition& theDefinition) const
{
  ModelData_PropertyTable aTable (ModelData_BaseObject {});
  if (const auto* aSet = dynamic_cast<const IFCSchema_IfcPropertySet*> (&theDefinition)) {
    aTable = ConvertProperties (aSet->HasProperties);
  } else if (const auto* aQuantities = dynamic_cast<const IFCSchema_IfcElementQuantity*> (&theDefinition)) {
    aTable = ConvertProperties (aQuantities->Quantities);
  }
  if (aTable.IsNull()) {
    return aTable;
  }
  aTable.SetName (theDefinition.Name ? Base_UTF16String (*theDefinition.Name) : Base_UTF16String());
  return aTable;
}

void IFCBIM_PropertyConverter::CollectPrototypeDefinitions()
{
  const bool wasCollecting = myIsCollecting;
  myIsCollecting = true;
  ConvertPrototypeProperties();
  myIsCollecting = wasCollecting;
}

void IFCBIM_PropertyConverter::ConvertCollected (bool theParallel)
{
  const std::size_t aCount = myCollected.size();
  // Sized up front, so that each task writes to its own elements and the vector does not
  // reallocate under them.
  std::vector<ModelData_PropertyTable> aTables (aCount, ModelData_PropertyTable (ModelData_BaseObject {}));
  const auto aConvert = [this, &aTables, aCount] (std::size_t theTask) {
    const std::size_t anEnd = std::min (aCount, (theTask + 1) * THE_SETS_PER_TASK);
    for (std::size_t i = theTask * THE_SETS_PER_TASK; i < anEnd; ++i) {
      aTables[i] = MakePropertySetTable (*myCollected[i]);
    }
  };
  // Rounds up: 150 sets give (150 + 63) / 64 = 3 tasks, the last one taking sets 128 to 149; no
  // sets give no task.
  const std::size_t aTasks = (aCount + THE_SETS_PER_TASK - 1) / THE_SETS_PER_TASK;
  if (theParallel && aTasks > 1) {
    P21RM_ParallelFor (0, aTasks, aConvert);
  } else {
    for (std::size_t i = 0; i < aTasks; ++i) {
      aConvert (i);
    }
  }
  myTables.Reserve (myTables.Size() + aCount);
  myTableList.reserve (myTableList.size() + aCount);
  // Back on one thread and in the order noted, so the list order does not depend on which task
  // ended first. A set already in the map is not pushed, which keeps indexes and list in step.
  for (std::size_t i = 0; i < aCount; ++i) {
    if (!aTables[i].IsNull() && myTables.Insert (myCollected[i], myTableList.size()).second) {
      myTableList.push_back (std::move (aTables[i]));
    }
  }
  // Both are emptied together; a set left in the filter would not be noted again.
  myCollected.clear();
  myCollectedSet.Clear();
}

ModelData_BIMBaseObject IFCBIM_PropertyConverter::TargetOf (const IFCSchema_BaseEntity& theObject) const
{
  const ModelData_BIMBaseObject anElement = myStructure.Element (theObject);
  return anElement.SharedImpl() ? anElement : ModelData_BIMBaseObject (myStructure.Prototype (theObject));
}

void IFCBIM_PropertyConverter::ConvertInPieces (const std::vector<const IFCSchema_BaseEntity*>& theRoots)
{
  // What a relationship gives: its set (null for a root of another kind) and the objects
  // and prototypes it gives it to, in the order of its related objects.
  struct Given
  {
    const IFCSchema_IfcPropertySetDefinition* Definition = nullptr;
    std::vector<ModelData_BIMBaseObject> Targets;
  };
  const std::size_t aCount = theRoots.size();
  std::vector<Given> aGiven (aCount);
  const auto aFind = [&] (std::size_t theTask) {
    const std::size_t anEnd = std::min (aCount, (theTask + 1) * THE_RELATIONS_PER_TASK);
    for (std::size_t i = theTask * THE_RELATIONS_PER_TASK; i < anEnd; ++i) {
      const auto* aRelation = dynamic_cast<const IFCSchema_IfcRelDefinesByProperties*> (theRoots[i]);
      if (!aRelation) {
        continue;
      }
      const IFCSchema_IfcPropertySetDefinitionHandle aDefinition =
        aRelation->RelatingPropertyDefinition.IfcPropertySetDefinition();
      if (!aDefinition) {
        continue;
      }
      for (const auto& anObject : aRelation->RelatedObjects) {
        if (!anObject) {
          continue;
        }
        ModelData_BIMBaseObject aTarget = TargetOf (*anObject);
        if (aTarget.SharedImpl()) {
          aGiven[i].Targets.push_back (aTarget);
        }
      }
      // A relationship with no target gives nothing, so its set is not noted on its account, just
      // as VisitEnter converts a set only on meeting the first target.
      if (!aGiven[i].Targets.empty()) {
        aGiven[i].Definition = aDefinition.get();
      }
    }
  };
  const std::size_t aTasks = (aCount + THE_RELATIONS_PER_TASK - 1) / THE_RELATIONS_PER_TASK;
  if (aTasks > 1) {
    P21RM_ParallelFor (0, aTasks, aFind);
  } else if (aTasks == 1) {
    aFind (0);
  }
  // The sets in the order of first use: the walk's, then the prototypes'.
  myCollected.reserve (myCollected.size() + aCount);
  myCollectedSet.Reserve (myCollectedSet.Size() + aCount);
  const bool wasCollecting = myIsCollecting;
  myIsCollecting = true;
  for (const Given& aRelation : aGiven) {
    if (aRelation.Definition) {
      ConvertPropertySet (*aRelation.Definition);
    }
  }
  ConvertPrototypeProperties();
  // Collecting has to end before the material handlers and the last ConvertPrototypeProperties
  // run, since both change nothing while it is on.
  myIsCollecting = false;
  ConvertCollected (true);
  // The walk proper, with what each relationship gives found: the tables of the
  // relationships looked up and noted for their objects on all cores, each task's in the
  // walk's order, then given on all cores, each object's in that order (the objects spread
  // over groups by address, each group given by one task, the tasks' notes in order); the
  // material handlers visited in order on this thread (they give to materials alone).
  struct Gift
  {
    // Points into aGiven, and Table into aTables; neither vector may change size until the gifts
    // are given.
    ModelData_BIMBaseObject* Target;
    const ModelData_PropertyTable* Table;
  };
  std::vector<ModelData_PropertyTable> aTables (aCount, ModelData_PropertyTable (ModelData_BaseObject {}));
  const std::size_t aGroups = THE_GIFT_GROUPS;
  std::vector<std::vector<std::vector<Gift>>> aGifts (aTasks, std::vector<std::vector<Gift>> (aGroups));
  const auto aNote = [&] (std::size_t theTask) {
    const std::size_t anEnd = std::min (aCount, (theTask + 1) * THE_RELATIONS_PER_TASK);
    for (std::size_t i = theTask * THE_RELATIONS_PER_TASK; i < anEnd; ++i) {
      if (!aGiven[i].Definition) {
        continue;
      }
      // Every set given was made above; a set whose table is null has none kept.
      const std::size_t* aMade = myTables.Find (aGiven[i].Definition);
      if (!aMade) {
        continue;
      }
      aTables[i] = myTableList[*aMade];
      for (ModelData_BIMBaseObject& aTarget : aGiven[i].Targets) {
        // Dropping the low six bits and taking the remainder by 64 puts address 0x1000 in group 0
        // and 0x1040 in group 1. The same object gets the same group whichever task notes it, so
        // no two tasks add to one object's library.
        const auto anAddress = reinterpret_cast<std::uintptr_t> (aTarget.SharedImpl().get());
        aGifts[theTask][(anAddress >> 6) % aGroups].push_back (Gift {&aTarget, &aTables[i]});
      }
    }
  };
  if (aTasks > 1) {
    P21RM_ParallelFor (0, aTasks, aNote);
  } else if (aTasks == 1) {
    aNote (0);
  }
  for (std::size_t i = 0; i < aCount; ++i) {
    // A missing Definition also marks a relationship that gives nothing, so the type is tested too
    // and just the roots of other kinds are visited.
    if (!aGiven[i].Definition && !dynamic_cast<const IFCSchema_IfcRelDefinesByProperties*> (theRoots[i])) {
      theRoots[i]->Accept (*this, true);
    }
  }
  P21RM_ParallelFor (0, aGroups, [&aGifts] (std::size_t theGroup) {
    // Going through the tasks in order keeps the walk's order: for an object named by roots 10 and
    // 2000, the notes lie in tasks 0 and 1, and root 10's table is added first.
    for (const std::vector<std::vector<Gift>>& aTaskGifts : aGifts) {
      for (const Gift& aGift : aTaskGifts[theGroup]) {
        aGift.Target->Properties().Add (*aGift.Table);
      }
    }
  });
  // Runs after the gifts, so a prototype gets the sets its type lists behind those that
  // relationships gave it.
  ConvertPrototypeProperties();
  myIsCollecting = wasCollecting;
}

// The set is converted at the first object that has a target, so a relationship without targets
// costs no table. All its targets then receive that one table.
bool IFCBIM_PropertyConverter::VisitEnter (const IFCSchema_IfcRelDefinesByProperties& theRelation)
{
  const IFCSchema_IfcPropertySetDefinitionHandle aDefinition = theRelation.RelatingPropertyDefinition.IfcPropertySetDefinition();
  if (!aDefinition) {
    return false;
  }
  ModelData_PropertyTable aTable (ModelData_BaseObject {});
  bool isConverted = false;
  for (const auto& anObject : theRelation.RelatedObjects) {
    if (!anObject) {
      continue;
    }
    ModelData_BIMBaseObject aTarget = TargetOf (*anObject);
    if (!aTarget.SharedImpl()) {
      continue;
    }
    if (!isConverted) {
      aTable = ConvertPropertySet (*aDefinition);
      isConverted = true;
    }
    if (myIsCollecting || aTable.IsNull()) {
      return false;
    }
    aTarget.Properties().Add (aTable);
  }
  return false;
}

void IFCBIM_PropertyConverter::ConvertPrototypeProperties()
{
  for (const auto& anEntry : myStructure.Prototypes.Items()) {
    const auto* aType = dynamic_cast<const IFCSchema_IfcTypeObject*> (anEntry.first.get());
    if (!aType || !aType->HasPropertySets) {
      continue;
    }
    for (const auto& aDefinition : *aType->HasPropertySets) {
      if (!aDefinition) {
        continue;
      }
      const ModelData_PropertyTable aTable = ConvertPropertySet (*aDefinition);
      if (!myIsCollecting && !aTable.IsNull()) {
        anEntry.second.Properties().Add (aTable);
      }
    }
  }
}

bool IFCBIM_PropertyConverter::VisitEnter (const IFCSchema_IfcMaterialProperties& theProperties)
{
  if (myIsCollecting || !theProperties.Material) {
    return false;
  }
  ModelData_BIMMaterial aMaterial = myStructure.Material (*theProperties.Material);
  if (!aMaterial.SharedImpl()) {
    return false;
  }
  ModelData_PropertyTable aTable = ConvertProperties (theProperties.Properties);
  if (!aTable.IsNull()) {
    aTable.SetName (theProperties.Name ? Base_UTF16String (*theProperties.Name) : Base_UTF16String());
    aMaterial.Properties().Add (aTable);
  }
  return false;
}

bool IFCBIM_PropertyConverter::VisitEnter (const IFCSchema_IfcMaterialDefinitionRepresentation& theRepresentation)
{
  if (myIsCollecting || !theRepresentation.RepresentedMaterial || theRepresentation.Representations.empty()) {
    return false;
  }
  ModelData_BIMMaterial aMaterial = myStructure.Material (*theRepresentation.RepresentedMaterial);
  if (!aMaterial.SharedImpl()) {
    return false;
  }
  // Only the first representation and its first item are looked at; the emptiness tests guard the
  // front() calls.
  const auto& aFirst = theRepresentation.Representations.front();
  const auto* aStyled = dynamic_cast<const IFCSchema_IfcStyledRepresentation*> (aFirst.get());
  if (!aStyled || aStyled->Items.empty()) {
    return false;
  }
  const auto* anItem = dynamic_cast<const IFCSchema_IfcStyledItem*> (aStyled->Items.front().get());
  if (!anItem) {
    return false;
  }
  ModelData_Color aColor (0.f, 0.f, 0.f, 1.f);
  ColorConverter aConverter (aColor);
  for (const auto& aStyle : anItem->Styles) {
    aConverter.Apply (aStyle);
  }
  // Without a style that gave a colour the material keeps the appearance it had, and the start
  // value above goes unused.
  if (aConverter.Found()) {
    aMaterial.SetAppearance (myStructure.AppearanceRepository.Insert (aColor));
  }
  return false;
}

}
}

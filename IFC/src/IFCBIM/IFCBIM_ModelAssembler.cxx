/*
 * Gathers what a conversion produced into one site tree. CollectUnattachedElements picks the
 * objects that no relationship placed, AttachElements files them and the project's own children by
 * kind through Add, and MakeSite then joins the filed sites, buildings and storeys under one root.
 * Filing has to be finished before MakeSite and ProjectProperties are asked, since both read just
 * the lists filled so far. Objects of other kinds stay out of the tree and are handed out
 * separately.
 */
#include <IFCBIM_ModelAssembler.hxx>

#include <IFCBIM_Structure.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCSchema_IfcProject.hxx>

#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMStorey.hxx>

#include <TCollection_ExtendedString.hxx>

#include <algorithm>

namespace mirol {
namespace internal {

Base_Vector<ElementRecord> CollectUnattachedElements (const IFCBIM_Structure& theStructure)
{
  Base_Vector<ElementRecord> aRecords;
  for (const auto& anEntry : theStructure.Elements.Items()) {
    if (!anEntry.second.Attached) {
      aRecords.push_back (ElementRecord {anEntry.first, anEntry.second.Object, false});
    }
  }
  // Orders by rank instead of the map's own order; the comparison reads through both entity
  // handles, so a null key is not allowed here.
  std::stable_sort (aRecords.begin(), aRecords.end(), [] (const ElementRecord& theLeft, const ElementRecord& theRight) {
    return theLeft.Entity->Rank() < theRight.Entity->Rank();
  });
  return aRecords;
}

void ModelAssembler::Add (const ModelData_BIMBaseObject& theObject)
{
  if (ModelData_BIMSite::CompareType (theObject)) {
    mySites.push_back (theObject);
  } else if (ModelData_BIMBuilding::CompareType (theObject)) {
    myBuildings.push_back (theObject);
  } else if (ModelData_BIMStorey::CompareType (theObject)) {
    myStoreys.push_back (theObject);
  } else {
    myOthers.push_back (theObject);
  }
}

void ModelAssembler::AttachElements (const IFCBIM_Structure& theStructure, const Base_Vector<ElementRecord>& theRecords,
                                     const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver)
{
  const TCollection_ExtendedString aText ("Model element has no parent");
  const TCollection_ExtendedString anEmpty;
  for (const ElementRecord& aRecord : theRecords) {
    // The project is filed from theStructure.Project below; left in here it would be reported as
    // parentless and land among the other objects.
    if (dynamic_cast<const IFCSchema_IfcProject*> (aRecord.Entity.get())) {
      continue;
    }
    if (theSaver) {
      const boost::intrusive_ptr<Base_HandledObject> anEntity (const_cast<IFCSchema_BaseEntity*> (aRecord.Entity.get()));
      theSaver->SaveImportError (anEntity, aText, anEmpty, aText);
    }
    Add (aRecord.Object);
  }
  for (const ModelData_BIMBaseObject& anObject : theStructure.TopElements) {
    Add (anObject);
  }
  if (theStructure.Project.SharedImpl()) {
    myProjects.push_back (theStructure.Project);
  }
}

ModelData_BIMPropertyLibrary ModelAssembler::ProjectProperties() const
{
  ModelData_BIMPropertyLibrary aLibrary;
  for (const ModelData_BIMBaseObject& aProject : myProjects) {
    aLibrary.Add (aProject.Properties());
  }
  return aLibrary;
}

ModelData_BIMSite ModelAssembler::MakeSite() const
{
  ModelData_BIMSite aSite;
  if (!mySites.empty()) {
    aSite = ModelData_BIMSite (mySites.front());
    auto* aRoot = aSite.Impl<ModelData_BIMHostImpl>();
    // Starts at 1 because the first site is the root: with three sites, those at 1 and 2 hand over
    // their properties and children.
    for (std::size_t i = 1; i < mySites.size(); ++i) {
      const ModelData_BIMSite aFurther (mySites[i]);
      aSite.Properties().Add (aFurther.Properties());
      for (ModelData_BIMHost::ObjectIterator anIter (aFurther); anIter.HasNext();) {
        aRoot->Add (anIter.Next());
      }
    }
  }
  for (const ModelData_BIMBaseObject& aBuilding : myBuildings) {
    aSite.Add (aBuilding);
  }
  // The buildings must already be under the site, or the search would miss them and add another;
  // with no storeys the search is skipped, so no empty building appears.
  if (!myStoreys.empty()) {
    ModelData_BIMBuilding aBuilding = FindOrAddBuilding (aSite);
    for (const ModelData_BIMBaseObject& aStorey : myStoreys) {
      aBuilding.Add (ModelData_BIMStorey (aStorey));
    }
  }
  return aSite;
}

ModelData_BIMBuilding ModelAssembler::FindOrAddBuilding (const ModelData_BIMSite& theSite)
{
  // Looks at the site's direct objects alone, and the first building in their order wins.
  for (ModelData_BIMHost::ObjectIterator anIter (theSite); anIter.HasNext();) {
    const ModelData_BIMBaseObject anObject = anIter.Next();
    if (ModelData_BIMBuilding::CompareType (anObject)) {
      return ModelData_BIMBuilding (anObject);
    }
  }
  ModelData_BIMBuilding aBuilding;
  ModelData_BIMSite (theSite).Add (aBuilding);
  return aBuilding;
}

}
}

#include <IFCBIM_Converter.hxx>

#include <IFCBIM_Context.hxx>
#include <IFCBIM_ContextConverter.hxx>
#include <IFCBIM_GeometryConverter.hxx>
#include <IFCBIM_LinkConverter.hxx>
#include <IFCBIM_ModelAssembler.hxx>
#include <IFCBIM_PropertyConverter.hxx>
#include <IFCBIM_Structure.hxx>
#include <IFCBIM_StructureConverter.hxx>

#include <Base_Allocator.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_Model.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <ModelData_BIMGeometryElement.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMSite.hxx>

#include <TCollection_ExtendedString.hxx>

#include <boost/make_shared.hpp>

namespace mirol {
namespace internal {

IFCBIM_Converter::IFCBIM_Converter (const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                    const std::shared_ptr<Base_RWInfo>& theInfo,
                                    const Base_ProgressStatus& theProgress)
  : myParameters (theParameters),
    myInfo (theInfo),
    myProgress (theProgress),
    myErrorSaver (boost::allocate_shared<IFCBase_ImportErrorSaver> (Base_Allocator<IFCBase_ImportErrorSaver>(), theInfo))
{
}

IFCBIM_Converter::~IFCBIM_Converter() = default;

void IFCBIM_Converter::WalkModel (const IFCBase_Model& theModel, IFCBase_EntityVisitor& theVisitor)
{
  IFCBase_WalkGuard aGuard (IFCBase_WalkGuard::DefaultDepthLimit, true);
  for (const IFCBase_ModelEntry& anEntry : theModel.Entities()) {
    aGuard.Walk (*anEntry.Entity, theVisitor); // a cut root is logged once; the next root goes on
  }
}

void IFCBIM_Converter::WalkRoots (const IFCBase_Model& theModel, IFCBase_EntityVisitor& theVisitor)
{
  for (const IFCBase_ModelEntry& anEntry : theModel.Entities()) {
    anEntry.Entity->Accept (theVisitor, true);
  }
}

void IFCBIM_Converter::ConvertContext (const IFCBase_Model& theModel, IFCBIM_Context& theContext)
{
  IFCBIM_ContextConverter aConverter (theContext);
  WalkRoots (theModel, aConverter);
}

void IFCBIM_Converter::ConvertLinks (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                                     const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver)
{
  IFCBIM_LinkConverter aConverter (theStructure, theSaver);
  WalkRoots (theModel, aConverter);
}

void IFCBIM_Converter::ConvertStructure (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                                         bool theReadGlobalIds)
{
  IFCBIM_StructureConverter aConverter (theStructure);
  aConverter.SetReadGlobalIds (theReadGlobalIds);
  WalkModel (theModel, aConverter);
}

void IFCBIM_Converter::ConvertProperties (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                                          const IFCBIM_Context& theContext, bool theParallel)
{
  IFCBIM_PropertyConverter aConverter (theStructure, theContext);
  if (theParallel) {
    // A first walk notes the sets in the order of their first use; their tables are made
    // on all cores; the walk proper then finds every table made.
    aConverter.SetCollecting (true);
    WalkRoots (theModel, aConverter);
    aConverter.CollectPrototypeDefinitions();
    aConverter.SetCollecting (false);
    aConverter.ConvertCollected (true);
  }
  WalkRoots (theModel, aConverter);
  aConverter.ConvertPrototypeProperties();
}

void IFCBIM_Converter::HandDownOpenings (IFCBIM_Structure& theStructure)
{
  for (std::size_t i = 0; i < theStructure.OpeningsMap.Size(); ++i) {
    const IFCBIM_EntityHandle aHost = theStructure.OpeningsMap.Items()[i].first;
    const IFCBIM_Structure::EntityList* aParts = theStructure.Parts.Find (aHost.get());
    if (!aParts || aParts->empty()) {
      continue;
    }
    // The openings of the host as they stand now; the lists of its parts may grow the map.
    const IFCBIM_Structure::OpeningList anOpenings = theStructure.OpeningsMap.Items()[i].second;
    const IFCBIM_Structure::EntityList aPartList = *aParts;
    for (const IFCBIM_EntityHandle& aPart : aPartList) {
      IFCBIM_Structure::OpeningList& aTarget = theStructure.OpeningsMap[*aPart];
      aTarget.insert (aTarget.end(), anOpenings.begin(), anOpenings.end());
    }
  }
}

bool IFCBIM_Converter::Transfer (const IFCBase_Model& theModel, ModelData_BIMModel& theBIMModel)
{
  // 1. Units and representation contexts.
  IFCBIM_Context aContext;
  ConvertContext (theModel, aContext);
  // 2. The structure of this conversion.
  IFCBIM_Structure aStructure;
  // 3. One BIM object per handled entity, prototypes, materials.
  ConvertStructure (theModel, aStructure, myParameters && myParameters->ReadGlobalIds());
  // 4. Relationships: aggregation, containment, materials, types, voids.
  ConvertLinks (theModel, aStructure, myErrorSaver);
  // 5. Openings handed down to the aggregated parts.
  HandDownOpenings (aStructure);
  // 6. Property sets, quantities, material properties and colours; then the property
  //    sets of the type objects onto their prototypes.
  ConvertProperties (theModel, aStructure, aContext, myParameters && myParameters->ParallelProcessing());
  // 7. Geometry parts: a model of parts with lazy B-reps for every geometry element.
  IFCBIM_GeometryConverter aGeometry (aStructure, aContext, myParameters, myInfo, myProgress);
  aGeometry.SetEntityModel (&theModel);
  aGeometry.InsertHostGeometryPart();
  aGeometry.ConvertElements();
  aStructure.ForgetAppearanceAnswers();
  // 8. Part geometry merged into the aggregating elements, in the order of the parts map.
  for (std::size_t i = 0; i < aStructure.Parts.Size(); ++i) {
    const IFCBIM_EntityHandle anElement = aStructure.Parts.Items()[i].first;
    if (!MergePartGeometry (anElement, aStructure) && myErrorSaver) {
      const TCollection_ExtendedString aText ("The product structure is nested too deeply");
      const boost::intrusive_ptr<Base_HandledObject> anEntity (const_cast<IFCSchema_BaseEntity*> (anElement.get()));
      myErrorSaver->SaveImportError (anEntity, aText, TCollection_ExtendedString(), aText);
    }
  }
  // 9. The B-reps of all parts now, unless they are to be built on first use.
  if (!myParameters || !myParameters->DelayedConversion()) {
    aGeometry.FlushParts();
  }
  // 10. The converted objects that nothing attached, by instance number.
  const Base_Vector<ElementRecord> aRecords = CollectUnattachedElements (aStructure);
  // 11. A new model; the records and the project's children filed by kind.
  ModelData_BIMModel aModel;
  ModelAssembler anAssembler;
  anAssembler.AttachElements (aStructure, aRecords, myErrorSaver);
  // 12. The project's properties become the model's.
  aModel.AddProperties (anAssembler.ProjectProperties());
  // 13. The root site with the sites, buildings and storeys.
  ModelData_BIMSite aSite = anAssembler.MakeSite();
  // 14. The other top-level objects: geometry elements with geometry under the site, the
  //     rest added safely.
  auto* aSiteHost = aSite.Impl<ModelData_BIMHostImpl>();
  for (const ModelData_BIMBaseObject& anObject : anAssembler.OtherElements()) {
    if (ModelData_BIMGeometryElement::CompareType (anObject)) {
      if (ModelData_BIMGeometryElement (anObject).Geometry().NumberOfRoots() > 0) {
        aSite.Add (anObject);
      }
    } else {
      aSiteHost->AddSafe (anObject);
    }
  }
  // 15. The root.
  aModel.SetRoot (aSite);
  // 16. The new model replaces the caller's.
  theBIMModel.Swap (aModel);
  return !theBIMModel.Root().IsNull();
  // 17. The structure and the converters go on return; the objects live on in the model.
}

}
}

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
#include <IFCBase_AddressMap.hxx>
#include <IFCBase_Model.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_Classes.hxx>
#include <P21RM_ParallelFor.hxx>

#include <ModelData_BIMGeometryElement.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_Color.hxx>

#include <TCollection_ExtendedString.hxx>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <thread>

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

namespace {

using EntityList = IFCBIM_Converter::EntityList;

//! Depth limit of the walks in pieces: deep enough for real files, shallow enough for the
//! stacks of the worker threads. A piece that reaches it has the model walked again at once
//! (the walk in one piece cuts only deeper, and logs it).
constexpr std::size_t THE_PIECE_DEPTH_LIMIT = 512;

//! Entities per piece of a walk on all cores: four pieces per thread, at least 8192 entities.
std::size_t PieceSize (std::size_t theCount)
{
  const std::size_t aThreads = std::max<std::size_t> (1, std::thread::hardware_concurrency());
  return std::max<std::size_t> (8192, (theCount + 4 * aThreads - 1) / (4 * aThreads));
}

std::size_t PieceCount (std::size_t theCount, std::size_t thePiece)
{
  return (theCount + thePiece - 1) / thePiece;
}

EntityList EntitiesOf (const IFCBase_Model& theModel)
{
  EntityList anEntities;
  anEntities.reserve (theModel.Entities().size());
  for (const IFCBase_ModelEntry& anEntry : theModel.Entities()) {
    anEntities.push_back (static_cast<const IFCSchema_BaseEntity*> (anEntry.Entity.get()));
  }
  return anEntities;
}

void WalkRootsOf (const EntityList& theRoots, IFCBase_EntityVisitor& theVisitor)
{
  for (const IFCSchema_BaseEntity* anEntity : theRoots) {
    anEntity->Accept (theVisitor, true);
  }
}

//! Which of the walks over roots handle an entity: those whose visitor has a handler for
//! the entity's own class (they never climb, so no other entity does anything in them).
//! Keep in step with the handlers of IFCBIM_ContextConverter, IFCBIM_LinkConverter and
//! IFCBIM_PropertyConverter.
class WalkedRootsFinder : public IFCBase_VoidEntityVisitor<0>
{
public:
  enum Walk : unsigned { Context = 1, Links = 2, Properties = 4 };

  unsigned Walks() const noexcept { return myWalks; }
  void Reset() noexcept { myWalks = 0; }

  bool VisitEnter (const IFCSchema_IfcProject&) override { return Set (Context); }
  bool VisitEnter (const IFCSchema_IfcGeometricRepresentationSubContext&) override { return Set (Context); }
  bool VisitEnter (const IFCSchema_IfcGeometricRepresentationContext&) override { return Set (Context); }
  bool VisitEnter (const IFCSchema_IfcRelVoidsElement&) override { return Set (Links); }
  bool VisitEnter (const IFCSchema_IfcRelDefinesByType&) override { return Set (Links); }
  bool VisitEnter (const IFCSchema_IfcRelContainedInSpatialStructure&) override { return Set (Links); }
  bool VisitEnter (const IFCSchema_IfcRelAssociatesMaterial&) override { return Set (Links); }
  bool VisitEnter (const IFCSchema_IfcRelAggregates&) override { return Set (Links); }
  bool VisitEnter (const IFCSchema_IfcRelDefinesByProperties&) override { return Set (Properties); }
  bool VisitEnter (const IFCSchema_IfcMaterialProperties&) override { return Set (Properties); }
  bool VisitEnter (const IFCSchema_IfcMaterialDefinitionRepresentation&) override { return Set (Properties); }

private:
  bool Set (Walk theWalk) noexcept
  {
    myWalks |= theWalk;
    return false;
  }

  unsigned myWalks = 0;
};

//! The structure walk in pieces on all cores, each piece with a guard of its own that
//! enters each entity once: the handled levels only note their visits. Filing the visits
//! piece after piece, each entity's first one only, gives what one walk over the whole
//! model files, in its order: what a piece enters beyond what the walk before it had
//! entered is what the walk enters from the same roots, in the same order, since
//! everything reachable from an entity entered before had been entered with it. False,
//! with nothing filed, when a piece reached the depth limit.
bool WalkStructureInPieces (const EntityList& theEntities, IFCBIM_Structure& theStructure,
                            IFCBIM_StructureConverter& theConverter, bool theReadGlobalIds)
{
  using Visit = IFCBIM_StructureConverter::Visit;
  const std::size_t aPiece = PieceSize (theEntities.size());
  const std::size_t aPieces = PieceCount (theEntities.size(), aPiece);
  std::vector<std::vector<Visit>> aVisits (aPieces);
  std::vector<char> isCut (aPieces, 0);
  P21RM_ParallelFor (0, aPieces, [&] (std::size_t thePiece) {
    IFCBIM_StructureConverter aRecorder (theStructure);
    aRecorder.SetReadGlobalIds (theReadGlobalIds);
    aRecorder.SetRecording (&aVisits[thePiece]);
    IFCBase_WalkGuard aGuard (THE_PIECE_DEPTH_LIMIT, true);
    aGuard.SetLogsCuts (false);
    const std::size_t anEnd = std::min (theEntities.size(), (thePiece + 1) * aPiece);
    for (std::size_t i = thePiece * aPiece; i < anEnd && aGuard.CutWalks() == 0; ++i) {
      aGuard.Walk (*theEntities[i], aRecorder);
    }
    isCut[thePiece] = aGuard.CutWalks() != 0;
  });
  if (std::find (isCut.begin(), isCut.end(), 1) != isCut.end()) {
    return false;
  }
  // The first visit of each entity, in order; the objects they file made on all cores.
  std::vector<Visit> aFirsts;
  IFCBase_AddressMap<std::uint8_t> aMet;
  for (const std::vector<Visit>& aPieceVisits : aVisits) {
    for (const Visit& aVisit : aPieceVisits) {
      if (aMet.Insert (aVisit.Entity, 1).second) {
        aFirsts.push_back (aVisit);
      }
    }
  }
  // With the colours of the styled items and colour maps, found ahead unless a walk of
  // their styles goes deeper than a piece may (then found, and logged, while filing).
  using ColourAhead = IFCBIM_StructureConverter::ColourAhead;
  std::vector<ModelData_BaseObject> aMade (aFirsts.size());
  std::vector<ColourAhead> aColoursAhead (aFirsts.size(), ColourAhead::NotColour);
  std::vector<ModelData_Color> aColours (aFirsts.size());
  const std::size_t aMadePiece = 256;
  P21RM_ParallelFor (0, PieceCount (aFirsts.size(), aMadePiece), [&] (std::size_t thePiece) {
    const std::size_t anEnd = std::min (aFirsts.size(), (thePiece + 1) * aMadePiece);
    for (std::size_t i = thePiece * aMadePiece; i < anEnd; ++i) {
      aColoursAhead[i] = IFCBIM_StructureConverter::FindColour (aFirsts[i], THE_PIECE_DEPTH_LIMIT, aColours[i]);
      if (aColoursAhead[i] == ColourAhead::NotColour) {
        aMade[i] = theConverter.Make (aFirsts[i]);
      }
    }
  });
  for (std::size_t i = 0; i < aFirsts.size(); ++i) {
    if (aColoursAhead[i] == ColourAhead::Found) {
      theConverter.FileColour (aFirsts[i], aColours[i]);
    } else if (aColoursAhead[i] != ColourAhead::None) {
      theConverter.Replay (aFirsts[i], aFirsts[i].Make ? &aMade[i] : nullptr);
    }
  }
  return true;
}

}

IFCBIM_Converter::WalkedRoots IFCBIM_Converter::FindWalkedRoots (const EntityList& theEntities)
{
  const std::size_t aPiece = PieceSize (theEntities.size());
  const std::size_t aPieces = PieceCount (theEntities.size(), aPiece);
  std::vector<WalkedRoots> aFound (aPieces);
  const auto aFind = [&] (std::size_t thePiece) {
    WalkedRootsFinder aFinder;
    WalkedRoots& aRoots = aFound[thePiece];
    const std::size_t anEnd = std::min (theEntities.size(), (thePiece + 1) * aPiece);
    for (std::size_t i = thePiece * aPiece; i < anEnd; ++i) {
      aFinder.Reset();
      theEntities[i]->Accept (aFinder, true);
      const unsigned aWalks = aFinder.Walks();
      if (aWalks & WalkedRootsFinder::Context) {
        aRoots.Context.push_back (theEntities[i]);
      }
      if (aWalks & WalkedRootsFinder::Links) {
        aRoots.Links.push_back (theEntities[i]);
      }
      if (aWalks & WalkedRootsFinder::Properties) {
        aRoots.Properties.push_back (theEntities[i]);
      }
    }
  };
  if (aPieces > 1) {
    P21RM_ParallelFor (0, aPieces, aFind);
  } else if (aPieces == 1) {
    aFind (0);
  }
  WalkedRoots aRoots;
  for (const WalkedRoots& aPieceRoots : aFound) {
    aRoots.Context.insert (aRoots.Context.end(), aPieceRoots.Context.begin(), aPieceRoots.Context.end());
    aRoots.Links.insert (aRoots.Links.end(), aPieceRoots.Links.begin(), aPieceRoots.Links.end());
    aRoots.Properties.insert (aRoots.Properties.end(), aPieceRoots.Properties.begin(), aPieceRoots.Properties.end());
  }
  return aRoots;
}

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

void IFCBIM_Converter::WalkRoots (const IFCBase_Model& theModel, const EntityList* theRoots,
                                  IFCBase_EntityVisitor& theVisitor)
{
  if (theRoots) {
    WalkRootsOf (*theRoots, theVisitor);
  } else {
    WalkRoots (theModel, theVisitor);
  }
}

void IFCBIM_Converter::ConvertContext (const IFCBase_Model& theModel, IFCBIM_Context& theContext, const EntityList* theRoots)
{
  IFCBIM_ContextConverter aConverter (theContext);
  WalkRoots (theModel, theRoots, aConverter);
}

void IFCBIM_Converter::ConvertLinks (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                                     const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver,
                                     const EntityList* theRoots)
{
  IFCBIM_LinkConverter aConverter (theStructure, theSaver);
  WalkRoots (theModel, theRoots, aConverter);
}

void IFCBIM_Converter::ConvertStructure (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                                         bool theReadGlobalIds, const EntityList* theEntities)
{
  IFCBIM_StructureConverter aConverter (theStructure);
  aConverter.SetReadGlobalIds (theReadGlobalIds);
  if (theEntities && WalkStructureInPieces (*theEntities, theStructure, aConverter, theReadGlobalIds)) {
    return;
  }
  WalkModel (theModel, aConverter);
}

void IFCBIM_Converter::ConvertStructure (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                                         bool theReadGlobalIds, bool theParallel)
{
  const EntityList anEntities = theParallel ? EntitiesOf (theModel) : EntityList();
  ConvertStructure (theModel, theStructure, theReadGlobalIds, theParallel ? &anEntities : nullptr);
}

void IFCBIM_Converter::ConvertProperties (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                                          const IFCBIM_Context& theContext, bool theParallel,
                                          const EntityList* theRoots)
{
  IFCBIM_PropertyConverter aConverter (theStructure, theContext);
  if (theParallel && theRoots) {
    aConverter.ConvertInPieces (*theRoots);
    return;
  }
  if (theParallel) {
    // A first walk notes the sets in the order of their first use; their tables are made
    // on all cores; the walk proper then finds every table made.
    aConverter.SetCollecting (true);
    WalkRoots (theModel, theRoots, aConverter);
    aConverter.CollectPrototypeDefinitions();
    aConverter.SetCollecting (false);
    aConverter.ConvertCollected (true);
  }
  WalkRoots (theModel, theRoots, aConverter);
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
  // 0. On all cores: the entities in a list to be cut into pieces, and the roots that the
  //    walks over roots handle (the other roots do nothing in them).
  const bool isParallel = myParameters && myParameters->ParallelProcessing();
  const bool inPieces = isParallel && theModel.Entities().size() > PieceSize (0);
  const EntityList anEntities = inPieces ? EntitiesOf (theModel) : EntityList();
  const WalkedRoots aRoots = inPieces ? FindWalkedRoots (anEntities) : WalkedRoots();
  // 1. Units and representation contexts.
  IFCBIM_Context aContext;
  ConvertContext (theModel, aContext, inPieces ? &aRoots.Context : nullptr);
  // 2. The structure of this conversion.
  IFCBIM_Structure aStructure;
  // 3. One BIM object per handled entity, prototypes, materials.
  ConvertStructure (theModel, aStructure, myParameters && myParameters->ReadGlobalIds(), inPieces ? &anEntities : nullptr);
  // 4. Relationships: aggregation, containment, materials, types, voids.
  ConvertLinks (theModel, aStructure, myErrorSaver, inPieces ? &aRoots.Links : nullptr);
  // 5. Openings handed down to the aggregated parts.
  HandDownOpenings (aStructure);
  // 6. Property sets, quantities, material properties and colours; then the property
  //    sets of the type objects onto their prototypes.
  ConvertProperties (theModel, aStructure, aContext, isParallel, inPieces ? &aRoots.Properties : nullptr);
  // 7. Geometry parts: a model of parts with lazy B-reps for every geometry element.
  IFCBIM_GeometryConverter aGeometry (aStructure, aContext, myParameters, myInfo, myProgress);
  aGeometry.SetEntityModel (&theModel);
  aGeometry.InsertHostGeometryPart();
  aGeometry.PrepareAppearances();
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

/*
 * Converts an entity model by a depth-first walk over an index built from it. Convert prepares the
 * index, the target's layers and the converter, then hands over to Walker, which maps a product,
 * enters it, goes on to its children or mapped representations, and leaves it. The converter and
 * its builder keep the current position as stacks, so an enter needs its leave even when a mapping
 * throws; the walker records what it entered for that purpose. A failure is caught and reported at
 * the product it arose in, and the walk goes on with the next one.
 */
#include <IFCModelG_ModelWalker.hxx>

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_Model.hxx>
#include <IFCG_Helper.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCModelG_ProductStructureConverter.hxx>
#include <IFCModelG_StructuredModel.hxx>
#include <IFCModelG_StructuredModelBuilder.hxx>

#include <IFCSchema_IfcFeatureElementSubtraction.hxx>
#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcPresentationLayerAssignment.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRelAggregates.hxx>
#include <IFCSchema_IfcRelContainedInSpatialStructure.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationMap.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Layer.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_ModelImpl.hxx>

#include <Standard_Failure.hxx>
#include <TCollection_ExtendedString.hxx>

#include <string>
#include <unordered_set>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! Products and mapped representations nested deeper than this are not walked.
const std::size_t THE_DEPTH_LIMIT = 1000;
const char THE_TOO_DEEP[] = "The product structure is nested too deeply";

// A failure without a message is reported under its type name, so that the entry is not blank.
TCollection_ExtendedString TextOf (const Standard_Failure& theFailure)
{
  const char* aText = theFailure.GetMessageString();
  return TCollection_ExtendedString (aText && *aText ? aText : theFailure.DynamicType()->Name(), true);
}

class Walker
{
public:
  Walker (const IFCModelG_StructuredModel& theIndex, IFCModelG_ProductStructureConverter& theConverter,
          IFCBase_ImportErrorSaver& theSaver, Base_ProgressStatus& theStatus)
    : myIndex (theIndex), myConverter (theConverter), mySaver (theSaver), myStatus (theStatus)
  {
  }

  // Takes the project's related products first and the root products after them, inside the
  // project's instance if that could be entered. A product found in both lists is converted once,
  // because myWalked knows it by then.
  void WalkAll()
  {
    const IFCSchema_IfcRelAggregatesHandle& aProject = myIndex.ProjectDecomposition();
    bool isEntered = false;
    if (aProject) {
      try {
        const auto aTarget = myConverter.Map (*aProject);
        myConverter.Builder().VisitEnterInstance (aTarget.get(), true);
        // Set only after the enter succeeded, so the leave at the end cannot close an instance
        // that was never opened.
        isEntered = true;
      } catch (const Standard_Failure& theFailure) {
        Report (*aProject, theFailure);
      }
      for (const auto& anObject : aProject->RelatedObjects) {
        if (const auto* aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (anObject.get())) {
          WalkProduct (*aProduct, 0);
        }
      }
    }
    for (const auto& aProduct : myIndex.RootProductsInFileOrder()) {
      if (aProduct) {
        WalkProduct (*aProduct, 0);
      }
    }
    if (isEntered) {
      myConverter.Builder().VisitLeaveInstance();
    }
  }

private:
  //! What the walk entered inside the product being walked, to leave on a failure.
  struct Entered
  {
    const IFCSchema_IfcMappedItem* Item; //!< a mapped item, or null for a representation's instance
  };

  // The path is read from the builder at the moment of the call, so a failure has to be reported
  // before anything is left.
  void Report (const IFCSchema_BaseEntity& theEntity, const TCollection_ExtendedString& theText)
  {
    mySaver.SaveImportError (boost::intrusive_ptr<Base_HandledObject> (const_cast<IFCSchema_BaseEntity*> (&theEntity)),
                             theText, myConverter.Builder().CurrentPath(), theText);
  }

  void Report (const IFCSchema_BaseEntity& theEntity, const Standard_Failure& theFailure)
  {
    Report (theEntity, TextOf (theFailure));
  }

  void WalkProduct (const IFCSchema_IfcProduct& theProduct, std::size_t theDepth)
  {
    // Once cancelled, each further call returns here and the recursion unwinds through its normal
    // leaves. Subtraction features get no place in the structure; the converter hands openings to
    // the geometry of the elements they cut.
    if (myStatus.WasCanceled() || dynamic_cast<const IFCSchema_IfcFeatureElementSubtraction*> (&theProduct)) {
      return;
    }
    const auto aDecompositions = myIndex.GetDecompositions (theProduct);
    const bool isDecomposed = aDecompositions && !aDecompositions->empty();
    const IFCSchema_IfcProductRepresentation* aShape =
      theProduct.Representation ? theProduct.Representation->get() : nullptr;
    // A product with neither children nor shape is skipped before it is marked. The insert fails
    // for a product met before, which also ends a decomposition that leads back to itself.
    if ((!isDecomposed && !aShape) || !myWalked.insert (&theProduct).second) {
      return;
    }
    // Bounds the call stack: depths 0 to 999 are walked, a product at depth 1000 is reported and
    // its children are not visited from here.
    if (theDepth >= THE_DEPTH_LIMIT) {
      Report (theProduct, TCollection_ExtendedString (THE_TOO_DEEP));
      return;
    }
    std::vector<Entered> anEntered;
    bool isProductEntered = false;
    try {
      // Mapped before it is entered: the converter computes the instance's transformation against
      // the axes on top of its stack, which must still be the parent's. Entering first would
      // compare the product with itself and lose its offset.
      const auto aTarget = myConverter.Map (theProduct);
      myConverter.VisitEnter (theProduct, aTarget, true);
      isProductEntered = true;
      if (isDecomposed) {
        // Only the first relation makes the host's assembly (and its own part).
        const IFCSchema_IfcRelationship* aFirst = aDecompositions->front().get();
        if (const auto* anAggregation = dynamic_cast<const IFCSchema_IfcRelAggregates*> (aFirst)) {
          myConverter.Map (*anAggregation);
        } else if (const auto* aContainment = dynamic_cast<const IFCSchema_IfcRelContainedInSpatialStructure*> (aFirst)) {
          myConverter.Map (*aContainment);
        }
        // Children come from every relation, whichever was mapped above: a storey with an
        // aggregation and a containment gets the children of both.
        for (const auto& aRelation : *aDecompositions) {
          if (const auto* anAggregation = dynamic_cast<const IFCSchema_IfcRelAggregates*> (aRelation.get())) {
            for (const auto& anObject : anAggregation->RelatedObjects) {
              if (const auto* aChild = dynamic_cast<const IFCSchema_IfcProduct*> (anObject.get())) {
                WalkProduct (*aChild, theDepth + 1);
              }
            }
          } else if (const auto* aContainment =
                       dynamic_cast<const IFCSchema_IfcRelContainedInSpatialStructure*> (aRelation.get())) {
            for (const auto& aChild : aContainment->RelatedElements) {
              if (aChild) {
                WalkProduct (*aChild, theDepth + 1);
              }
            }
          }
        }
      } else {
        const auto aTarget2 = myConverter.Map (*aShape);
        // A shape without mapped representations comes back as a finished part; only an assembly
        // still has to be filled.
        if (aTarget2 && ModelData_Assembly::CompareType (aTarget2->Element())) {
          // Holds the representations open on the current path, not all those met, so several
          // items may share one source. A failure skips the erase in WalkRepresentation, but the
          // set ends with this block anyway.
          std::unordered_set<const void*> aPath;
          for (const auto& aRepresentation : aShape->Representations) {
            if (aRepresentation) {
              WalkRepresentation (*aRepresentation, anEntered, aPath, theDepth + 1);
            }
          }
        }
      }
      myConverter.VisitLeave (theProduct);
    } catch (const Standard_Failure& theFailure) {
      Report (theProduct, theFailure);
      // Undoes in reverse order what was still open. A mapped item goes through the converter,
      // which must drop its transformation too. A failure inside a mapped source leaves the
      // source, then the item, then the outer representation, and last the product.
      for (auto anIter = anEntered.rbegin(); anIter != anEntered.rend(); ++anIter) {
        if (anIter->Item) {
          myConverter.VisitLeave (*anIter->Item);
        } else {
          myConverter.Builder().VisitLeaveInstance();
        }
      }
      if (isProductEntered) {
        myConverter.VisitLeave (theProduct);
      }
    }
  }

  // Builds an assembly for a mapped representation, an instance for each mapped item in it, and
  // below that whatever the item's source gives. An enter is followed by an entry in theEntered
  // that goes away after the leave, so the list tells what a failure has to undo.
  void WalkRepresentation (const IFCSchema_IfcRepresentation& theRepresentation, std::vector<Entered>& theEntered,
                           std::unordered_set<const void*>& thePath, std::size_t theDepth)
  {
    if (theDepth >= THE_DEPTH_LIMIT) {
      Report (theRepresentation, TCollection_ExtendedString (THE_TOO_DEEP));
      return;
    }
    const auto aTarget = myConverter.Map (theRepresentation);
    if (!IFCG_Helper::IsMappedRepresentation (theRepresentation)) {
      return;
    }
    myConverter.Builder().VisitEnterInstance (aTarget.get(), true);
    theEntered.push_back (Entered {nullptr});
    thePath.insert (&theRepresentation);
    for (const auto& anItem : theRepresentation.Items) {
      const auto* aMapped = dynamic_cast<const IFCSchema_IfcMappedItem*> (anItem.get());
      if (!aMapped) {
        continue;
      }
      // Map also pushes the item's transformation, which the geometry and openings below need;
      // VisitLeave for the item takes it off again.
      const auto anItemTarget = myConverter.Map (*aMapped);
      myConverter.Builder().VisitEnterInstance (anItemTarget.get(), true);
      theEntered.push_back (Entered {aMapped});
      const IFCSchema_IfcRepresentation* aSource =
        aMapped->MappingSource ? aMapped->MappingSource->MappedRepresentation.get() : nullptr;
      // A source already open on this path would recurse without end, so it is passed over.
      if (aSource && thePath.count (aSource) == 0) {
        WalkRepresentation (*aSource, theEntered, thePath, theDepth + 1);
      }
      myConverter.VisitLeave (*aMapped);
      theEntered.pop_back();
    }
    thePath.erase (&theRepresentation);
    myConverter.Builder().VisitLeaveInstance();
    theEntered.pop_back();
  }

  const IFCModelG_StructuredModel& myIndex;
  IFCModelG_ProductStructureConverter& myConverter;
  IFCBase_ImportErrorSaver& mySaver;
  Base_ProgressStatus& myStatus;
  std::unordered_set<const void*> myWalked;
};

}

bool IFCModelG_ModelWalker::Convert (const std::shared_ptr<IFCBase_Model>& theModel,
                                     const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                     ModelData_Model& theTarget, Base_ProgressStatus& theStatus,
                                     const std::shared_ptr<Base_RWInfo>& theInfo)
{
  if (!theModel) {
    return false;
  }
  const auto aSaver = std::make_shared<IFCBase_ImportErrorSaver> (theInfo);
  std::shared_ptr<IFCModelG_StructuredModel> anIndex;
  try {
    anIndex = IFCModelG_StructuredModelBuilder::Build (*theModel, aSaver,
                                                       theParameters && theParameters->ParallelProcessing());
  } catch (const Standard_Failure& theFailure) {
    const TCollection_ExtendedString aText = TextOf (theFailure);
    aSaver->SaveImportError (boost::intrusive_ptr<Base_HandledObject>(), aText, TCollection_ExtendedString(), aText);
    return false;
  }
  if (!anIndex) {
    return false;
  }

  // The conversion matches layers by name; they are made here, once per name.
  ModelData_ModelImpl& aTargetImpl = theTarget.Impl();
  // The layers have to exist before the walk, since the converter attaches only those it finds in
  // the target. The target's list is read again for each assignment: the names A, B, A on an empty
  // target give two layers.
  for (const auto& anAssignment : anIndex->Layers()) {
    if (!anAssignment) {
      continue;
    }
    const Base_UTF16String aName (anAssignment->Name);
    bool isPresent = false;
    for (const ModelData_Layer& aLayer : aTargetImpl.Layers()) {
      if (aLayer.Name() == aName) {
        isPresent = true;
        break;
      }
    }
    if (!isPresent) {
      aTargetImpl.AddLayer (ModelData_Layer (aName));
    }
  }

  IFCModelG_ProductStructureConverter aConverter (anIndex, theTarget, theParameters, theInfo, aSaver);
  aConverter.SetEntityModel (theModel.get());
  Walker aWalker (*anIndex, aConverter, *aSaver, theStatus);
  aWalker.WalkAll();
  return !theStatus.WasCanceled();
}

}
}

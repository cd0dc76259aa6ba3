/*
 * Chooses between writing a part's B-rep directly, writing a temporary mesh of it, and writing the
 * part's own polygonal data, then collects the styled items of what was written. All three roads
 * go through the same visitor, which appends to the representation list of the part converter. The
 * surface style is put into the shared context before any item is converted, and the styled items
 * are gathered once the representations are complete. Shapes may be converted in parallel, but the
 * lists are filled outside those loops.
 */
#include <IFCModelWG_PartConverter.hxx>

#include <Base_ImportErrorImpl.hxx>
#include <Base_ProgressScope.hxx>
#include <Base_RWInfo.hxx>
#include <Base_SharedRecord.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCModelWG_BRepRepresentationConverter.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCModelWG_PolyConverter.hxx>
#include <IFCWG_AppearanceHelper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWG_StyledItemsCreator.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelAlgo_SceneGraphConverter.hxx>
#include <ModelData_IndexedTriangleSet.hxx>
#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyPointSet.hxx>

#include <string>

namespace mirol {
namespace internal {

IFCModelWG_PartConverter::RepresentationConverter::~RepresentationConverter() = default;

// The part is held by reference, so it must outlive this converter.
IFCModelWG_PartConverter::IFCModelWG_PartConverter (const ModelData_Part& thePart,
                                                    const std::shared_ptr<IFCModelWG_PartConverterContext>& theContext,
                                                    const Base_ProgressStatus& theStatus)
  : myProgressStatus (theStatus), myPart (thePart), myContext (theContext)
{
}

IFCModelWG_PartConverter::~IFCModelWG_PartConverter() = default;

namespace {

// Reports one body the mesher could not handle, by its number in the mesher's failure list.
// Without read/write information there is nowhere to put the error and it is dropped.
void ReportMeshFailure (const IFCModelWG_PartConverterContext& theContext, const ModelData_Part& thePart,
                        std::size_t theBody)
{
  if (!theContext.myInfo) {
    return;
  }
  const std::string aBody = "body " + std::to_string (theBody);
  theContext.myInfo->ImportErrors().push_back (Base_ImportError (Base_MakeShared<Base_ImportErrorImpl> (
    Base_UTF16String ("Failed to mesh body"), thePart.Name(), Base_UTF16String (aBody), theContext.myName)));
}

}

void IFCModelWG_PartConverter::ConvertPart()
{
  const IFC_WriterParametersImpl& aParameters = *myContext->myParameters;

  // The B-rep road for IFC4 with the B-rep switch on; otherwise the B-rep is meshed for
  // this conversion only (the part keeps its representations).
  int aMask = ModelData_Part::PolyMask;
  // Kept apart from aMesh.IsNull(): when meshing gives nothing, the part is written without
  // representations instead of falling back to its own polygonal data.
  bool anIsMeshed = false;
  ModelData_PolyRepresentation aMesh (ModelData_BaseObject {});
  const ModelData_BRepRepresentation aBRep = myPart.BRepRepresentation();
  if (!aBRep.IsNull()) {
    // Both conditions must hold for the B-rep road: with the switch on but another version than
    // IFC4, the B-rep is still meshed.
    if (!aParameters.WriteBRep() || aParameters.Version() != IFC_WriterVersion::IFC4) {
      std::vector<std::size_t> aFailed;
      aMesh = ModelAlgo_SceneGraphConverter::MeshBRep (
        aBRep, true,
        ModelAlgo_BRepMesherParameters (ModelAlgo_BRepMesherParameters::Medium, false),
        Base_UTF16String(), &aFailed);
      // A failed body costs an error each, but the mesh of the remaining bodies is still written.
      for (const std::size_t aBody : aFailed) {
        ReportMeshFailure (*myContext, myPart, aBody);
      }
      anIsMeshed = true;
    } else {
      aMask = ModelData_Part::BRepMask;
    }
  }

  Base_ProgressScope aScope (myProgressStatus, -1.f);

  const ModelData_Appearance anAppearance = myPart.Appearance();
  if (!anAppearance.IsNull()) {
    // The appearance and style are written into the context, so two parts converted at the same
    // time with one context would overwrite each other's style. A part without appearance leaves
    // both fields as they were.
    myContext->myAppearance = anAppearance;
    myContext->myStyle = IFCWG_AppearanceHelper::CreateSurfaceStyle (anAppearance);
  }

  RepresentationConverter aConverter (*this, aScope);
  // The temporary mesh does not belong to the part, so Accept could not reach it and the visitor
  // is called directly.
  if (anIsMeshed) {
    if (!aMesh.IsNull()) {
      aConverter (aMesh);
    }
  } else {
    // The mask names one kind of representation, so a part that has both a B-rep and polygonal
    // data is not written twice.
    myPart.Accept (aConverter, aMask);
  }

  // Has to follow the conversion, because the creator walks the finished representations. Its
  // items are copied out below, as it lives only until the end of this method.
  IFCWG_StyledItemsCreator aCreator (myContext->myItemStyles);
  for (const IFCSchema_IfcShapeRepresentationHandle& aRepresentation : myRepresentations) {
    if (aRepresentation) {
      aRepresentation->Accept (aCreator, true);
    }
  }
  myStyledItems.insert (myStyledItems.end(), aCreator.StyledItems().begin(), aCreator.StyledItems().end());
}

void IFCModelWG_PartConverter::RepresentationConverter::operator() (const ModelData_BRepRepresentation& theRepresentation)
{
  if (myConverter->myProgressStatus.WasCanceled()) {
    return;
  }
  Base_ProgressScope aScope (*myScope, 1.f);
  const IFCModelWG_BRepRepresentationConverter aConverter (myConverter->myProgressStatus, myConverter->myContext);
  const IFCModelWG_BRepRepresentationConverter::RepresentationList aList = aConverter (theRepresentation);
  // Appends instead of assigning, so representations from an earlier visit are kept.
  myConverter->myRepresentations.insert (myConverter->myRepresentations.end(), aList.begin(), aList.end());
}

void IFCModelWG_PartConverter::RepresentationConverter::operator() (const ModelData_PolyRepresentation& theRepresentation)
{
  if (myConverter->myProgressStatus.WasCanceled()) {
    return;
  }
  Base_ProgressScope aScope (*myScope, 1.f);
  Base_ProgressStatus aStatus = myConverter->myProgressStatus;
  const std::shared_ptr<IFCModelWG_PartConverterContext> aContext = myConverter->myContext;
  if (theRepresentation.IsNull()) {
    return;
  }
  const ModelData_PolyShapeList aShapes = theRepresentation.Get();
  const std::size_t aNbShapes = aShapes.Size();
  if (aNbShapes == 0) {
    return;
  }
  // One slot per shape lets parallel steps store their results without touching the shared
  // representation list, and keeps the shape order.
  std::vector<IFCSchema_IfcShapeRepresentationHandle> aSlots (aNbShapes);
  Base_ProgressScope aShapesScope (aStatus, -1.f);
  aShapesScope.SetRange (0.f, static_cast<float> (aNbShapes));
  const auto aShapeStep = [&] (std::size_t i) {
    Base_ProgressScope aShapeScope (aShapesScope, 1.f);
    const ModelData_PolyVertexSet& aShape = aShapes.Element (i);
    const ModelData_TypeId aType = aShape.TypeId();
    IFCSchema_IfcRepresentationItemHandle anItem;
    // Stays null for a shape of another type. It is read only when anItem is set, and each branch
    // that can set anItem also sets this.
    const char* aRepresentationType = nullptr;
    if (aType == ModelData_IndexedTriangleSet::GetTypeId()) {
      anItem = ConvertTriangleSet (ModelData_IndexedTriangleSet (aShape), *aContext);
      // A triangle set can come back as a faceted brep or as another item, so the type is taken
      // from the item actually made and not from the shape.
      aRepresentationType = dynamic_cast<const IFCSchema_IfcFacetedBrep*> (anItem.get()) ? "Brep" : "SurfaceModel";
    } else if (aType == ModelData_PolyLineSet::GetTypeId()) {
      anItem = ConvertPolyLineSet (ModelData_PolyLineSet (aShape), *aContext);
      aRepresentationType = "GeometricSet";
    } else if (aType == ModelData_PolyPointSet::GetTypeId()) {
      // A curve set of points is a "GeometricSet" ("PointCloud" asks for bare points or
      // point lists).
      anItem = ConvertPointSet (ModelData_PolyPointSet (aShape), *aContext);
      aRepresentationType = "GeometricSet";
    }
    // Unlike on the B-rep road, items are not grouped by kind: three triangle sets that convert
    // give three representations.
    if (anItem) {
      Base_Vector<IFCSchema_IfcRepresentationItemHandle> anItems {anItem};
      aSlots[i] = CreateShapeRepresentation (aContext->myContext, Base_String ("Body"), Base_String (aRepresentationType),
                                             anItems);
    }
  };
  if (!aContext->myParameters->ParallelProcessing() || aNbShapes < 2) {
    for (std::size_t i = 0; i < aNbShapes; ++i) {
      aShapeStep (i);
    }
  } else {
    IFCG_ParallelFor (0, aNbShapes, aShapeStep);
  }
  // Shapes without an item leave gaps that are skipped here: if shape 1 of 0, 1 and 2 gives none,
  // the list receives those of 0 and 2, in that order.
  for (const IFCSchema_IfcShapeRepresentationHandle& aSlot : aSlots) {
    if (aSlot) {
      myConverter->myRepresentations.push_back (aSlot);
    }
  }
}

}
}

/*
 * Wraps each root of a product-structure model in a custom geometry element and puts these
 * elements under one new site. The site is filled completely before the target gets it, and any
 * earlier root of the target is replaced.
 */
#include <ModelData_BIMFromModelConverter.hxx>

#include <Base_ProgressScope.hxx>
#include <Base_ProgressStatus.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_PropertyTable.hxx>
#include <ModelData_SceneGraphElement.hxx>

namespace mirol {

bool ModelData_BIMFromModelConverter::Convert (const ModelData_Model& theSource, ModelData_BIMModel& theTarget,
                                               Base_ProgressStatus& theProgress, bool /*theFlag*/)
{
  Base_ProgressScope aScope (theProgress);
  ModelData_BIMSite aSite;
  aSite.SetName (theSource.Name());
  // Cancellation is polled before each root, so a root once begun is finished. After a cancelled
  // run the target still receives the site with the elements made so far, and only the result
  // tells the caller.
  for (ModelData_Model::ElementIterator anIt (theSource); anIt.HasNext() && !theProgress.WasCanceled();) {
    const ModelData_SceneGraphElement aRoot = anIt.Next();
    ModelData_BIMCustomGeometryElement anElement;
    anElement.SetName (aRoot.Name());
    ModelData_Model aGeometry (aRoot.Name());
    aGeometry.AddRoot (aRoot);
    anElement.SetGeometry (aGeometry);
    const ModelData_PropertyTable aTable = aRoot.Properties();
    if (aTable.SharedImpl()) {
      anElement.Properties().Add (aTable);
    }
    aSite.Add (anElement);
  }
  theTarget.SetRoot (aSite);
  return !aSite.IsNull() && !theProgress.WasCanceled();
}

}

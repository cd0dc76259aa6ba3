#include <ModelData_BIMFromModelConverter.hxx>

#include <Base_ProgressScope.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_Model.hxx>

namespace mirol {

bool ModelData_BIMFromModelConverter::Convert (const ModelData_Model& theSource, ModelData_BIMModel& theTarget,
                                               Base_ProgressStatus& theProgress, bool /*theFlag*/)
{
  // One site holding one custom geometry element per root, named after the root, whose
  // geometry is a model holding that root.
  Base_ProgressScope aScope (theProgress);
  if (theSource.IsEmpty()) {
    return !aScope.WasCanceled();
  }
  ModelData_BIMSite aSite;
  aSite.SetName (theSource.Name());
  for (ModelData_Model::ElementIterator anIt (theSource); anIt.HasNext();) {
    if (aScope.WasCanceled()) {
      return false;
    }
    const ModelData_SceneGraphElement aRoot = anIt.Next();
    ModelData_Model aGeometry (aRoot.Name());
    aGeometry.AddRoot (aRoot);
    ModelData_BIMCustomGeometryElement anElement;
    anElement.SetName (aRoot.Name());
    anElement.SetGeometry (aGeometry);
    aSite.Add (anElement);
  }
  theTarget.SetRoot (aSite);
  return !aScope.WasCanceled();
}

}

/*
 * Compares every assignment name with the layer names in turn, so the cost grows with the product
 * of both list sizes.
 */
#include <IFCModelG_Layers.hxx>

#include <IFCSchema_IfcPresentationLayerAssignment.hxx>

namespace mirol {
namespace internal {

std::vector<ModelData_Layer> IFCModelG_Layers::Find (
  const Base_Vector<boost::intrusive_ptr<IFCSchema_IfcPresentationLayerAssignment>>& theAssignments,
  const Base_Vector<ModelData_Layer>& theLayers)
{
  std::vector<ModelData_Layer> aResult;
  aResult.reserve (theAssignments.size());
  for (const auto& anAssignment : theAssignments) {
    if (!anAssignment) {
      continue;
    }
    const Base_UTF16String aName (anAssignment->Name);
    for (const ModelData_Layer& aLayer : theLayers) {
      if (aLayer.Name() == aName) {
        aResult.push_back (aLayer);
        // One match is enough: an assignment adds at most one layer, but two assignments of the
        // same name add it twice.
        break;
      }
    }
  }
  return aResult;
}

}
}

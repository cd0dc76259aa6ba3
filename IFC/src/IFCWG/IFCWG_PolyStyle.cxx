/*
 * Chooses the presentation style of a converted poly set and stores it in the part's map under the
 * representation item made from the set.
 */
#include <IFCWG_Styles.hxx>

#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCWG_AppearanceHelper.hxx>
#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyVertexSet.hxx>

namespace mirol {
namespace internal {

void AddPolyStyle (IFCModelWG_PartConverterContext& thePart, const ModelData_PolyVertexSet& theSet,
                   const IFCSchema_IfcRepresentationItemHandle& theItem)
{
  if (!theItem) {
    return;
  }
  const ModelData_Appearance anAppearance = theSet.Appearance();
  IFCSchema_IfcPresentationStyleHandle aStyle;
  if (anAppearance.IsNull()) {
    // The part's style may itself be null: nothing is inserted then, so a later call can still
    // record a style for theItem.
    aStyle = thePart.myStyle;
  } else if (theSet.TypeId() == ModelData_PolyLineSet::GetTypeId()) {
    aStyle = IFCWG_AppearanceHelper::CreateCurveStyle (anAppearance);
  } else {
    aStyle = IFCWG_AppearanceHelper::CreateSurfaceStyle (anAppearance);
  }
  if (aStyle) {
    thePart.myItemStyles.insert (std::make_pair (theItem, aStyle));
  }
}

}
}

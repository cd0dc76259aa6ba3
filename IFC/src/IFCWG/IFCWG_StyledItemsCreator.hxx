#ifndef IFCWG_StyledItemsCreator_HeaderFile
#define IFCWG_StyledItemsCreator_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_ForwardingVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCSchema_Classes.hxx>

#include <unordered_map>
#include <vector>

namespace mirol {
namespace internal {

//! Makes the styled items of a part: given to Accept (with supertypes) of each of the
//! part's shape representations, it makes one IfcStyledItem for every visited item of
//! the styled kinds that has a style in the part's item-style map, once per item however
//! often it is reached. The styled items are read afterwards, in the order they were made.
class MIROLIFC_EXPORT IFCWG_StyledItemsCreator
  : public IFCBase_ForwardingVisitor<IFCWG_StyledItemsCreator, IFCBase_VoidEntityVisitor<1>,
                                     IFCSchema_IfcShellBasedSurfaceModel,
                                     IFCSchema_IfcRepresentationContext,
                                     IFCSchema_IfcPolyLoop,
                                     IFCSchema_IfcOpenShell,
                                     IFCSchema_IfcManifoldSolidBrep,
                                     IFCSchema_IfcGeometricSet,
                                     IFCSchema_IfcGeometricCurveSet,
                                     IFCSchema_IfcFaceSurface,
                                     IFCSchema_IfcEdgeLoop,
                                     IFCSchema_IfcEdgeCurve,
                                     IFCSchema_IfcCompositeCurve,
                                     IFCSchema_IfcClosedShell,
                                     IFCSchema_IfcAdvancedFace,
                                     IFCSchema_IfcAdvancedBrepWithVoids>
{
public:
  explicit IFCWG_StyledItemsCreator (const IFCModelWG_PartConverterContext::ItemStyleMap& theStyles);
  ~IFCWG_StyledItemsCreator() override;

  IFCWG_StyledItemsCreator (const IFCWG_StyledItemsCreator&) = delete;
  IFCWG_StyledItemsCreator& operator= (const IFCWG_StyledItemsCreator&) = delete;

  //! The visit of an item of the styled kinds: styles it and goes on into it.
  bool Enter (const IFCSchema_IfcRepresentationItem& theItem);
  //! A poly loop is styled; what it holds is not.
  bool Enter (const IFCSchema_IfcPolyLoop& theLoop);
  //! A geometric set is not styled itself: its elements get its style, and it is not
  //! gone into.
  bool Enter (const IFCSchema_IfcGeometricSet& theSet);
  //! A geometric curve set is styled as an item of its own.
  bool Enter (const IFCSchema_IfcGeometricCurveSet& theSet);
  //! Nothing below a representation context is styled.
  bool Enter (const IFCSchema_IfcRepresentationContext& theContext);

  //! The styled items made so far, in the order they were made.
  const std::vector<IFCSchema_IfcStyledItemHandle>& StyledItems() const noexcept { return myStyledItems; }

private:
  //! Makes the styled item of theItem with theStyle unless it has one (a null style: nothing).
  void StyleWith (const IFCSchema_IfcRepresentationItem& theItem, const IFCSchema_IfcPresentationStyleHandle& theStyle);
  //! Styles theItem with its recorded style.
  void Style (const IFCSchema_IfcRepresentationItem& theItem);

  std::vector<IFCSchema_IfcStyledItemHandle> myStyledItems;
  const IFCModelWG_PartConverterContext::ItemStyleMap* myStyles;
  std::unordered_map<const IFCSchema_IfcRepresentationItem*, IFCSchema_IfcStyledItemHandle> myIndex;
};

}
}

#endif

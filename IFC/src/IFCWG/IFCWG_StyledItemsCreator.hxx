#ifndef IFCWG_StyledItemsCreator_HeaderFile
#define IFCWG_StyledItemsCreator_HeaderFile

#include <IFCBase_Export.hxx>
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
class MIROLIFC_EXPORT IFCWG_StyledItemsCreator : public IFCBase_VoidEntityVisitor<1>
{
public:
  explicit IFCWG_StyledItemsCreator (const IFCModelWG_PartConverterContext::ItemStyleMap& theStyles);
  ~IFCWG_StyledItemsCreator() override;

  IFCWG_StyledItemsCreator (const IFCWG_StyledItemsCreator&) = delete;
  IFCWG_StyledItemsCreator& operator= (const IFCWG_StyledItemsCreator&) = delete;

  using IFCBase_VoidEntityVisitor<1>::VisitEnter;

  bool VisitEnter (const IFCSchema_IfcShellBasedSurfaceModel& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRepresentationContext& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPolyLoop& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcOpenShell& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcManifoldSolidBrep& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcGeometricSet& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcGeometricCurveSet& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFaceSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcEdgeLoop& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcEdgeCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCompositeCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcClosedShell& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcAdvancedFace& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcAdvancedBrepWithVoids& theEntity) override;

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

#ifndef IFCModelG_SubshapeAttributeConverter_HeaderFile
#define IFCModelG_SubshapeAttributeConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_ForwardingVisitor.hxx>
#include <IFCBase_UniqueEntityVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcConnectedFaceSet.hxx>
#include <IFCSchema_IfcExtrudedAreaSolid.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcFaceBasedSurfaceModel.hxx>
#include <IFCSchema_IfcGeometricSet.hxx>
#include <IFCSchema_IfcManifoldSolidBrep.hxx>
#include <IFCSchema_IfcRevolvedAreaSolid.hxx>
#include <IFCSchema_IfcShellBasedSurfaceModel.hxx>
#include <IFCSchema_IfcStyledItem.hxx>
#include <IFCSchema_IfcSurfaceCurveSweptAreaSolid.hxx>
#include <IFCSchema_IfcTessellatedFaceSet.hxx>
#include <ModelG_SubshapeModifier.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;
class IFCModelG_StructuredModel;
class ModelData_ModelImpl;

//! Finds the styled item of a representation item: walked over an item, it looks up each
//! representation item it meets (the item first) in the index until one has a styled
//! item.
class MIROLIFC_EXPORT StyledItemProvider : public IFCBase_VoidEntityVisitor<1>
{
public:
  explicit StyledItemProvider (const IFCModelG_StructuredModel& theModel) : myModel (&theModel), myIsFound (false) {}
  ~StyledItemProvider() override;

  using IFCBase_VoidEntityVisitor<1>::VisitEnter;
  bool VisitEnter (const IFCSchema_IfcRepresentationItem& theEntity) override;

  bool IsFound() const noexcept { return myIsFound; }
  const boost::intrusive_ptr<IFCSchema_IfcStyledItem>& StyledItem() const noexcept { return myStyledItem; }

private:
  const IFCModelG_StructuredModel* myModel;
  boost::intrusive_ptr<IFCSchema_IfcStyledItem> myStyledItem;
  bool myIsFound;
};

//! The two kinds of sub-shape items: a solid is not entered, a shell is (the first time).
struct IFCModelG_SubshapeSolid
{
};
struct IFCModelG_SubshapeShell
{
};

//! Sets the sources, layers and the one colour of a body's sub-shapes: walked over the
//! body's item (Convert), it gives each solid (swept area solids of the three kinds,
//! boolean results), each shell (B-reps, surface models, geometric sets, connected face
//! sets, faces) and each tessellated face set it meets, once each, its source, its
//! layers and, until one is set, the colour of its styled item (for a face set first
//! that of a uniform colour map). Solids and face sets are not entered; shells are,
//! every other entity is walked through.
class MIROLIFC_EXPORT IFCModelG_SubshapeAttributeConverter
  : public IFCBase_ForwardingVisitor<IFCModelG_SubshapeAttributeConverter, IFCBase_VoidEntityVisitor<1>,
                                     IFCSchema_IfcTessellatedFaceSet,
                                     IFCBase_ForwardAs<IFCModelG_SubshapeSolid,
                                                       IFCSchema_IfcSurfaceCurveSweptAreaSolid,
                                                       IFCSchema_IfcRevolvedAreaSolid,
                                                       IFCSchema_IfcExtrudedAreaSolid,
                                                       IFCSchema_IfcBooleanResult>,
                                     IFCBase_ForwardAs<IFCModelG_SubshapeShell,
                                                       IFCSchema_IfcShellBasedSurfaceModel,
                                                       IFCSchema_IfcManifoldSolidBrep,
                                                       IFCSchema_IfcGeometricSet,
                                                       IFCSchema_IfcFaceBasedSurfaceModel,
                                                       IFCSchema_IfcFace,
                                                       IFCSchema_IfcConnectedFaceSet>>,
    private IFCBase_UniqueEntityVisitor
{
public:
  IFCModelG_SubshapeAttributeConverter (ModelData_BRepRepresentation& theRepresentation,
                                        const boost::shared_ptr<Base_GeneratorV2>& theGenerator,
                                        const Handle (BRepTools_ReShape)& theHistory,
                                        const IFCModelG_StructuredModel& theModel, ModelData_ModelImpl& theModelImpl);
  ~IFCModelG_SubshapeAttributeConverter() override;

  //! A tessellated face set: Apply with its indexed colours; not entered.
  bool Enter (const IFCSchema_IfcTessellatedFaceSet& theEntity);
  //! Apply, the walk not entering theEntity.
  bool Enter (const IFCSchema_IfcRepresentationItem& theEntity, IFCModelG_SubshapeSolid);
  //! Apply, the walk entering theEntity the first time it is met.
  bool Enter (const IFCSchema_IfcRepresentationItem& theEntity, IFCModelG_SubshapeShell);

  //! Walks theItem (with supertypes, through a walk guard).
  void Convert (const IFCSchema_IfcRepresentationItem& theItem);

  bool IsAppearanceSet() const noexcept { return myIsAppearanceSet; }

private:
  //! Gives the sub-shape of theEntity, the first time it is met, its layers, the indexed
  //! colours of theFaceSet (when given and no appearance is set) and its styled
  //! appearance; false for an entity met before.
  bool Apply (const IFCSchema_IfcRepresentationItem& theEntity,
              const IFCSchema_IfcTessellatedFaceSet* theFaceSet = nullptr);
  void ApplyItemLayers (const IFCSchema_IfcRepresentationItem& theEntity);
  void ApplyStyledAppearance (const IFCSchema_IfcRepresentationItem& theEntity);
  void ApplyIndexedColour (const IFCSchema_IfcTessellatedFaceSet& theFaceSet);

  ModelG_SubshapeModifier myModifier;
  const IFCModelG_StructuredModel* myModel;
  ModelData_ModelImpl* myModelImpl;
  bool myIsAppearanceSet;
};

}
}

#endif

#include <IFCBIM_Structure.hxx>

#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>

namespace mirol {
namespace internal {

namespace {

//! Finds the first appearance of the map among an item and the items it refers to.
class ShapeAppearanceProvider : public IFCBase_VoidEntityVisitor<1>
{
public:
  explicit ShapeAppearanceProvider (const IFCBIM_EntityMap<ModelData_Appearance>& theMap)
    : myMap (&theMap), myFound (false)
  {
  }

  bool VisitEnter (const IFCSchema_IfcRepresentationItem& theItem) override
  {
    if (myFound) {
      return false;
    }
    if (const ModelData_Appearance* anAppearance = myMap->Find (&theItem)) {
      myAppearance = *anAppearance;
      myFound = true;
    }
    return false;
  }

  const ModelData_Appearance& Appearance() const noexcept { return myAppearance; }

private:
  ModelData_Appearance myAppearance;
  const IFCBIM_EntityMap<ModelData_Appearance>* myMap;
  bool myFound;
};

}

IFCBIM_Structure::IFCBIM_Structure() = default;
IFCBIM_Structure::~IFCBIM_Structure() = default;

ModelData_BIMBaseObject IFCBIM_Structure::Element (const IFCSchema_BaseEntity& theEntity) const
{
  const IFCBIM_ElementRecord* aRecord = Elements.Find (&theEntity);
  return aRecord ? aRecord->Object : ModelData_BIMBaseObject();
}

bool IFCBIM_Structure::IsAttached (const IFCSchema_BaseEntity& theEntity) const
{
  const IFCBIM_ElementRecord* aRecord = Elements.Find (&theEntity);
  return aRecord && aRecord->Attached;
}

void IFCBIM_Structure::SetAttached (const IFCSchema_BaseEntity& theEntity)
{
  if (IFCBIM_ElementRecord* aRecord = Elements.Find (&theEntity)) {
    aRecord->Attached = true;
  }
}

ModelData_BIMHost IFCBIM_Structure::HostElement (const IFCSchema_BaseEntity& theEntity) const
{
  return ModelData_BIMHost (Element (theEntity));
}

boost::optional<ModelData_BIMCompositeElement> IFCBIM_Structure::CompositeElement (const IFCSchema_BaseEntity& theEntity) const
{
  const ModelData_BIMBaseObject anObject = Element (theEntity);
  if (!anObject.SharedImpl() || !ModelData_BIMCompositeElement::CompareType (anObject)) {
    return boost::none;
  }
  return ModelData_BIMCompositeElement (anObject);
}

ModelData_BIMGeometryElement IFCBIM_Structure::GeometryElement (const IFCSchema_BaseEntity& theEntity) const
{
  return ModelData_BIMGeometryElement (Element (theEntity));
}

ModelData_BIMGeometryElement IFCBIM_Structure::Prototype (const IFCSchema_BaseEntity& theEntity) const
{
  const ModelData_BIMGeometryElement* aPrototype = Prototypes.Find (&theEntity);
  return aPrototype ? *aPrototype : ModelData_BIMGeometryElement();
}

IFCBIM_Structure::OpeningList IFCBIM_Structure::Openings (const IFCSchema_BaseEntity& theEntity) const
{
  const OpeningList* aList = OpeningsMap.Find (&theEntity);
  return aList ? *aList : OpeningList();
}

ModelData_BIMMaterial IFCBIM_Structure::Material (const IFCSchema_BaseEntity& theEntity) const
{
  const ModelData_BIMMaterial* aMaterial = Materials.Find (&theEntity);
  return aMaterial ? *aMaterial : ModelData_BIMMaterial (ModelData_BIMBaseObject());
}

ModelData_Appearance IFCBIM_Structure::ShapeAppearance (const IFCSchema_BaseEntity& theEntity) const
{
  if (const ModelData_Appearance* anAppearance = Appearances.Find (&theEntity)) {
    return *anAppearance;
  }
  if (Appearances.Empty()) {
    return ModelData_Appearance();
  }
  ShapeAppearanceProvider aProvider (Appearances);
  IFCBase_WalkGuard aGuard (IFCBase_WalkGuard::DefaultDepthLimit, true);
  aGuard.Walk (theEntity, aProvider);
  return aProvider.Appearance();
}

}
}

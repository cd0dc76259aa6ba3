#include <IFCBIM_PropertyConverter.hxx>

#include <IFCBIM_Context.hxx>
#include <IFCBIM_PropertyValueConverter.hxx>
#include <IFCBIM_Structure.hxx>
#include <IFCG_ColorConverter.hxx>

#include <IFCSchema_Classes.hxx>

#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_Color.hxx>

namespace mirol {
namespace internal {

IFCBIM_PropertyConverter::~IFCBIM_PropertyConverter() = default;

template <class List>
ModelData_PropertyTable IFCBIM_PropertyConverter::ConvertProperties (const List& theProperties) const
{
  ModelData_PropertyTable aTable;
  IFCBIM_PropertyValueConverter aConverter (aTable, myContext);
  // The value converter does not enter a complex property again inside itself.
  for (const auto& aProperty : theProperties) {
    if (aProperty) {
      aProperty->Accept (aConverter, true);
    }
  }
  return aTable;
}

ModelData_PropertyTable IFCBIM_PropertyConverter::ConvertPropertySet (const IFCSchema_IfcPropertySetDefinition& theDefinition)
{
  const auto aCached = myTables.find (&theDefinition);
  if (aCached != myTables.end()) {
    return aCached->second;
  }
  ModelData_PropertyTable aTable (ModelData_BaseObject {});
  if (const auto* aSet = dynamic_cast<const IFCSchema_IfcPropertySet*> (&theDefinition)) {
    aTable = ConvertProperties (aSet->HasProperties);
  } else if (const auto* aQuantities = dynamic_cast<const IFCSchema_IfcElementQuantity*> (&theDefinition)) {
    aTable = ConvertProperties (aQuantities->Quantities);
  }
  if (aTable.IsNull()) {
    return aTable;
  }
  aTable.SetName (theDefinition.Name ? Base_UTF16String (*theDefinition.Name) : Base_UTF16String());
  myTables.emplace (&theDefinition, aTable);
  return aTable;
}

bool IFCBIM_PropertyConverter::VisitEnter (const IFCSchema_IfcRelDefinesByProperties& theRelation)
{
  const IFCSchema_IfcPropertySetDefinitionHandle aDefinition = theRelation.RelatingPropertyDefinition.IfcPropertySetDefinition();
  if (!aDefinition) {
    return false;
  }
  ModelData_PropertyTable aTable (ModelData_BaseObject {});
  bool isConverted = false;
  for (const auto& anObject : theRelation.RelatedObjects) {
    if (!anObject) {
      continue;
    }
    ModelData_BIMBaseObject aTarget = myStructure.Element (*anObject);
    if (!aTarget.SharedImpl()) {
      aTarget = myStructure.Prototype (*anObject);
      if (!aTarget.SharedImpl()) {
        continue;
      }
    }
    if (!isConverted) {
      aTable = ConvertPropertySet (*aDefinition);
      isConverted = true;
    }
    if (aTable.IsNull()) {
      return false;
    }
    aTarget.Properties().Add (aTable);
  }
  return false;
}

void IFCBIM_PropertyConverter::ConvertPrototypeProperties()
{
  for (const auto& anEntry : myStructure.Prototypes.Items()) {
    const auto* aType = dynamic_cast<const IFCSchema_IfcTypeObject*> (anEntry.first.get());
    if (!aType || !aType->HasPropertySets) {
      continue;
    }
    for (const auto& aDefinition : *aType->HasPropertySets) {
      if (!aDefinition) {
        continue;
      }
      const ModelData_PropertyTable aTable = ConvertPropertySet (*aDefinition);
      if (!aTable.IsNull()) {
        anEntry.second.Properties().Add (aTable);
      }
    }
  }
}

bool IFCBIM_PropertyConverter::VisitEnter (const IFCSchema_IfcMaterialProperties& theProperties)
{
  if (!theProperties.Material) {
    return false;
  }
  ModelData_BIMMaterial aMaterial = myStructure.Material (*theProperties.Material);
  if (!aMaterial.SharedImpl()) {
    return false;
  }
  ModelData_PropertyTable aTable = ConvertProperties (theProperties.Properties);
  if (!aTable.IsNull()) {
    aTable.SetName (theProperties.Name ? Base_UTF16String (*theProperties.Name) : Base_UTF16String());
    aMaterial.Properties().Add (aTable);
  }
  return false;
}

bool IFCBIM_PropertyConverter::VisitEnter (const IFCSchema_IfcMaterialDefinitionRepresentation& theRepresentation)
{
  if (!theRepresentation.RepresentedMaterial || theRepresentation.Representations.empty()) {
    return false;
  }
  ModelData_BIMMaterial aMaterial = myStructure.Material (*theRepresentation.RepresentedMaterial);
  if (!aMaterial.SharedImpl()) {
    return false;
  }
  const auto& aFirst = theRepresentation.Representations.front();
  const auto* aStyled = dynamic_cast<const IFCSchema_IfcStyledRepresentation*> (aFirst.get());
  if (!aStyled || aStyled->Items.empty()) {
    return false;
  }
  const auto* anItem = dynamic_cast<const IFCSchema_IfcStyledItem*> (aStyled->Items.front().get());
  if (!anItem) {
    return false;
  }
  ModelData_Color aColor (0.f, 0.f, 0.f, 1.f);
  ColorConverter aConverter (aColor);
  for (const auto& aStyle : anItem->Styles) {
    aConverter.Apply (aStyle);
  }
  if (aConverter.Found()) {
    aMaterial.SetAppearance (myStructure.AppearanceRepository.Insert (aColor));
  }
  return false;
}

}
}

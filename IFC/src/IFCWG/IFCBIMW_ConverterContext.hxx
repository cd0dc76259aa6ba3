#ifndef IFCBIMW_ConverterContext_HeaderFile
#define IFCBIMW_ConverterContext_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCWG_Helper.hxx>

#include <ModelData_BIMGeometryElement.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <tbb/concurrent_unordered_map.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mirol {
namespace internal {

class IFC_WriterParametersImpl;

//! Hash and equality of model objects by the identity of their content.
struct IFCBIMW_ObjectHash
{
  std::size_t operator() (const Base_PublicObject& theObject) const noexcept
  {
    return std::hash<const void*>() (theObject.SharedImpl().get());
  }
};

struct IFCBIMW_ObjectEqual
{
  bool operator() (const Base_PublicObject& a, const Base_PublicObject& b) const noexcept { return a == b; }
};

//! A table of model objects to values that iterates in the order of first insertion;
//! look-ups go through a hash on the object's identity.
template <class Key, class Value>
class IFCBIMW_OrderedTable
{
public:
  using Entry = std::pair<Key, Value>;

  IFCBIMW_OrderedTable() : myIndex (8)
  {
    myIndex.max_load_factor (1.0f);
  }

  //! The value of theKey, or null when it has no entry.
  Value* Find (const Key& theKey)
  {
    const auto anIt = myIndex.find (theKey);
    return anIt == myIndex.end() ? nullptr : &myEntries[anIt->second].second;
  }

  //! Appends a new entry; theKey must have none yet.
  Value& Insert (const Key& theKey, Value theValue)
  {
    myEntries.emplace_back (theKey, std::move (theValue));
    myIndex.emplace (theKey, myEntries.size() - 1);
    return myEntries.back().second;
  }

  const std::vector<Entry>& Entries() const noexcept { return myEntries; }
  std::size_t Size() const noexcept { return myEntries.size(); }

private:
  std::vector<Entry> myEntries;
  std::unordered_map<Key, std::size_t, IFCBIMW_ObjectHash, IFCBIMW_ObjectEqual> myIndex;
};

//! The state that the steps of one BIM export share: the contexts and units of the file,
//! the owner history, what the part loop converted and what the element conversion
//! collects for the relations made at the end of the transfer.
class MIROLIFC_EXPORT IFCBIMW_ConverterContext
{
public:
  //! A material waiting for its association.
  struct PendingMaterial
  {
    IFCSchema_IfcMaterialHandle Material;
    std::vector<IFCSchema_IfcRootHandle> RelatedObjects;
    IFCSchema_IfcMaterialDefinitionRepresentationHandle Representation; //!< may be null
    std::vector<P21Schema_EntityHandle> FurtherEntities;                 //!< its material properties
  };

  //! A type object and the elements that it types, in the order of their conversion.
  struct TypedElements
  {
    IFCSchema_IfcTypeObjectHandle TypeObject;
    std::vector<IFCSchema_IfcObjectHandle> Elements;
  };

  using RepresentationsByPart =
    tbb::concurrent_unordered_map<ModelData_Part, std::vector<IFCSchema_IfcRepresentationHandle>, IFCBIMW_ObjectHash,
                                  IFCBIMW_ObjectEqual>;

  IFCBIMW_ConverterContext();

  IFCSchema_IfcGeometricRepresentationContextHandle myContext;
  IFCSchema_IfcUnitAssignmentHandle myUnits;
  std::shared_ptr<IFC_WriterParametersImpl> myParameters;
  std::shared_ptr<IFCWG_Helper::UnitsPack> myUnitsPack;
  IFCSchema_IfcOwnerHistoryHandle myOwnerHistory;
  RepresentationsByPart myRepresentationsByPart;
  IFCBIMW_OrderedTable<ModelData_BIMMaterial, PendingMaterial> myMaterials;
  std::unordered_map<ModelData_PropertyTable, IFCSchema_IfcPropertySetHandle, IFCBIMW_ObjectHash, IFCBIMW_ObjectEqual>
    myPropertySets;
  //! The one relation of each written property set; later objects join its RelatedObjects.
  std::unordered_map<const IFCSchema_IfcPropertySet*, IFCSchema_IfcRelDefinesByPropertiesHandle> myPropertyRelations;
  IFCBIMW_OrderedTable<ModelData_BIMGeometryElement, TypedElements> myPrototypes;
  std::vector<std::vector<P21Schema_EntityHandle>> myPartEntities;
};

}
}

#endif

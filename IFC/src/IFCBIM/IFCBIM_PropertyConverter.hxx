#ifndef IFCBIM_PropertyConverter_HeaderFile
#define IFCBIM_PropertyConverter_HeaderFile

#include <IFCBase_AddressMap.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_Forward.hxx>

#include <ModelData_BIMBaseObject.hxx>
#include <ModelData_PropertyTable.hxx>

#include <vector>

namespace mirol {
namespace internal {

class IFCBIM_Context;
class IFCBIM_Structure;

//! The visitor of the property walk: property sets and element quantities related to
//! objects (or to type objects) become named property tables in the objects' libraries,
//! material properties tables of the materials, and a styled material representation the
//! material's appearance. The table of one set is made once and shared by every object
//! the set is related to. It never climbs nor descends.
class MIROLIFC_EXPORT IFCBIM_PropertyConverter : public IFCBase_VoidEntityVisitor<0>
{
public:
  IFCBIM_PropertyConverter (IFCBIM_Structure& theStructure, const IFCBIM_Context& theContext)
    : myStructure (theStructure), myContext (theContext)
  {
  }
  ~IFCBIM_PropertyConverter() override;

  bool VisitEnter (const IFCSchema_IfcRelDefinesByProperties& theRelation) override;
  bool VisitEnter (const IFCSchema_IfcMaterialProperties& theProperties) override;
  bool VisitEnter (const IFCSchema_IfcMaterialDefinitionRepresentation& theRepresentation) override;

  //! Adds the tables of the property sets that type objects list (HasPropertySets) to
  //! their prototypes; called once after the walk.
  void ConvertPrototypeProperties();

  //! While set, the walk only notes the property sets and quantities that it would convert
  //! (in their order, each once) and changes nothing.
  void SetCollecting (bool theOn) noexcept { myIsCollecting = theOn; }

  //! Notes the sets that ConvertPrototypeProperties would convert.
  void CollectPrototypeDefinitions();

  //! Makes the tables of the noted sets (on all cores with theParallel), as the walk and
  //! ConvertPrototypeProperties would make them on first use; they then find them made.
  void ConvertCollected (bool theParallel);

  //! The whole property stage on all cores over theRoots (every root the walk handles, in
  //! the walk's order), then ConvertPrototypeProperties: the objects each relationship
  //! gives its set to are found on all cores, the sets noted in the order of their first
  //! use, their tables made on all cores, and then given in the walk's order. The same
  //! tables in the same libraries, in the same order, as the walk.
  void ConvertInPieces (const std::vector<const IFCSchema_BaseEntity*>& theRoots);

private:
  //! The object of theObject, else its prototype (a handle without object when none): what a
  //! relationship gives its set to.
  ModelData_BIMBaseObject TargetOf (const IFCSchema_BaseEntity& theObject) const;
  //! The (cached) table of a property set or an element quantity; a null table for any
  //! other definition and for a set that yields no entry.
  ModelData_PropertyTable ConvertPropertySet (const IFCSchema_IfcPropertySetDefinition& theDefinition);
  //! A new table of a property set or an element quantity (null as above).
  ModelData_PropertyTable MakePropertySetTable (const IFCSchema_IfcPropertySetDefinition& theDefinition) const;

  //! A new table with the entries of theProperties; null when none gave an entry.
  template <class List>
  ModelData_PropertyTable ConvertProperties (const List& theProperties) const;

  IFCBIM_Structure& myStructure;
  const IFCBIM_Context& myContext;
  //! The tables made, each under its set or quantity: an index into myTableList.
  IFCBase_AddressMap<std::size_t> myTables;
  std::vector<ModelData_PropertyTable> myTableList;
  std::vector<const IFCSchema_IfcPropertySetDefinition*> myCollected;
  IFCBase_AddressMap<char> myCollectedSet;
  bool myIsCollecting = false;
};

}
}

#endif

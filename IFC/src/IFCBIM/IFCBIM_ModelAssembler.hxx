#ifndef IFCBIM_ModelAssembler_HeaderFile
#define IFCBIM_ModelAssembler_HeaderFile

#include <IFCBIM_EntityMap.hxx>
#include <IFCBase_Export.hxx>

#include <ModelData_BIMBaseObject.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>

#include <boost/shared_ptr.hpp>

namespace mirol {
namespace internal {

class IFCBase_ImportErrorSaver;
class IFCBIM_Structure;

//! A converted entity with its object and attached flag.
struct ElementRecord
{
  IFCBIM_EntityHandle Entity;
  ModelData_BIMBaseObject Object;
  bool Attached;
};

//! The records of the converted entities that no relationship attached, by instance
//! number, ascending.
MIROLIFC_EXPORT Base_Vector<ElementRecord> CollectUnattachedElements (const IFCBIM_Structure& theStructure);

//! Sorts the top-level objects of a conversion by kind and builds the one root site.
class MIROLIFC_EXPORT ModelAssembler
{
public:
  //! Files theObject under the first kind its class belongs to: site, building, storey, other.
  void Add (const ModelData_BIMBaseObject& theObject);

  //! Files the unattached records (each but the project reported as an import error
  //! through theSaver when it is not null), then the project's children, then the project.
  void AttachElements (const IFCBIM_Structure& theStructure, const Base_Vector<ElementRecord>& theRecords,
                       const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver);

  //! The properties of the project objects, in order.
  ModelData_BIMPropertyLibrary ProjectProperties() const;

  //! The root site: the first site filed (further sites merged into it) or a new one, with
  //! the buildings under it and the storeys under its first building.
  ModelData_BIMSite MakeSite() const;

  //! The first building held by theSite; a new building added to it when none.
  static ModelData_BIMBuilding FindOrAddBuilding (const ModelData_BIMSite& theSite);

  //! A copy of the other objects.
  Base_Vector<ModelData_BIMBaseObject> OtherElements() const { return myOthers; }

private:
  Base_Vector<ModelData_BIMBaseObject> myProjects;
  Base_Vector<ModelData_BIMBaseObject> mySites;
  Base_Vector<ModelData_BIMBaseObject> myBuildings;
  Base_Vector<ModelData_BIMBaseObject> myStoreys;
  Base_Vector<ModelData_BIMBaseObject> myOthers;
};

}
}

#endif

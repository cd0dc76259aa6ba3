#ifndef IFCBIM_Converter_HeaderFile
#define IFCBIM_Converter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_Export.hxx>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace mirol {

class ModelData_BIMModel;

namespace internal {

class IFCBase_EntityVisitor;
class IFCBase_ImportErrorSaver;
class IFCBase_Model;
class IFCSchema_BaseEntity;
class IFCBIM_Context;
class IFCBIM_Structure;
class IFC_ReaderParametersImpl;

//! Converts the entity model of one IFC file into a BIM model.
class MIROLIFC_EXPORT IFCBIM_Converter
{
public:
  //! Entities of a model, in the order of its index.
  using EntityList = std::vector<const IFCSchema_BaseEntity*>;

  IFCBIM_Converter (const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                    const std::shared_ptr<Base_RWInfo>& theInfo,
                    const Base_ProgressStatus& theProgress);
  ~IFCBIM_Converter();
  IFCBIM_Converter (const IFCBIM_Converter&) = delete;
  IFCBIM_Converter& operator= (const IFCBIM_Converter&) = delete;

  //! Converts theModel into a new BIM model, which replaces the content of theBIMModel;
  //! true when the new model has a root site that is not null. Unattached objects are
  //! reported as import errors of the read. An exception leaves theBIMModel as it was.
  bool Transfer (const IFCBase_Model& theModel, ModelData_BIMModel& theBIMModel);

  //! Lets theVisitor visit every entity of theModel with supertypes, in the order of the
  //! model's index, each entity entered once (shared entities on the first path that
  //! reaches them); a root nested deeper than the walk limit is cut there and the walk
  //! goes on with the next root.
  static void WalkModel (const IFCBase_Model& theModel, IFCBase_EntityVisitor& theVisitor);

  //! Lets theVisitor visit every entity of theModel with supertypes, in the order of the
  //! model's index, without guard: for the visitors that never climb nor descend (context,
  //! relationships, properties), for which each entity is entered once as a root.
  static void WalkRoots (const IFCBase_Model& theModel, IFCBase_EntityVisitor& theVisitor);

  //! The same over theRoots when given (entities of theModel, in the order of its index),
  //! else over theModel.
  static void WalkRoots (const IFCBase_Model& theModel, const EntityList* theRoots, IFCBase_EntityVisitor& theVisitor);

  //! The context walk alone: the project's units and the precisions of theModel. The walks
  //! over roots visit theRoots alone when given: entities of theModel that include every one
  //! their visitor handles (FindWalkedRoots).
  static void ConvertContext (const IFCBase_Model& theModel, IFCBIM_Context& theContext,
                              const EntityList* theRoots = nullptr);

  //! The structure walk alone: the BIM objects, prototypes and materials of theModel.
  //! With theParallel the model is walked in pieces on all cores and what the walk met is
  //! filed afterwards in the order of one walk (the same objects, in the same order); a
  //! graph nested too deeply for the pieces is walked once as without theParallel.
  static void ConvertStructure (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure, bool theReadGlobalIds,
                                bool theParallel = false);
  //! The same, in pieces of theEntities (the entities of theModel) when given.
  static void ConvertStructure (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure, bool theReadGlobalIds,
                                const EntityList* theEntities);

  //! The relationship walk alone: links the objects of theStructure.
  static void ConvertLinks (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                            const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver = nullptr,
                            const EntityList* theRoots = nullptr);

  //! The property walk alone, then the property sets of the type objects: the property
  //! tables of the objects, prototypes and materials of theStructure. With theParallel the
  //! tables of the property sets and quantities are made on all cores first (the same
  //! tables, shared and attached in the same order).
  static void ConvertProperties (const IFCBase_Model& theModel, IFCBIM_Structure& theStructure,
                                 const IFCBIM_Context& theContext, bool theParallel = false,
                                 const EntityList* theRoots = nullptr);

  //! Appends the openings of every element to the opening lists of its aggregated parts.
  static void HandDownOpenings (IFCBIM_Structure& theStructure);

  //! The entities of theModel that the context, relationship and property walks handle,
  //! each list in the order of the model's index; found on all cores.
  struct WalkedRoots
  {
    EntityList Context;
    EntityList Links;
    EntityList Properties;
  };
  static WalkedRoots FindWalkedRoots (const EntityList& theEntities);

private:
  std::shared_ptr<IFC_ReaderParametersImpl> myParameters;
  std::shared_ptr<Base_RWInfo> myInfo;
  Base_ProgressStatus myProgress;
  boost::shared_ptr<IFCBase_ImportErrorSaver> myErrorSaver;
};

}
}

#endif

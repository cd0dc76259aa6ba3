#ifndef ModelData_BIMModel_HeaderFile
#define ModelData_BIMModel_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>

namespace mirol {

class ModelData_BIMVisitor;

//! A BIM model: one root site and the model's property tables. A handle; copies share
//! the content.
class MIROLCORE_EXPORT ModelData_BIMModel : public Base_PublicObject
{
public:
  //! An empty model: no root, no properties.
  ModelData_BIMModel();

  //! Exchanges the contents of the two handles.
  void Swap (ModelData_BIMModel& theOther) noexcept { SwapImpl (theOther); }

  //! Appends the tables of theLibrary to the model's properties.
  void AddProperties (const ModelData_BIMPropertyLibrary& theLibrary);
  //! The model's properties (shared with the model).
  ModelData_BIMPropertyLibrary Properties() const;

  void SetRoot (const ModelData_BIMSite& theSite);
  //! The root site; a handle without object before SetRoot.
  ModelData_BIMSite Root() const;

  //! Visits the model depth-first from the root site, children in the order added.
  void Accept (ModelData_BIMVisitor& theVisitor) const;
};

}

#endif

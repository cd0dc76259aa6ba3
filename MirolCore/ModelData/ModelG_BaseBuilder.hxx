#ifndef ModelG_BaseBuilder_HeaderFile
#define ModelG_BaseBuilder_HeaderFile

#include <Base_Export.hxx>
#include <Base_String.hxx>
#include <ModelData_Appearance.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_ElementTarget.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_SceneGraphElement.hxx>

#include <TCollection_ExtendedString.hxx>
#include <gp_Trsf.hxx>

#include <memory>

namespace mirol {
namespace internal {

//! Builds a product-structure tree from a walk: the caller creates elements and enters
//! instances; the builder keeps the path of the entered instances and places every new
//! element in the tree by one rule:
//! - a new instance goes into the assembly that the current instance refers to (when
//!   the current instance refers to nothing yet, a new assembly named like it becomes
//!   its reference first; when it refers to a part, the instance becomes a model root);
//! - a new assembly or part becomes the current instance's reference when it has none;
//!   otherwise it is added to that assembly through a new instance of its name, which
//!   entering the element's target enters;
//! - at the empty path every new element becomes a model root.
//! Entering the target of a model root makes it the current element without instance.
class MIROLCORE_EXPORT ModelG_BaseBuilder
{
public:
  virtual ~ModelG_BaseBuilder();

  ModelG_BaseBuilder (const ModelG_BaseBuilder&) = delete;
  ModelG_BaseBuilder& operator= (const ModelG_BaseBuilder&) = delete;

  virtual Handle (ModelData_ElementTarget) CreateAssembly (const TCollection_ExtendedString& theName);
  virtual Handle (ModelData_ElementTarget) CreateInstance (const TCollection_ExtendedString& theName);
  virtual Handle (ModelData_ElementTarget) CreatePart (const TCollection_ExtendedString& theName);

  //! Makes the instance of theTarget current (see the class comment); theFlag is kept
  //! for callers and not read. A null target enters nothing (and needs no leave).
  void VisitEnterInstance (const Handle (ModelData_ElementTarget)& theTarget, bool theFlag);
  //! Leaves the current instance (nothing at the empty path).
  void VisitLeaveInstance();

  //! Gives the part of theTarget a B-rep representation fed by theProvider (added to
  //! the one it has, when it has one).
  void SetProvider (const Handle (ModelData_ElementTarget)& theTarget,
                    const std::shared_ptr<ModelData_BRepRepresentation::Provider>& theProvider);
  //! Places the instance of theTarget (for an assembly or part, the instance holding it).
  void SetTransformation (const Handle (ModelData_ElementTarget)& theTarget, const gp_Trsf& theTrsf);
  void SetAppearance (const Handle (ModelData_ElementTarget)& theTarget, const ModelData_Appearance& theAppearance);

  //! The names of the path's entries joined by "/" (empty at the empty path).
  TCollection_ExtendedString CurrentPath() const;
  //! The number of entries of the path.
  std::size_t Depth() const noexcept { return myPath.size(); }

  const ModelData_Model& Model() const noexcept { return myModel; }

protected:
  explicit ModelG_BaseBuilder (const ModelData_Model& theModel);

private:
  struct Entry
  {
    ModelData_Instance Instance;         //!< null for a model root entered
    ModelData_SceneGraphElement Element; //!< the root entered (instance entries: unused)
  };

  //! The element the top of the path refers to (a handle without object when none).
  ModelData_SceneGraphElement CurrentReference() const;
  Handle (ModelData_ElementTarget) Place (const ModelData_SceneGraphElement& theElement);

  ModelData_Model myModel;
  Base_Vector<Entry> myPath;
};

//! The builder of a ModelData_Model.
class MIROLCORE_EXPORT ModelG_ModelBuilder : public ModelG_BaseBuilder
{
public:
  explicit ModelG_ModelBuilder (const ModelData_Model& theModel) : ModelG_BaseBuilder (theModel) {}
  ~ModelG_ModelBuilder() override;
};

}
}

#endif

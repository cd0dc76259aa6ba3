#ifndef ModelData_SceneGraphElement_HeaderFile
#define ModelData_SceneGraphElement_HeaderFile

#include <ModelData_Appearance.hxx>
#include <ModelData_BaseObject.hxx>
#include <ModelData_Layer.hxx>
#include <ModelData_PropertyTable.hxx>

#include <vector>

namespace mirol {

//! Base of the elements of a product-structure model: parts, assemblies and instances.
//! Each has a name, an appearance (null when none) and a property table (null when
//! none). An element made by its class's constructor is never null; a handle without
//! object (a failed downcast) is.
class MIROLCORE_EXPORT ModelData_SceneGraphElement : public ModelData_BaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_SceneGraphElement, ModelData_BaseObject)

  //! A handle without object.
  ModelData_SceneGraphElement() = default;

  ModelData_Appearance Appearance() const;
  void SetAppearance (const ModelData_Appearance& theAppearance);

  //! The element's properties: a null table when none was added.
  ModelData_PropertyTable Properties() const;
  //! The first table added is shared with the element; the values of later ones are
  //! appended to a table the element owns (a copy of the shared table, made first), so
  //! no other holder of a table sees it change.
  void AddProperties (const ModelData_PropertyTable& theTable);

  //! Puts the element on theLayer, after the layers it is on; a layer it is on already
  //! and a handle without layer change nothing.
  void AddToLayer (const ModelData_Layer& theLayer);
  //! The element's layers, in the order added.
  std::vector<ModelData_Layer> Layers() const;
};

}

#endif

#ifndef ModelData_ModelImpl_HeaderFile
#define ModelData_ModelImpl_HeaderFile

#include <Base_String.hxx>
#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <Base_UTF16String.hxx>
#include <ModelData_AppearanceRepository.hxx>
#include <ModelData_Layer.hxx>
#include <ModelData_SceneGraphElement.hxx>

namespace mirol {
namespace internal {

//! The content of a product-structure model: name, roots, layers and the repository of
//! the appearances its elements share.
class MIROLCORE_EXPORT ModelData_ModelImpl : public Base_PublicObjectImpl
{
public:
  explicit ModelData_ModelImpl (const Base_UTF16String& theName);
  ~ModelData_ModelImpl() override;

  const Base_UTF16String& Name() const noexcept { return myName; }
  void SetName (const Base_UTF16String& theName) { myName = theName; }

  const Base_Vector<ModelData_SceneGraphElement>& Roots() const noexcept { return myRoots; }
  void AddRoot (const ModelData_SceneGraphElement& theElement) { myRoots.push_back (theElement); }

  //! The layers of the model, in the order added.
  const Base_Vector<ModelData_Layer>& Layers() const noexcept { return myLayers; }
  //! Appends theLayer (shared, not copied); a handle without layer is not added.
  void AddLayer (const ModelData_Layer& theLayer)
  {
    if (theLayer.SharedImpl()) {
      myLayers.push_back (theLayer);
    }
  }

  ModelData_AppearanceRepository& AppearanceRepository() noexcept { return myAppearances; }

private:
  Base_UTF16String myName;
  Base_Vector<ModelData_SceneGraphElement> myRoots;
  Base_Vector<ModelData_Layer> myLayers;
  ModelData_AppearanceRepository myAppearances;
};

}
}

#endif

#ifndef ModelData_BIMHostImpl_HeaderFile
#define ModelData_BIMHostImpl_HeaderFile

#include <ModelData_BIMBaseObjectImpl.hxx>
#include <ModelData_BIMHost.hxx>

#include <Base_String.hxx>

#include <memory>
#include <unordered_set>

namespace mirol {
namespace internal {

//! The content of a host: the objects it holds, in the order added.
class MIROLCORE_EXPORT ModelData_BIMHostImpl : public ModelData_BIMBaseObjectImpl
{
public:
  ModelData_BIMHostImpl();
  ~ModelData_BIMHostImpl() override;

  //! Appends theObject.
  void Add (const ModelData_BIMBaseObject& theObject);
  //! Appends theObject unless it is null, this host itself or already held; answers
  //! whether it was appended.
  bool AddSafe (const ModelData_BIMBaseObject& theObject);

  const Base_Vector<ModelData_BIMBaseObject>& Objects() const noexcept { return myObjects; }

  bool IsContainer() const noexcept override { return true; }
  std::size_t NumberOfChildren() const noexcept override { return myObjects.size(); }
  ModelData_BIMBaseObject Child (std::size_t theIndex) const override { return myObjects[theIndex]; }
  void TakeChildren (std::vector<ModelData_BIMBaseObject>& theTarget) override;

private:
  Base_Vector<ModelData_BIMBaseObject> myObjects;
  //! The objects held, made by the first AddSafe.
  std::unique_ptr<std::unordered_set<const void*>> myHeld;
};

}
}

#endif

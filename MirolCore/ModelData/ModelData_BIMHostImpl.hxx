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

  void Accept (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const override;

protected:
  virtual bool Enter (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const = 0;
  virtual void Leave (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const = 0;

private:
  Base_Vector<ModelData_BIMBaseObject> myObjects;
  //! The objects held, made by the first AddSafe.
  std::unique_ptr<std::unordered_set<const void*>> myHeld;
};

}
}

#endif

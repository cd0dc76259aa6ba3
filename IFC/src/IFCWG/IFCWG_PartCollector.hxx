#ifndef IFCWG_PartCollector_HeaderFile
#define IFCWG_PartCollector_HeaderFile

#include <IFCBase_Export.hxx>

#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

namespace mirol {
namespace internal {

//! Hash and equality of model objects by identity.
struct IFCBIMW_SeenHash
{
  std::size_t operator() (const Base_PublicObject& theObject) const noexcept
  {
    return std::hash<const void*>() (theObject.SharedImpl().get());
  }
};
struct IFCBIMW_SeenEqual
{
  bool operator() (const Base_PublicObject& a, const Base_PublicObject& b) const noexcept { return a == b; }
};

//! Collects the distinct parts of product-structure models in the order they are first
//! met. One collector may walk several models; a part, an instance or an assembly met
//! again is not listed or descended into again.
class MIROLIFC_EXPORT PartCollector : public ModelData_Model::VoidElementVisitor
{
public:
  PartCollector();
  ~PartCollector() override;

  void Visit (const ModelData_Part& thePart) override;
  bool VisitEnter (const ModelData_Instance& theInstance) override;
  bool VisitEnter (const ModelData_Assembly& theAssembly) override;

  const std::vector<ModelData_Part>& Parts() const noexcept { return myParts; }
  //! Moves the parts out; the collector is left without parts.
  std::vector<ModelData_Part> TakeParts() noexcept { return std::move (myParts); }

private:
  std::vector<ModelData_Part> myParts;
  std::unordered_set<ModelData_BaseObject, IFCBIMW_SeenHash, IFCBIMW_SeenEqual> mySeen;
};

}
}

#endif

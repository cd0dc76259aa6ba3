#ifndef IFCBIMW_PartCollector_HeaderFile
#define IFCBIMW_PartCollector_HeaderFile

#include <IFCBase_Export.hxx>

#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace mirol {

class Base_ProgressScope;
class Base_ProgressStatus;
class ModelData_BIMGeometryElement;
class ModelData_BIMModel;

namespace internal {

class Base_RWInfo;
class IFCBIMW_ConverterContext;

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

//! Collects the distinct parts of the geometry models of all elements of a BIM model.
class MIROLIFC_EXPORT BimPartCollector : public ModelData_BIMElementVisitor<BimPartCollector>
{
public:
  BimPartCollector();
  ~BimPartCollector() override;

  //! Collects the parts of theElement's geometry model.
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char* theKind);

  PartCollector& Collector() noexcept { return myCollector; }

private:
  PartCollector myCollector;
};

//! The distinct parts of theModel's elements, in the order of the BIM visit.
MIROLIFC_EXPORT std::vector<ModelData_Part> CollectParts (const ModelData_BIMModel& theModel);

//! What each step of the part loop works on.
struct PartLoopCaptures
{
  Base_ProgressStatus* Status;
  Base_ProgressScope* Scope;
  const std::vector<ModelData_Part>* Parts;
  IFCBIMW_ConverterContext* Context;
  const std::shared_ptr<Base_RWInfo>* Info;
};

//! Converts part theIndex into its representations (an entry of the context's
//! representations by part) and its styled items (slot theIndex of the per-part entity
//! lists). Nothing when the status was cancelled. A Standard_Failure or std::exception
//! (other than std::bad_alloc) out of the conversion gives the part an empty entry and
//! one import error ("Failed to convert part", the part's name, the exception's text).
MIROLIFC_EXPORT void ConvertCollectedPart (const PartLoopCaptures& theCaptures, std::size_t theIndex);

//! The part loop: a progress scope over theParts, one per-part slot each, then
//! ConvertCollectedPart for every index, in parallel when the writer parameters allow it
//! and there are at least two parts.
MIROLIFC_EXPORT void ConvertCollectedParts (Base_ProgressStatus& theStatus, const std::vector<ModelData_Part>& theParts,
                                            IFCBIMW_ConverterContext& theContext,
                                            const std::shared_ptr<Base_RWInfo>& theInfo);

}
}

#endif

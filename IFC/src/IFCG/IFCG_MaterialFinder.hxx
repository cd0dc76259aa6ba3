#ifndef IFCG_MaterialFinder_HeaderFile
#define IFCG_MaterialFinder_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcMaterial.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class P21Schema_BaseSelect;

//! Finds the first IfcMaterial below a material select: it walks through usages, layer
//! sets, layers, lists and whatever else it meets (through a walk guard, so reference
//! cycles and over-deep nesting end) and keeps the first material.
class MIROLIFC_EXPORT MaterialFinder : public IFCBase_VoidEntityVisitor<1>
{
public:
  MaterialFinder() noexcept : myFound (false) {}
  ~MaterialFinder() override;

  bool VisitEnter (const IFCSchema_IfcMaterial& theMaterial) override;

  //! Walks the entity of theSelect; nothing for an empty select.
  void Apply (const P21Schema_BaseSelect& theSelect);

  bool Found() const noexcept { return myFound; }
  //! The first material met; empty when none.
  const boost::intrusive_ptr<const IFCSchema_IfcMaterial>& Material() const noexcept { return myMaterial; }

private:
  bool myFound;
  boost::intrusive_ptr<const IFCSchema_IfcMaterial> myMaterial;
  IFCBase_WalkGuard myGuard;
};

}
}

#endif

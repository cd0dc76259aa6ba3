#ifndef IFCSchema_BaseEntity_HeaderFile
#define IFCSchema_BaseEntity_HeaderFile

#include <IFCBase_Export.hxx>
#include <P21Schema_BaseEntity.hxx>

namespace mirol {
namespace internal {

class IFCBase_EntityVisitor;

//! Root of every IFC entity and typed-value class.
class MIROLIFC_EXPORT IFCSchema_BaseEntity : public P21Schema_BaseEntity
{
public:
  ~IFCSchema_BaseEntity() override;

  //! Visits this instance with theVisitor, which must be an IFCBase_EntityVisitor:
  //! it is handed on, unchecked, to the Accept of the instance's own class.
  void Accept (P21Base_EntityVisitor& theVisitor, bool theWithSupertypes) const final;

  //! Visits this instance: VisitEnter / VisitLeave of its class (and, when asked, of its
  //! supertype levels) and the entities its attributes hold.
  virtual void Accept (IFCBase_EntityVisitor& theVisitor, bool theWithSupertypes) const = 0;

protected:
  IFCSchema_BaseEntity() noexcept = default;
};

}
}

#endif

#ifndef IFCBase_UniqueEntityVisitor_HeaderFile
#define IFCBase_UniqueEntityVisitor_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_IncAllocator.hxx>

#include <functional>
#include <unordered_set>

namespace mirol {
namespace internal {

class IFCSchema_BaseEntity;

//! Mixin of a visitor that handles each instance once: remembers the addresses of the
//! instances already met. It holds no handle, so the visitor must keep the instances
//! it records alive for as long as it uses the set.
class MIROLIFC_EXPORT IFCBase_UniqueEntityVisitor
{
public:
  IFCBase_UniqueEntityVisitor();
  IFCBase_UniqueEntityVisitor (const IFCBase_UniqueEntityVisitor&) = delete;
  IFCBase_UniqueEntityVisitor& operator= (const IFCBase_UniqueEntityVisitor&) = delete;

protected:
  //! Answers true when theEntity is met for the first time (and records it), false afterwards.
  bool RecordAsVisited (const IFCSchema_BaseEntity& theEntity)
  {
    return myVisited.insert (&theEntity).second;
  }

private:
  using VisitedSet = std::unordered_set<const IFCSchema_BaseEntity*,
                                        std::hash<const IFCSchema_BaseEntity*>,
                                        std::equal_to<const IFCSchema_BaseEntity*>,
                                        IFCBase_IncAllocator<const IFCSchema_BaseEntity*>>;
  VisitedSet myVisited;
};

}
}

#endif

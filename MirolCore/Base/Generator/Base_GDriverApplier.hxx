#ifndef Base_GDriverApplier_HeaderFile
#define Base_GDriverApplier_HeaderFile

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>

namespace mirol {
namespace internal {

class Base_GDriverContext;

//! The driver a generator calls for every source of kind S pasted through it.
//! Apply leaves the result empty when the source cannot be converted.
template <class S>
class Base_GDriverApplier
{
public:
  virtual void Apply (const S& theSource, Handle (Standard_Transient)& theResult,
                      Base_GDriverContext& theContext) = 0;
  virtual ~Base_GDriverApplier() {}
};

}
}

#endif

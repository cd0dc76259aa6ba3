#ifndef BaseGGeom_UseCounter_HeaderFile
#define BaseGGeom_UseCounter_HeaderFile

#include <Base_Export.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>

#include <atomic>

namespace mirol {
namespace internal {

//! A geometry result that wraps one Open CASCADE object and counts its uses (from 0).
class MIROLCORE_EXPORT BaseGGeom_UseCounter : public Standard_Transient
{
public:
  BaseGGeom_UseCounter() : myUseCount (0) {}
  explicit BaseGGeom_UseCounter (const Handle (Standard_Transient)& theObject) : myObject (theObject), myUseCount (0) {}
  ~BaseGGeom_UseCounter() override {}

  const Handle (Standard_Transient)& Object() const noexcept { return myObject; }

  int UseCount() const noexcept { return myUseCount.load(); }
  //! Counts one more use; answers the count before it.
  int AddUse() noexcept { return myUseCount.fetch_add (1); }

  DEFINE_STANDARD_RTTIEXT (BaseGGeom_UseCounter, Standard_Transient)

protected:
  Handle (Standard_Transient) myObject;

private:
  std::atomic<int> myUseCount;
};

DEFINE_STANDARD_HANDLE (BaseGGeom_UseCounter, Standard_Transient)

}
}

#endif

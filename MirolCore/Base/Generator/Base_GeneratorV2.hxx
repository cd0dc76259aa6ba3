#ifndef Base_GeneratorV2_HeaderFile
#define Base_GeneratorV2_HeaderFile

#include <Base_Export.hxx>
#include <Base_HandledObject.hxx>
#include <Base_ProgressStatus.hxx>

#include <Message_Gravity.hxx>
#include <Message_Msg.hxx>
#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TopoDS_Shape.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace mirol {
namespace internal {

class Base_GeneratorContext;
class Base_GeneratorImplV2;
class Base_RWInfo;

//! A generic converter from sources (entities of a format module) to Open CASCADE results,
//! with a cache per generator: every source is converted once, later pastes answer the
//! bound result. Held by boost::shared_ptr; pastes and messages may come from any thread.
class MIROLCORE_EXPORT Base_GeneratorV2
{
public:
  //! One message attached through the generator.
  struct Message
  {
    boost::intrusive_ptr<Base_HandledObject> Source; //!< the entity, for messages about entities
    Handle (Standard_Transient) Object;               //!< the transient, for messages about transients
    TopoDS_Shape Shape;                               //!< the shape, for messages about shapes
    Message_Gravity Gravity;
    TCollection_ExtendedString Text;
    TCollection_ExtendedString Context; //!< the text of the mapper's context provider
  };

  //! A generator that keeps theContext. theParallel is kept for the callers that ask
  //! whether parallel work is allowed (IsParallel); the generator itself runs no loop.
  static boost::shared_ptr<Base_GeneratorV2> Create (bool theParallel, double theUnitCoef, double theAngleCoef,
                                                     const std::shared_ptr<Base_RWInfo>& theInfo,
                                                     const std::shared_ptr<Base_GeneratorContext>& theContext);

  ~Base_GeneratorV2();
  Base_GeneratorV2 (const Base_GeneratorV2&) = delete;
  Base_GeneratorV2& operator= (const Base_GeneratorV2&) = delete;

  //! Factor from the source's length unit to millimetres (read side).
  double UnitCoef() const noexcept { return myUnitCoef; }
  //! Factor from the source's plane-angle unit to radians (read side).
  double AngleCoef() const noexcept { return myAngleCoef; }
  bool IsParallel() const noexcept { return myParallel; }

  const std::shared_ptr<Base_RWInfo>& Info() const noexcept { return myInfo; }
  const std::shared_ptr<Base_GeneratorContext>& Context() const noexcept { return myContext; }

  mirol::Base_ProgressStatus& ProgressStatus() noexcept { return myProgress; }

  //! The message for an English text; Get() gives the text exactly as written (a '%'
  //! in it is kept, not taken for a format directive).
  Message_Msg tr (const char* theText) const;

  Base_GeneratorImplV2& Impl() noexcept { return *myImpl; }
  const Base_GeneratorImplV2& Impl() const noexcept { return *myImpl; }

  //! A copy of the messages attached so far, in the order they were attached.
  std::vector<Message> Messages() const;
  std::size_t FailureCount() const noexcept;
  std::size_t WarningCount() const noexcept;

  //! The result bound to theSource, or null (not pasted, failed, or still converting).
  Handle (Standard_Transient) Find (const boost::intrusive_ptr<Base_HandledObject>& theSource) const;

private:
  Base_GeneratorV2 (bool theParallel, double theUnitCoef, double theAngleCoef,
                    const std::shared_ptr<Base_RWInfo>& theInfo,
                    const std::shared_ptr<Base_GeneratorContext>& theContext);

  double myUnitCoef;
  double myAngleCoef;
  bool myParallel;
  std::shared_ptr<Base_RWInfo> myInfo;
  std::shared_ptr<Base_GeneratorContext> myContext;
  mirol::Base_ProgressStatus myProgress;
  std::unique_ptr<Base_GeneratorImplV2> myImpl;
};

}
}

#endif

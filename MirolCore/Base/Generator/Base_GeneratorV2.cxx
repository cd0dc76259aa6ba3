/*
 * Builds the public generator and passes its message and lookup calls on to the implementation
 * object that it owns. Unit factors, info and context are only stored for callers to read; the
 * conversions and their cache live in the implementation. The one piece of logic here is the
 * wrapping of texts into Message_Msg.
 */
#include <Base_GeneratorV2.hxx>

#include <Base_GeneratorContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_RWInfo.hxx>

#include <cstring>

namespace mirol {
namespace internal {

// The implementation receives a reference to this generator, so the generator must stay at one
// address; copying is disabled for that reason too.
Base_GeneratorV2::Base_GeneratorV2 (bool theParallel, double theUnitCoef, double theAngleCoef,
                                    const std::shared_ptr<Base_RWInfo>& theInfo,
                                    const std::shared_ptr<Base_GeneratorContext>& theContext)
: myUnitCoef (theUnitCoef),
  myAngleCoef (theAngleCoef),
  myParallel (theParallel),
  myInfo (theInfo),
  myContext (theContext),
  myImpl (new Base_GeneratorImplV2 (*this))
{
}

// Defined here because destroying the unique_ptr needs the complete implementation type, which the
// header only declares.
Base_GeneratorV2::~Base_GeneratorV2() {}

boost::shared_ptr<Base_GeneratorV2> Base_GeneratorV2::Create (bool theParallel, double theUnitCoef,
                                                              double theAngleCoef,
                                                              const std::shared_ptr<Base_RWInfo>& theInfo,
                                                              const std::shared_ptr<Base_GeneratorContext>& theContext)
{
  // The constructor is private, so boost::make_shared could not call it.
  return boost::shared_ptr<Base_GeneratorV2> (
    new Base_GeneratorV2 (theParallel, theUnitCoef, theAngleCoef, theInfo, theContext));
}

Message_Msg Base_GeneratorV2::tr (const char* theText) const
{
  Message_Msg aMsg;
  if (!theText) {
    return aMsg;
  }
  const TCollection_ExtendedString aText (theText, Standard_True);
  if (std::strchr (theText, '%') == nullptr) {
    aMsg.Set (aText);
  } else {
    // Message_Msg takes every '%' for a format directive and Get() replaces the unfilled
    // ones; the text goes in as the argument of one string directive instead.
    aMsg.Set ("%s");
    // The text "50% done" goes in as the argument of "%s" and comes back from Get unchanged.
    aMsg.Arg (aText);
  }
  return aMsg;
}

std::vector<Base_GeneratorV2::Message> Base_GeneratorV2::Messages() const { return myImpl->Messages(); }

std::size_t Base_GeneratorV2::FailureCount() const noexcept { return myImpl->FailureCount(); }

std::size_t Base_GeneratorV2::WarningCount() const noexcept { return myImpl->WarningCount(); }

Handle (Standard_Transient) Base_GeneratorV2::Find (const boost::intrusive_ptr<Base_HandledObject>& theSource) const
{
  return myImpl->Find (theSource);
}

}
}

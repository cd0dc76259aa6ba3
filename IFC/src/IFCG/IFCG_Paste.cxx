/*
 * Sends entities through a generator and attaches messages to them. The PasteEntity overloads
 * supply a driver context or a binder the caller did not give, and end in PasteEntityWithBinder,
 * which does the work. The two message functions translate their text with the generator's tr
 * before adding it.
 */
#include <IFCG_Paste.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>

#include <utility>

namespace mirol {
namespace internal {

bool PasteEntity (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                  Handle (Standard_Transient)& theOut)
{
  // The context lives for this one paste, so calls made this way share no driver context.
  Base_GDriverContext aContext (theGenerator);
  return PasteEntity (theGenerator, theEntity, theOut, aContext);
}

bool PasteEntity (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                  Handle (Standard_Transient)& theOut, Base_GDriverContext& theContext)
{
  boost::intrusive_ptr<Base_Binder> aBinder;
  return PasteEntityWithBinder (theGenerator, theEntity, theOut, aBinder, theContext);
}

bool PasteEntityWithBinder (Base_GeneratorV2& theGenerator,
                            const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                            Handle (Standard_Transient)& theOut, boost::intrusive_ptr<Base_Binder>& theBinder,
                            Base_GDriverContext& theContext)
{
  if (!theEntity) {
    return false;
  }
  // Set on every call, because the caller's context may last have served another generator.
  theContext.SetGenerator (&theGenerator);
  // A local takes the result so that theOut changes only on success; theBinder is passed straight
  // to Paste and has no such protection.
  Handle (Standard_Transient) aResult;
  if (!theGenerator.Impl().Paste (theEntity, aResult, theBinder, theContext, true)) {
    return false;
  }
  theOut = std::move (aResult);
  return true;
}

void AddFailMessage (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                     const char* theText)
{
  theGenerator.Impl().AddMessage (theEntity, Message_Fail, theGenerator.tr (theText).Get());
}

void AddWarning (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                 const char* theText)
{
  theGenerator.Impl().AddMessage (theEntity, Message_Warning, theGenerator.tr (theText).Get());
}

}
}

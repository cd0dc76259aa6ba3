#ifndef IFCG_Paste_HeaderFile
#define IFCG_Paste_HeaderFile

#include <Base_Binder.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GDriverContext;
class Base_GeneratorV2;

//! Pastes theEntity through theGenerator with a fresh driver context. True: theOut holds
//! the result (never null; what it held before is released). False (no handler, a failed
//! handler, a null entity): theOut is unchanged.
MIROLIFC_EXPORT bool PasteEntity (Base_GeneratorV2& theGenerator,
                                  const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                  Handle (Standard_Transient)& theOut);

//! The same with the caller's driver context, whose generator is set to theGenerator first.
MIROLIFC_EXPORT bool PasteEntity (Base_GeneratorV2& theGenerator,
                                  const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                  Handle (Standard_Transient)& theOut, Base_GDriverContext& theContext);

//! The same, and theBinder receives the binder of the pasted entity (when there is one).
MIROLIFC_EXPORT bool PasteEntityWithBinder (Base_GeneratorV2& theGenerator,
                                            const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                            Handle (Standard_Transient)& theOut,
                                            boost::intrusive_ptr<Base_Binder>& theBinder,
                                            Base_GDriverContext& theContext);

//! Reports a failure (Message_Fail) of theEntity: theText, as written, through tr.
MIROLIFC_EXPORT void AddFailMessage (Base_GeneratorV2& theGenerator,
                                     const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                     const char* theText);

//! Reports a warning (Message_Warning) of theEntity.
MIROLIFC_EXPORT void AddWarning (Base_GeneratorV2& theGenerator,
                                 const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                 const char* theText);

}
}

#endif

/*
 * Turns an error reported during import into an entry of the error list held by myInfo.
 * SaveImportError wraps the three texts in an IFCBase_EntityImportError, which adds the number of
 * the entity concerned to the base error.
 */
#include <IFCBase_ImportErrorSaver.hxx>

#include <Base_SharedRecord.hxx>
#include <P21Schema_BaseEntity.hxx>

namespace mirol {
namespace internal {

// The base class takes four texts; the last is left empty.
IFCBase_EntityImportError::IFCBase_EntityImportError (const Base_UTF16String& theText1,
                                                      const Base_UTF16String& theText2,
                                                      const Base_UTF16String& theText3,
                                                      std::uint64_t theNumber)
: Base_ImportErrorImpl (theText1, theText2, theText3, Base_UTF16String()),
  myNumber (theNumber)
{
}

IFCBase_EntityImportError::~IFCBase_EntityImportError() = default;

IFCBase_ImportErrorSaver::~IFCBase_ImportErrorSaver() = default;

void IFCBase_ImportErrorSaver::SaveImportError (const boost::intrusive_ptr<Base_HandledObject>& theObject,
                                                const TCollection_ExtendedString& theText1,
                                                const TCollection_ExtendedString& theText2,
                                                const TCollection_ExtendedString& theText3)
{
  // With no myInfo there is no list to append to, so the error is dropped silently.
  if (!myInfo) {
    return;
  }
  // The cast gives null for a null object and for one that is not a schema entity; the error is
  // then still saved, with number 0.
  const auto* anEntity = dynamic_cast<const P21Schema_BaseEntity*> (theObject.get());
  myInfo->ImportErrors().push_back (Base_ImportError (Base_MakeShared<IFCBase_EntityImportError> (
    Base_UTF16String (theText1), Base_UTF16String (theText2), Base_UTF16String (theText3),
    anEntity ? anEntity->Rank() : std::uint64_t (0))));
}

}
}

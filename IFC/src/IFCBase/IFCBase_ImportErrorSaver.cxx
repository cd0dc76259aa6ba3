#include <IFCBase_ImportErrorSaver.hxx>

#include <Base_SharedRecord.hxx>

namespace mirol {
namespace internal {

IFCBase_ImportErrorSaver::~IFCBase_ImportErrorSaver() = default;

void IFCBase_ImportErrorSaver::SaveImportError (const boost::intrusive_ptr<Base_HandledObject>& /*theObject*/,
                                                const TCollection_ExtendedString& theText1,
                                                const TCollection_ExtendedString& theText2,
                                                const TCollection_ExtendedString& theText3)
{
  if (!myInfo) {
    return;
  }
  const Base_UTF16String anEmpty;
  myInfo->ImportErrors().push_back (Base_ImportError (Base_MakeShared<Base_ImportErrorImpl> (
    Base_UTF16String (theText1), Base_UTF16String (theText2), Base_UTF16String (theText3), anEmpty)));
}

}
}

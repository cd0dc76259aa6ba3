/*
 * Composes the message for the base class from the found and supported versions and keeps both
 * texts, so that a handler need not parse the message.
 */
#include <BaseError_UnsupportedVersion.hxx>

namespace mirol {

BaseError_UnsupportedVersion::BaseError_UnsupportedVersion (const Base_UTF16String& theFound,
                                                            const Base_UTF16String& theSupported)
  : Base_Exception (Base_UTF16String ("Unsupported version ") + theFound
                    + Base_UTF16String ("; supported versions: ") + theSupported),
    myFound (theFound),
    mySupported (theSupported)
{
}

BaseError_UnsupportedVersion::~BaseError_UnsupportedVersion() = default;

}

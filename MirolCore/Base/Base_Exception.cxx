#include <Base_Exception.hxx>
#include <BaseError_UnsupportedVersion.hxx>

namespace mirol {

Base_Exception::Base_Exception (const Base_UTF16String& theMessage)
  : myMessage (theMessage), myUTF8 (theMessage.ToStdString())
{
}

Base_Exception::Base_Exception (const char* theMessage)
  : myMessage (theMessage), myUTF8 (theMessage ? theMessage : "")
{
}

Base_Exception::~Base_Exception() = default;

const char* Base_Exception::what() const noexcept
{
  return myUTF8.c_str();
}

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

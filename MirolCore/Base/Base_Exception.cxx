/*
 * Converts the message to UTF-8 at construction, so what() only returns a pointer, valid as long
 * as the exception; null gives "".
 */
#include <Base_Exception.hxx>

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

}

#ifndef Base_Exception_HeaderFile
#define Base_Exception_HeaderFile

#include <Base_Export.hxx>
#include <Base_UTF16String.hxx>

#include <exception>
#include <string>

namespace mirol {

//! Root of the exceptions raised by the core. what() gives the message as UTF-8.
class MIROLCORE_EXPORT Base_Exception : public std::exception
{
public:
  explicit Base_Exception (const Base_UTF16String& theMessage);
  explicit Base_Exception (const char* theMessage);
  ~Base_Exception() override;

  const char* what() const noexcept override;
  const Base_UTF16String& Message() const noexcept { return myMessage; }

private:
  Base_UTF16String myMessage;
  std::string myUTF8;
};

}

#endif

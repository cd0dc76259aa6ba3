#ifndef Base_LoggerMessageBuffer_HeaderFile
#define Base_LoggerMessageBuffer_HeaderFile

#include <Base_Export.hxx>
#include <Base_UTF16String.hxx>

#include <sstream>
#include <string>

namespace mirol {

//! Builds the text of one log line: operator<< for text and numbers.
class MIROLCORE_EXPORT Base_LoggerMessageBuffer
{
public:
  template <typename T>
  Base_LoggerMessageBuffer& operator<< (const T& theValue)
  {
    myStream << theValue;
    return *this;
  }
  Base_LoggerMessageBuffer& operator<< (const Base_UTF16String& theText)
  {
    myStream << theText.ToStdString();
    return *this;
  }
  Base_LoggerMessageBuffer& operator<< (const internal::Base_String& theText)
  {
    myStream.write (theText.data(), static_cast<std::streamsize> (theText.size()));
    return *this;
  }

  //! The text built so far, as UTF-8.
  std::string Text() const { return myStream.str(); }

private:
  std::ostringstream myStream;
};

}

#endif

#ifndef BaseError_UnsupportedVersion_HeaderFile
#define BaseError_UnsupportedVersion_HeaderFile

#include <Base_Exception.hxx>

namespace mirol {

//! A file is of a version the reader does not support.
//! The message reads "Unsupported version <found>; supported versions: <supported>".
class MIROLCORE_EXPORT BaseError_UnsupportedVersion : public Base_Exception
{
public:
  BaseError_UnsupportedVersion (const Base_UTF16String& theFound, const Base_UTF16String& theSupported);
  ~BaseError_UnsupportedVersion() override;

  const Base_UTF16String& Found() const noexcept { return myFound; }
  const Base_UTF16String& Supported() const noexcept { return mySupported; }

private:
  Base_UTF16String myFound;
  Base_UTF16String mySupported;
};

}

#endif

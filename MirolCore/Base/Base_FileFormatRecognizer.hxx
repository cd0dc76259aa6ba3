#ifndef Base_FileFormatRecognizer_HeaderFile
#define Base_FileFormatRecognizer_HeaderFile

#include <Base_Export.hxx>
#include <Base_UTF16String.hxx>

#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! Tells by its extension whether a file belongs to a format. A format module gives
//! the extensions (with their dot, e.g. ".ifc"); letter case is not significant.
//! No byte of the file is read.
class MIROLCORE_EXPORT Base_FileFormatRecognizer
{
public:
  Base_FileFormatRecognizer() = default;

  virtual bool RecognizeFileToRead (const Base_UTF16String& thePath) const;
  virtual bool RecognizeFileToWrite (const Base_UTF16String& thePath) const;
  virtual std::vector<std::string> ExtensionsToRead() const = 0;
  virtual std::vector<std::string> ExtensionsToWrite() const = 0;
  virtual ~Base_FileFormatRecognizer();

  //! The extension of thePath: from the last '.' of its file name on, "" when it has none.
  static Base_UTF16String Extension (const Base_UTF16String& thePath);

protected:
  //! True when the extension of thePath is one of theExtensions.
  static bool HasExtension (const Base_UTF16String& thePath, const std::vector<std::string>& theExtensions);
};

}
}

#endif

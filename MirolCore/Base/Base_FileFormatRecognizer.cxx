/*
 * Decides by file name alone whether a path belongs to a format. The two Recognize methods fetch
 * the extension list from the derived class on each call and pass it to HasExtension, which
 * compares it with the result of Extension.
 */
#include <Base_FileFormatRecognizer.hxx>

namespace mirol {
namespace internal {

namespace {
inline char16_t ToLowerAscii (char16_t theChar)
{
  return theChar >= u'A' && theChar <= u'Z' ? static_cast<char16_t> (theChar - u'A' + u'a') : theChar;
}
}

Base_FileFormatRecognizer::~Base_FileFormatRecognizer() = default;

Base_UTF16String Base_FileFormatRecognizer::Extension (const Base_UTF16String& thePath)
{
  const char16_t* aData = thePath.Data();
  for (std::size_t i = thePath.Length(); i > 0; --i) {
    const char16_t aChar = aData[i - 1];
    // A dot in a directory name does not count: "v1.2/part" has no extension.
    if (aChar == u'/' || aChar == u'\\') {
      break;
    }
    if (aChar == u'.') {
      // The dot is included: in "a.stp" it is found at i = 2, giving 5 - 1 = 4 characters.
      return Base_UTF16String (aData + i - 1, thePath.Length() - (i - 1));
    }
  }
  return Base_UTF16String();
}

bool Base_FileFormatRecognizer::HasExtension (const Base_UTF16String& thePath,
                                              const std::vector<std::string>& theExtensions)
{
  const Base_UTF16String anExtension = Extension (thePath);
  if (anExtension.IsEmpty()) {
    return false;
  }
  for (const std::string& aCandidateText : theExtensions) {
    const Base_UTF16String aCandidate (aCandidateText);
    // Equal lengths let the loop below index both texts with one counter.
    if (aCandidate.Length() != anExtension.Length()) {
      continue;
    }
    bool isSame = true;
    for (std::size_t i = 0; i < aCandidate.Length() && isSame; ++i) {
      isSame = ToLowerAscii (aCandidate.Data()[i]) == ToLowerAscii (anExtension.Data()[i]);
    }
    if (isSame) {
      return true;
    }
  }
  return false;
}

bool Base_FileFormatRecognizer::RecognizeFileToRead (const Base_UTF16String& thePath) const
{
  return HasExtension (thePath, ExtensionsToRead());
}

bool Base_FileFormatRecognizer::RecognizeFileToWrite (const Base_UTF16String& thePath) const
{
  return HasExtension (thePath, ExtensionsToWrite());
}

}
}

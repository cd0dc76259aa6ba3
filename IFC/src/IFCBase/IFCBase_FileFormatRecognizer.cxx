/*
 * Answers the file extensions for reading and for writing from one shared helper, so the two lists
 * cannot drift apart.
 */
#include <IFCBase_FileFormatRecognizer.hxx>

namespace mirol {
namespace internal {

namespace {

std::vector<std::string> IFCExtensions()
{
  return std::vector<std::string> (1, ".ifc");
}

}

std::vector<std::string> IFCBase_FileFormatRecognizer::ExtensionsToRead() const
{
  return IFCExtensions();
}

std::vector<std::string> IFCBase_FileFormatRecognizer::ExtensionsToWrite() const
{
  return IFCExtensions();
}

IFCBase_FileFormatRecognizer::~IFCBase_FileFormatRecognizer() = default;

}
}

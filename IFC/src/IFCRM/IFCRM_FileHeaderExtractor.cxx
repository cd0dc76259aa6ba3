/*
 * Determines the schema version of an IFC file from the FILE_SCHEMA entry of its header. A caller
 * passes a header range to SetIt directly, or ReadHeaderOf collects the header lines of a file and
 * hands them to SetIt. The result is kept in myVersion, which stays as it was when no entry
 * matches.
 */
#include <IFCRM_FileHeaderExtractor.hxx>

#include <BaseError_UnsupportedVersion.hxx>
#include <Base_String.hxx>
#include <Base_UTF16String.hxx>

#include <boost/utility/string_view.hpp>
#include <boost/xpressive/xpressive_dynamic.hpp>

#include <fstream>

namespace mirol {
namespace internal {

namespace {

const boost::xpressive::cregex& FileSchemaPattern()
{
  // The anchors also match at line breaks inside the range, so the entry may stand after other
  // header lines. The group captures only what follows IFC: 'IFC2X3' gives "2X3".
  static const boost::xpressive::cregex aPattern = boost::xpressive::cregex::compile (
    "^\\s*FILE_SCHEMA\\s*\\(\\s*\\(\\s*\\'IFC([A-Za-z0-9\\_]*)\\'\\s*\\)\\s*\\)\\s*;\\s*$");
  return aPattern;
}

}

void IFCRM_FileHeaderExtractor::SetIt (const char* theBegin, const char* theEnd)
{
  begin = theBegin;
  end   = theEnd;
  if (!theBegin || !theEnd || theBegin >= theEnd) {
    return;
  }
  boost::xpressive::cmatch aMatch;
  if (!boost::xpressive::regex_search (theBegin, theEnd, aMatch, FileSchemaPattern())) {
    return;
  }
  const auto& aGroup = aMatch[1];
  const boost::string_view aName (aGroup.first, static_cast<std::size_t> (aGroup.second - aGroup.first));
  if (aName == "2X3") {
    myVersion = 0;
  } else if (aName == "4") {
    myVersion = 1;
  } else if (aName == "4X3") {
    myVersion = 2;
  } else {
    Base_String aFound ("IFC");
    aFound.append (aName.data(), aName.size());
    throw BaseError_UnsupportedVersion (Base_UTF16String (aFound), Base_UTF16String ("IFC2X3, IFC4"));
  }
}

void IFCRM_FileHeaderExtractor::ReadHeaderOf (const std::string& thePath)
{
  std::ifstream aStream (thePath, std::ios::binary);
  std::string aHeader, aLine;
  bool isInHeader = false;
  while (std::getline (aStream, aLine)) {
    isInHeader = isInHeader || aLine.find ("HEADER;") != std::string::npos;
    if (isInHeader) {
      aHeader += aLine;
      // getline removed the line break; without it the pattern's anchors could not separate the
      // entry from the lines around it.
      aHeader += '\n';
    }
    if (isInHeader && aLine.find ("ENDSEC;") != std::string::npos) {
      break;
    }
  }
  SetIt (aHeader.data(), aHeader.data() + aHeader.size());
  begin = nullptr; // the range was the local text
  end = nullptr;
}

const char* IFCRM_FileHeaderExtractor::SchemaName (std::uint32_t theVersion) noexcept
{
  switch (theVersion) {
    case 0: return "IFC2X3";
    case 2: return "IFC4X3";
    default: return "IFC4";
  }
}

}
}

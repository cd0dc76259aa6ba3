/*
 * Supplies header builder defaults that leave the records untouched, and one shared routine that
 * fills the file name record. A derived builder can call BuildNameCommon from its own BuildName;
 * the base version does not call it.
 */
#include <P21WM_FileHeaderBuilder.hxx>

#include <Base_UTF16String.hxx>
#include <Base_WriterParameters.hxx>

#include <ctime>

#ifndef MIROLCORE_VERSION
// Used only when the build defines no version.
#define MIROLCORE_VERSION "0"
#endif

namespace mirol {
namespace internal {

namespace {

//! The time stamp written when time stamps are switched off.
const char THE_FIXED_TIME_STAMP[] = "1970-01-01T00:00:00";

Base_String CurrentTimeStamp()
{
  const std::time_t aNow = std::time (nullptr);
  std::tm aTime {};
  char aBuffer[32];
  // gmtime_r fills the local aTime, so threads share no buffer. If any step fails, the fixed stamp
  // is returned; a four-digit year needs 19 characters and the terminator, which fit into 32.
  if (aNow == static_cast<std::time_t> (-1) || !gmtime_r (&aNow, &aTime)
   || std::strftime (aBuffer, sizeof (aBuffer), "%Y-%m-%dT%H:%M:%S", &aTime) == 0) {
    return THE_FIXED_TIME_STAMP;
  }
  return aBuffer;
}

}

P21WM_FileHeaderBuilder::~P21WM_FileHeaderBuilder() = default;

void P21WM_FileHeaderBuilder::BuildDescription (P21Schema_FileDescription&) {}

void P21WM_FileHeaderBuilder::BuildName (const Base_UTF16String&, P21Schema_FileName&) {}

void P21WM_FileHeaderBuilder::BuildSchema (P21Schema_FileSchema&) {}

void P21WM_FileHeaderBuilder::BuildNameCommon (const Base_UTF16String& theName,
                                               const Base_WriterParameters& theParameters,
                                               P21Schema_FileName& theRecord)
{
  static const char THE_SYSTEM[] = "MirolCore stand-in " MIROLCORE_VERSION;
  theRecord.name = theName.ToUTF8();
  theRecord.timeStamp = theParameters.NoTimestamp() ? Base_String (THE_FIXED_TIME_STAMP) : CurrentTimeStamp();
  // Replaces whatever the list held by exactly one text, even an empty one, so the list itself is
  // not empty.
  theRecord.author.assign (1, theParameters.Author().ToUTF8());
  theRecord.organization.assign (1, theParameters.Organization().ToUTF8());
  theRecord.preprocessorVersion = THE_SYSTEM;
  theRecord.originatingSystem = THE_SYSTEM;
  theRecord.authorization.clear();
}

}
}

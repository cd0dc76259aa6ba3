// The JSON text of the ifcbench commands.
#ifndef ifcbench_Json_HeaderFile
#define ifcbench_Json_HeaderFile

#include <cstdio>
#include <string>

//! theText as a JSON string, quotes included: quotes and backslashes escaped, control
//! characters as \u escapes, every other byte as it is (UTF-8 passes through).
inline std::string IfcbenchJson (const std::string& theText)
{
  std::string aResult = "\"";
  for (const unsigned char aChar : theText) {
    if (aChar == '"' || aChar == '\\') {
      aResult += '\\';
      aResult += static_cast<char> (aChar);
    } else if (aChar < 0x20) {
      char aBuffer[8];
      std::snprintf (aBuffer, sizeof (aBuffer), "\\u%04x", aChar);
      aResult += aBuffer;
    } else {
      aResult += static_cast<char> (aChar);
    }
  }
  return aResult + "\"";
}

//! The JSON object of theCounts (a map from text to a whole number): "KEY":n members in
//! the map's order.
template <class Map>
std::string IfcbenchJsonCounts (const Map& theCounts)
{
  std::string aText = "{";
  for (const auto& aCount : theCounts) {
    aText += (aText.size() > 1 ? "," : "") + IfcbenchJson (aCount.first) + ":" + std::to_string (aCount.second);
  }
  return aText + "}";
}

#endif

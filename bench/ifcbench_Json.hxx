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

//! The JSON object of theMap (a map from text): "KEY":VALUE members in the map's order,
//! VALUE the JSON text theValue (value) gives.
template <class Map, class Value>
std::string IfcbenchJsonObject (const Map& theMap, Value theValue)
{
  std::string aText = "{";
  for (const auto& anEntry : theMap) {
    aText += (aText.size() > 1 ? "," : "") + IfcbenchJson (anEntry.first) + ":" + theValue (anEntry.second);
  }
  return aText + "}";
}

//! The JSON object of theCounts (a map from text to a whole number).
template <class Map>
std::string IfcbenchJsonCounts (const Map& theCounts)
{
  return IfcbenchJsonObject (theCounts, [] (auto theCount) { return std::to_string (theCount); });
}

#endif

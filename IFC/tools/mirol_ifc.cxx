// mirol-ifc: reads one IFC file and reports its schema and the number of instances read.
#include <IFCBase_Model.hxx>
#include <IFCBase_Version.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFC_Reader.hxx>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

//! The schema named by the header of thePath ("IFC2X3", "IFC4", "IFC4X3").
const char* SchemaOf (const char* thePath)
{
  std::ifstream aFile (thePath, std::ios::binary);
  std::string aHeader, aLine;
  bool anInHeader = false;
  while (std::getline (aFile, aLine)) {
    anInHeader = anInHeader || aLine.find ("HEADER;") != std::string::npos;
    if (anInHeader) {
      aHeader += aLine;
      aHeader += '\n';
    }
    if (anInHeader && aLine.find ("ENDSEC;") != std::string::npos) {
      break;
    }
  }
  mirol::internal::IFCRM_FileHeaderExtractor anExtractor;
  anExtractor.SetIt (aHeader.data(), aHeader.data() + aHeader.size());
  static const char* const aNames[] = {"IFC2X3", "IFC4", "IFC4X3"};
  return anExtractor.Version() < 3 ? aNames[anExtractor.Version()] : "unknown";
}

}

int main (int argc, char** argv)
{
  std::printf ("MirolIFC %s\n", mirol::IFCBase_Version());
  if (argc < 2) {
    std::fprintf (stderr, "usage: mirol-ifc <file.ifc>\n");
    return 2;
  }
  const char* aPath = argv[1];
  try {
    mirol::IFC_Reader aReader;
    if (!aReader.ReadFile (mirol::Base_UTF16String (aPath))) {
      std::fprintf (stderr, "mirol-ifc: cannot read %s: not a readable IFC file\n", aPath);
      return 1;
    }
    std::printf ("file: %s\n", aPath);
    std::printf ("schema: %s\n", SchemaOf (aPath));
    std::printf ("instances: %zu\n", aReader.EntityModel()->Entities().size());
  } catch (const std::exception& anError) {
    std::fprintf (stderr, "mirol-ifc: cannot read %s: %s\n", aPath, anError.what());
    return 1;
  }
  return 0;
}

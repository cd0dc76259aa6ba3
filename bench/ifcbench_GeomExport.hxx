// What the two geometry export commands (ifcbench geomexport, with and without --geometry)
// share: where they write, the IFC4 file of their proxies, and the proxies read back.
#ifndef ifcbench_GeomExport_HeaderFile
#define ifcbench_GeomExport_HeaderFile

#include "ifcbench_Common.hxx"

#include <IFCSchema_IfcBuildingElementProxy.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_WriterParameters.hxx>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

//! Where the geometry export commands write: theOut, or when it is empty a temporary file
//! of this process (theIsTemporary then set), which IfcbenchReadBack removes.
inline std::string IfcbenchExportPath (const std::string& theOut, bool& theIsTemporary)
{
  theIsTemporary = theOut.empty();
  return theIsTemporary
    ? (std::filesystem::temp_directory_path() / ("ifcbench-geomexport-" + std::to_string (::getpid()) + ".ifc")).string()
    : theOut;
}

//! Reads the written file theOut back into theParser, removing it after when it is
//! temporary; false, with "ifcbench: reading back <file> failed" on stderr, when the read fails.
inline bool IfcbenchReadBack (mirol::internal::IFCRM_Parser& theParser, const std::string& theOut, bool theIsTemporary)
{
  const bool isRead = theParser.Parse (mirol::Base_UTF16String (theOut.c_str()));
  if (theIsTemporary) {
    std::error_code anError;
    std::filesystem::remove (theOut, anError);
  }
  if (!isRead) {
    std::fprintf (stderr, "ifcbench: reading back %s failed\n", theOut.c_str());
  }
  return isRead;
}

//! Writes the entities of theBuilder to theOut as IFC4 without a time stamp; false, with
//! "ifcbench: writing <file> failed" on stderr, when the write fails.
inline bool IfcbenchWriteIfc4 (mirol::internal::IFCWG_ModelBuilder& theBuilder, const std::string& theOut)
{
  mirol::IFC_WriterParameters aParameters;
  aParameters.Version() = mirol::IFC_WriterParameters::IFC4;
  aParameters.SetNoTimestamp (true);
  if (!mirol::internal::IFCWM_FileWriter::Write (theBuilder, aParameters, mirol::Base_UTF16String (theOut.c_str()))) {
    std::fprintf (stderr, "ifcbench: writing %s failed\n", theOut.c_str());
    return false;
  }
  return true;
}

//! Calls theVisit (name, representations) for every named proxy of theModel that has a
//! product definition shape: the proxies the export commands write, one per item.
template <class Visit>
void IfcbenchForEachProxy (const mirol::internal::IFCBase_Model& theModel, Visit theVisit)
{
  using namespace mirol::internal;
  IfcbenchForEachProductShape<IFCSchema_IfcBuildingElementProxy> (
    theModel, [&theVisit] (const IFCSchema_IfcBuildingElementProxy& theProxy) {
      if (theProxy.Name) {
        theVisit (std::string (*theProxy.Name), (*theProxy.Representation)->Representations);
      }
    });
}

#endif

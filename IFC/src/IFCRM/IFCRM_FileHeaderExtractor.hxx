#ifndef IFCRM_FileHeaderExtractor_HeaderFile
#define IFCRM_FileHeaderExtractor_HeaderFile

#include <IFCBase_Export.hxx>
#include <P21RM_FileHeaderExtractor.hxx>

#include <cstdint>
#include <string>

namespace mirol {
namespace internal {

//! Finds the schema version of an IFC file in its header: 0 for IFC2X3, 1 for IFC4
//! (also when the header names no schema), 2 for IFC4X3.
class MIROLIFC_EXPORT IFCRM_FileHeaderExtractor : public P21RM_FileHeaderExtractor
{
public:
  IFCRM_FileHeaderExtractor() noexcept : myVersion (1) {}

  //! Stores the range and takes the version from its first FILE_SCHEMA entry.
  //! Throws BaseError_UnsupportedVersion for a single schema name other than
  //! IFC2X3, IFC4 and IFC4X3; leaves the version unchanged when no entry matches.
  void SetIt (const char* theBegin, const char* theEnd) override;

  std::uint32_t Version() const noexcept { return myVersion; }

  //! Takes the version from the lines of the file thePath between its "HEADER;" line and
  //! the first "ENDSEC;" line after it, both included, as SetIt does (throwing as it does),
  //! without reading the file's data. An unreadable file leaves the version unchanged.
  void ReadHeaderOf (const std::string& thePath);

  //! The schema name of a version: "IFC2X3" (0), "IFC4X3" (2), else "IFC4".
  static const char* SchemaName (std::uint32_t theVersion) noexcept;

private:
  std::uint32_t myVersion;
};

}
}

#endif

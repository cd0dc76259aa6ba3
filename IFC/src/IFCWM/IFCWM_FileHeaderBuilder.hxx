#ifndef IFCWM_FileHeaderBuilder_HeaderFile
#define IFCWM_FileHeaderBuilder_HeaderFile

#include <IFCBase_Export.hxx>
#include <Base_WriterParameters.hxx>
#include <P21WM_FileHeaderBuilder.hxx>

namespace mirol {
namespace internal {

//! The header of an IFC file: the description "IFC Model" at level "2;1", the core's
//! FILE_NAME, and FILE_SCHEMA by the writer parameters' Version (0: IFC2X3, 1: IFC4).
class MIROLIFC_EXPORT IFCWM_FileHeaderBuilder : public P21WM_FileHeaderBuilder
{
public:
  explicit IFCWM_FileHeaderBuilder (const Base_WriterParameters& theParameters) : myParameters (theParameters) {}

  void BuildDescription (P21Schema_FileDescription& theRecord) override;
  void BuildName (const Base_UTF16String& theName, P21Schema_FileName& theRecord) override;
  //! Reads Version when called: another value than 0 or 1 adds no schema name.
  void BuildSchema (P21Schema_FileSchema& theRecord) override;

private:
  Base_WriterParameters myParameters;
};

}
}

#endif

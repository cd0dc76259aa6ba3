#ifndef IFCBase_FileFormatRecognizer_HeaderFile
#define IFCBase_FileFormatRecognizer_HeaderFile

#include <Base_FileFormatRecognizer.hxx>
#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

//! Recognises IFC files by their extension, ".ifc", for reading and for writing.
class MIROLIFC_EXPORT IFCBase_FileFormatRecognizer : public Base_FileFormatRecognizer
{
public:
  std::vector<std::string> ExtensionsToRead() const override;
  std::vector<std::string> ExtensionsToWrite() const override;
  ~IFCBase_FileFormatRecognizer() override;
};

}
}

#endif

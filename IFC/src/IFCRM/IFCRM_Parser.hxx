#ifndef IFCRM_Parser_HeaderFile
#define IFCRM_Parser_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_Model.hxx>
#include <P21RM_Parser.hxx>

#include <memory>

namespace mirol {
namespace internal {

class Base_ReaderParametersImpl;

template <>
MIROLIFC_EXPORT const P21RM_DriverRegistry& P21RM_Parser<IFCBase_Model>::GetDrivers();
template <>
MIROLIFC_EXPORT const Base_String& P21RM_Parser<IFCBase_Model>::GetFormatName();
template <>
MIROLIFC_EXPORT const std::vector<Base_String, Base_Allocator<Base_String>>&
P21RM_Parser<IFCBase_Model>::GetCombinedBases();

//! The parser of one IFC file: the core's Part 21 parser bound to the IFC driver
//! registry, over a new entity model, with the header extractor that finds the
//! schema version.
class MIROLIFC_EXPORT IFCRM_Parser : public P21RM_Parser<IFCBase_Model>
{
public:
  //! A parser with default reader parameters of its own.
  IFCRM_Parser();

  //! A parser sharing theParameters with the reader that makes it.
  explicit IFCRM_Parser (const std::shared_ptr<Base_ReaderParametersImpl>& theParameters);

protected:
  //! A new context with the registry, the model and the schema version that the
  //! header extractor holds now (1 when it has not found one).
  std::shared_ptr<P21RM_ParserContext> CreateContext() const override;

private:
  static std::shared_ptr<P21RM_FileHeaderExtractor> MakeHeaderExtractor();
};

}
}

#endif

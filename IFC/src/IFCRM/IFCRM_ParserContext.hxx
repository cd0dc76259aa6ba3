#ifndef IFCRM_ParserContext_HeaderFile
#define IFCRM_ParserContext_HeaderFile

#include <IFCBase_Export.hxx>
#include <P21RM_ParserContext.hxx>

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirol {
namespace internal {

//! The name and optionality of attribute theIndex (from 0) of records of theKeyword
//! in schema version theVersion (generated from the schema table).
MIROLIFC_EXPORT bool IFCRM_DescribeAttribute (boost::string_view theKeyword, std::uint32_t theVersion, std::size_t theIndex,
                                              std::string& theName, bool& theIsOptional);

//! The number of attributes of records of theKeyword in schema version theVersion (-1 when unknown).
MIROLIFC_EXPORT std::size_t IFCRM_AttributeCount (boost::string_view theKeyword, std::uint32_t theVersion);

//! The parse context of an IFC read: the core's context plus the schema version
//! of the file (0 IFC2X3, 1 IFC4, 2 IFC4X3), fixed when the context is made.
class IFCRM_ParserContext : public P21RM_ParserContext
{
public:
  IFCRM_ParserContext (const P21RM_DriverRegistry* theRegistry, void* theModel, std::uint32_t theVersion) noexcept
    : P21RM_ParserContext (theRegistry, theModel), SchemaVersion (theVersion)
  {
  }

  bool DescribeAttribute (boost::string_view theKeyword, std::size_t theIndex, std::string& theName,
                          bool& theIsOptional) const override
  {
    return IFCRM_DescribeAttribute (theKeyword, SchemaVersion, theIndex, theName, theIsOptional);
  }

  std::size_t AttributeCount (boost::string_view theKeyword) const override
  {
    return IFCRM_AttributeCount (theKeyword, SchemaVersion);
  }

  const std::uint32_t SchemaVersion;
};

//! The schema version of the context of an IFC parse.
inline std::uint32_t IFCRM_SchemaVersion (const P21RM_ParserContext& theContext) noexcept
{
  return static_cast<const IFCRM_ParserContext&> (theContext).SchemaVersion;
}

}
}

#endif

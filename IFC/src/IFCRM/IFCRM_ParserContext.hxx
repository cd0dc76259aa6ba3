#ifndef IFCRM_ParserContext_HeaderFile
#define IFCRM_ParserContext_HeaderFile

#include <P21RM_ParserContext.hxx>

#include <cstdint>

namespace mirol {
namespace internal {

//! The parse context of an IFC read: the core's context plus the schema version
//! of the file (0 IFC2X3, 1 IFC4, 2 IFC4X3), fixed when the context is made.
class IFCRM_ParserContext : public P21RM_ParserContext
{
public:
  IFCRM_ParserContext (const P21RM_DriverRegistry* theRegistry, void* theModel, std::uint32_t theVersion) noexcept
    : P21RM_ParserContext (theRegistry, theModel), SchemaVersion (theVersion)
  {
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

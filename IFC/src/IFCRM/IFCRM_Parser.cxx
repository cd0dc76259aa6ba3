/*
 * Sets up the general Part 21 parser for IFC: the template specializations supply the driver
 * registry and format name, the constructors a new model and the header extractor. InitDrivers has
 * to fill the registry before a parse can find drivers in it. The version found in the header
 * reaches the drivers through the context made by CreateContext.
 */
#include <IFCRM_Parser.hxx>

#include <Base_Allocator.hxx>
#include <Base_ReaderParametersImpl.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_ParserContext.hxx>

namespace mirol {
namespace internal {

namespace {

//! The registry of the process: filled once by InitDrivers, read-only afterwards.
P21RM_DriverRegistry& TheRegistry()
{
  struct Registry
  {
    Registry() { Map.max_load_factor (1.0f); }
    P21RM_DriverRegistry Map;
  };
  // Built on the first call, so InitDrivers does not depend on the initialization order of
  // globals.
  static Registry aRegistry;
  return aRegistry.Map;
}

const Base_Vector<Base_String> TheCombinedBases;

std::shared_ptr<Base_ReaderParametersImpl> MakeDefaultParameters()
{
  return std::allocate_shared<Base_ReaderParametersImpl> (Base_Allocator<Base_ReaderParametersImpl>());
}

}

void InitDrivers()
{
  IFCRM_RegisterDrivers (TheRegistry());
}

template <>
const P21RM_DriverRegistry& P21RM_Parser<IFCBase_Model>::GetDrivers()
{
  return TheRegistry();
}

template <>
const Base_String& P21RM_Parser<IFCBase_Model>::GetFormatName()
{
  static const Base_String aName ("IFC");
  return aName;
}

template <>
const std::vector<Base_String, Base_Allocator<Base_String>>& P21RM_Parser<IFCBase_Model>::GetCombinedBases()
{
  return TheCombinedBases;
}

IFCRM_Parser::IFCRM_Parser() : IFCRM_Parser (MakeDefaultParameters()) {}

IFCRM_Parser::IFCRM_Parser (const std::shared_ptr<Base_ReaderParametersImpl>& theParameters)
  : P21RM_Parser<IFCBase_Model> (IFCBase_Model::MakeModel(), theParameters)
{
  SetHeaderExtractor (MakeHeaderExtractor());
}

std::shared_ptr<P21RM_FileHeaderExtractor> IFCRM_Parser::MakeHeaderExtractor()
{
  return std::allocate_shared<IFCRM_FileHeaderExtractor> (Base_Allocator<IFCRM_FileHeaderExtractor>());
}

std::shared_ptr<P21RM_ParserContext> IFCRM_Parser::CreateContext() const
{
  // The context keeps the version as a constant, so the header must be scanned before this call. A
  // header naming IFC4X3 gives 2; no extractor, or one of another class, gives 1.
  const auto* anExtractor = dynamic_cast<const IFCRM_FileHeaderExtractor*> (HeaderExtractor().get());
  const std::uint32_t aVersion = anExtractor ? anExtractor->Version() : 1u;
  return std::make_shared<IFCRM_ParserContext> (Registry(), ModelPointer(), aVersion);
}

}
}

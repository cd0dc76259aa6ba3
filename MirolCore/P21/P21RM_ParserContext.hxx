#ifndef P21RM_ParserContext_HeaderFile
#define P21RM_ParserContext_HeaderFile

#include <Base_EncodingAutoConverter.hxx>
#include <Base_Export.hxx>
#include <P21RM_DriverRegistry.hxx>

#include <boost/utility/string_view.hpp>

#include <cstddef>
#include <string>

namespace mirol {
namespace internal {

class P21RM_ParseState;

//! What every driver and attribute reader of one parse receives. Schema modules
//! derive their own context from it; the parser passes on exactly the context
//! that CreateContext made.
class MIROLCORE_EXPORT P21RM_ParserContext
{
public:
  P21RM_ParserContext() noexcept : myRegistry (nullptr), myModel (nullptr), myParseState (nullptr) {}
  P21RM_ParserContext (const P21RM_DriverRegistry* theRegistry, void* theModel) noexcept
    : myRegistry (theRegistry), myModel (theModel), myParseState (nullptr)
  {
  }
  virtual ~P21RM_ParserContext() = default;
  P21RM_ParserContext (const P21RM_ParserContext&) = default;
  P21RM_ParserContext& operator= (const P21RM_ParserContext&) = default;

  //! The name of attribute theIndex (from 0) of records of theKeyword and whether it
  //! is OPTIONAL, for the summaries of values that did not read; false when the
  //! schema does not know it.
  virtual bool DescribeAttribute (boost::string_view /*theKeyword*/, std::size_t /*theIndex*/,
                                  std::string& /*theName*/, bool& /*theIsOptional*/) const
  {
    return false;
  }

  //! The number of attributes of records of theKeyword; a record that ends before
  //! the ones a driver reads beyond it (attributes of a newer schema) has lost nothing.
  virtual std::size_t AttributeCount (boost::string_view /*theKeyword*/) const { return static_cast<std::size_t> (-1); }

  //! The registry in which typed values inside selects find their drivers.
  const P21RM_DriverRegistry* Registry() const noexcept { return myRegistry; }
  //! The model being filled (not owned).
  void* Model() const noexcept { return myModel; }
  const Base_EncodingAutoConverter& EncodingConverter() const noexcept { return myConverter; }

private:
  friend class P21RM_BaseParser;
  friend class P21RM_ParserHelper;

  const P21RM_DriverRegistry* myRegistry;
  void* myModel;
  Base_EncodingAutoConverter myConverter;
  //! The instance table and caches of the running parse; null outside Parse.
  P21RM_ParseState* myParseState;
};

}
}

#endif

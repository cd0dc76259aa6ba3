#ifndef P21RM_FileHeaderExtractor_HeaderFile
#define P21RM_FileHeaderExtractor_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>

namespace mirol {
namespace internal {

//! Receives the header section of a file before its data is read.
//!
//! The parser hands SetIt the header in a normalised form: "HEADER;", every header
//! record and "ENDSEC;", each on a line of its own, with comments and the blanks
//! and line breaks outside strings removed (for example FILE_SCHEMA(('IFC4'));).
//! The range is valid for the duration of the call only.
class MIROLCORE_EXPORT P21RM_FileHeaderExtractor : public Base_AllocatedObject
{
public:
  P21RM_FileHeaderExtractor() noexcept : begin (nullptr), end (nullptr) {}
  virtual ~P21RM_FileHeaderExtractor() {}

  //! Does nothing here, not even store the range.
  virtual void SetIt (const char* /*theBegin*/, const char* /*theEnd*/) {}

protected:
  const char* begin;
  const char* end;
};

}
}

#endif

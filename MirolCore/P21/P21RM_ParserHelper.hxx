#ifndef P21RM_ParserHelper_HeaderFile
#define P21RM_ParserHelper_HeaderFile

#include <Base_Export.hxx>
#include <Base_String.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <boost/utility/string_view.hpp>

namespace mirol {
namespace internal {

class P21RM_ParserContext;
class P21Schema_BaseSelect;

//! Token readers for attribute text without blanks. Each consumes its token and
//! the one delimiter (',' or ')') behind it; a token that is not of the expected
//! kind leaves the value unchanged and is skipped to the next delimiter of its
//! nesting level. No operation reads beyond the end of the source. The readers
//! answer whether a value was read (a reference to an instance that the parse does
//! not create, or a typed value without a driver, counts as read and gives null); a
//! value that does not read is noted, with its position, in the running parse (see
//! NoteLoss).
class MIROLCORE_EXPORT P21RM_ParserHelper
{
public:
  //! True when the source starts with '$' or '*' followed by a delimiter (or the
  //! end); both are then consumed. Otherwise false and the source is unchanged.
  static bool SkipIfEmpty (boost::string_view& theSource);

  //! The same test, made before numbers, booleans and enumerations.
  static bool SkipIfEmptyArithmeticValue (boost::string_view& theSource);

  //! What became of a value that a reader could not take.
  enum LossCause
  {
    THE_UNREADABLE,  //!< the text is not a value of the expected kind
    THE_WRONG_CLASS  //!< a reference to an instance of another class, stored as null
  };

  //! Notes, in the parse that theContext belongs to, that the value starting at
  //! thePosition was not taken. The parse sums the notes up per keyword and
  //! attribute when it ends. Outside a parse nothing is noted.
  static void NoteLoss (const P21RM_ParserContext& theContext, const char* thePosition, LossCause theCause);

  //! Notes that the loss just noted for the value starting at thePosition left an
  //! optional member absent (called by the optional forms of the readers).
  static void NoteOptionalLoss (const P21RM_ParserContext& theContext, const char* thePosition);

  //! Reads a string literal, decoded to UTF-8.
  static bool ParseImpl (boost::string_view& theSource, Base_String& theValue,
                         const P21RM_ParserContext& theContext);

  //! Reads .T. (true) or .F. (false); .U. gives false.
  static bool ParseImpl (boost::string_view& theSource, bool& theValue, const P21RM_ParserContext& theContext);

  //! Reads a select value: an instance reference #n, or a typed value KEYWORD(...)
  //! made and read by the keyword's driver. A reference to an instance that is
  //! skipped or not defined, a typed value whose keyword has no driver and any
  //! other text leave the select empty; the whole value is consumed. A typed value
  //! that holds a value that does not read leaves the select empty too.
  static bool ParseImpl (boost::string_view& theSource, P21Schema_BaseSelect& theValue,
                         const P21RM_ParserContext& theContext);

  //! Reads an instance reference #n into theEntity; null when the instance is
  //! skipped or not defined, or when the text is no reference.
  static bool ParseEntity (boost::string_view& theSource, P21Schema_EntityHandle& theEntity,
                           const P21RM_ParserContext& theContext);

  //! Moves the source to thePosition (kept inside the source) and past the
  //! delimiter there; when thePosition is on no delimiter, the rest of the value
  //! is skipped (strings and nested parentheses respected) up to and including
  //! the next delimiter of its level.
  static void ConsumeSource (boost::string_view& theSource, const char* thePosition);
};

}
}

#endif

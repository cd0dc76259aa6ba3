#ifndef P21WM_FormatterHelper_HeaderFile
#define P21WM_FormatterHelper_HeaderFile

#include <Base_Export.hxx>
#include <Base_String.hxx>
#include <P21Schema_BaseEntity.hxx>

namespace mirol {
namespace internal {

class P21Schema_BaseSelect;
class P21WM_FormatterContext;

//! Value formatters of the Part 21 writer. Each appends exactly one complete
//! value to theOut and nothing else (no separator). The text never depends on
//! the process's locale.
class MIROLCORE_EXPORT P21WM_FormatterHelper
{
public:
  //! A string in quotes: ' and \ are doubled; control characters and non-ASCII
  //! text (UTF-8) are written as \X2\...\X0\ (UTF-16 code units) and characters
  //! beyond the BMP as \X4\...\X0\. Malformed UTF-8 is written as U+FFFD.
  static void Format (const Base_String& theValue, Base_String& theOut);

  //! A reference "#rank"; an empty handle, or an entity without a rank, gives "$".
  static void Format (const P21Schema_EntityHandle& theEntity,
                      Base_String& theOut,
                      const P21WM_FormatterContext& theContext);

  //! A select: "$" when empty, a typed value (an entity without rank) inline in
  //! its keyword form through the context's applier, otherwise "#rank".
  static void Format (const P21Schema_BaseSelect& theSelect,
                      Base_String& theOut,
                      const P21WM_FormatterContext& theContext);

  //! A real in the shortest text that reads back to the same double, always with
  //! a decimal point and an "E" exponent ("1.", "-0.5", "1.E-10").
  //! A NaN or an infinity is written as "$" and logged.
  static void Format (double theValue, Base_String& theOut);

  //! A decimal integer.
  static void Format (int theValue, Base_String& theOut);

  //! ".T." or ".F.".
  static void Format (bool theValue, Base_String& theOut);

  //! Text literals are strings: without this, a literal would silently convert to bool.
  static void Format (const char* theValue, Base_String& theOut) = delete;
};

}
}

#endif

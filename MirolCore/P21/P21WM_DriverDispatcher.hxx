#ifndef P21WM_DriverDispatcher_HeaderFile
#define P21WM_DriverDispatcher_HeaderFile

#include <Base_String.hxx>

namespace mirol {
namespace internal {

class P21WM_FormatterContext;

//! State shared by every writer visitor (inherited non-publicly): the text being
//! built, the formatter context and the complete flag of the current instance.
class P21WM_DriverDispatcher
{
public:
  P21WM_DriverDispatcher (Base_String* theOutput,
                          const P21WM_FormatterContext* theContext,
                          bool theComplete) noexcept
    : myOutput (theOutput), myContext (theContext), myComplete (theComplete) {}

protected:
  Base_String* myOutput;
  const P21WM_FormatterContext* myContext;
  bool myComplete;
};

}
}

#endif

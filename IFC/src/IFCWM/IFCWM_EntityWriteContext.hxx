#ifndef IFCWM_EntityWriteContext_HeaderFile
#define IFCWM_EntityWriteContext_HeaderFile

#include <Base_String.hxx>

namespace mirol {
namespace internal {

class P21WM_FormatterContext;

//! What an entity writer hands to the keyword writer and the attribute writers: the
//! text being built, the formatter context and the instance being written.
template <class T>
struct EntityWriteContext
{
  Base_String* Output;
  const P21WM_FormatterContext* Context;
  const T* Entity;
};

}
}

#endif

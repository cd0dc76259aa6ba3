#ifndef Base_MessageContextProviderV2_HeaderFile
#define Base_MessageContextProviderV2_HeaderFile

#include <TCollection_ExtendedString.hxx>

namespace mirol {
namespace internal {

//! Gives the context text that goes with every message about a source of kind T.
template <class T>
class Base_MessageContextProviderV2
{
public:
  virtual ~Base_MessageContextProviderV2() {}
  virtual TCollection_ExtendedString ContextText (const T& theSource) const = 0;
};

}
}

#endif

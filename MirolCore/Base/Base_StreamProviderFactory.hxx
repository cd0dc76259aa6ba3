#ifndef Base_StreamProviderFactory_HeaderFile
#define Base_StreamProviderFactory_HeaderFile

#include <Base_UTF16String.hxx>

#include <memory>

namespace mirol {
namespace internal {

//! Opens streams by name, for readers whose input does not come from a file path.
template <typename S>
class Base_StreamProviderFactory
{
public:
  virtual ~Base_StreamProviderFactory() {}
  //! The stream named theName, or null when it cannot be opened.
  virtual std::shared_ptr<S> Create (const Base_UTF16String& theName) = 0;
};

}
}

#endif

#ifndef Base_RWInfo_HeaderFile
#define Base_RWInfo_HeaderFile

#include <Base_Export.hxx>
#include <Base_ImportError.hxx>

#include <tbb/concurrent_vector.h>

namespace mirol {
namespace internal {

//! What a read or a write reports besides its result: the import errors.
//! Errors may be appended from any number of threads at once.
class MIROLCORE_EXPORT Base_RWInfo
{
public:
  using ImportErrorList = tbb::concurrent_vector<Base_ImportError>;

  Base_RWInfo();
  ~Base_RWInfo();
  Base_RWInfo (const Base_RWInfo&) = delete;
  Base_RWInfo& operator= (const Base_RWInfo&) = delete;

  ImportErrorList& ImportErrors() noexcept { return myImportErrors; }
  const ImportErrorList& ImportErrors() const noexcept { return myImportErrors; }

private:
  ImportErrorList myImportErrors;
};

}
}

#endif

#ifndef Base_ImportError_HeaderFile
#define Base_ImportError_HeaderFile

#include <Base_Export.hxx>
#include <Base_ImportErrorImpl.hxx>

#include <memory>

namespace mirol {

//! One problem met during a read or a write: a value sharing its four texts.
class MIROLCORE_EXPORT Base_ImportError
{
public:
  Base_ImportError() = default;
  explicit Base_ImportError (std::shared_ptr<internal::Base_ImportErrorImpl> theImpl) noexcept
    : myImpl (std::move (theImpl))
  {
  }

  bool IsNull() const noexcept { return !myImpl; }
  const std::shared_ptr<internal::Base_ImportErrorImpl>& Impl() const noexcept { return myImpl; }

  //! Text theIndex (0 to 3); empty for a null error.
  const Base_UTF16String& Text (int theIndex) const noexcept;

private:
  std::shared_ptr<internal::Base_ImportErrorImpl> myImpl;
};

}

#endif

#ifndef P21WM_FormatterContext_HeaderFile
#define P21WM_FormatterContext_HeaderFile

namespace mirol {
namespace internal {

class P21WM_DriverApplier;

//! What the reference and select formatters need while one file is written:
//! the applier that writes typed values inline. Ranks are read from the entities.
class P21WM_FormatterContext
{
public:
  explicit P21WM_FormatterContext (const P21WM_DriverApplier* theApplier = nullptr) noexcept
    : myApplier (theApplier) {}

  const P21WM_DriverApplier* Applier() const noexcept { return myApplier; }

private:
  const P21WM_DriverApplier* myApplier;
};

}
}

#endif

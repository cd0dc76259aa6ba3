#ifndef Base_GDriverContext_HeaderFile
#define Base_GDriverContext_HeaderFile

#include <Base_Export.hxx>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! What a paste hands to the driver besides the source: the generator that runs the paste.
//! Drivers may pass objects of derived classes to the pastes of their children, which
//! read them back with a dynamic_cast.
class MIROLCORE_EXPORT Base_GDriverContext
{
public:
  Base_GDriverContext() noexcept : myGenerator (nullptr) {}
  explicit Base_GDriverContext (Base_GeneratorV2& theGenerator) noexcept : myGenerator (&theGenerator) {}
  Base_GDriverContext (const Base_GDriverContext&) = default;
  Base_GDriverContext& operator= (const Base_GDriverContext&) = default;
  virtual ~Base_GDriverContext() {}

  Base_GeneratorV2* Generator() const noexcept { return myGenerator; }
  void SetGenerator (Base_GeneratorV2* theGenerator) noexcept { myGenerator = theGenerator; }

  //! True when this context shapes the result of the paste (the result then depends on
  //! more than the source): such a paste neither returns nor keeps a cached result.
  //! False by default.
  virtual bool ShapesResult() const { return false; }

private:
  Base_GeneratorV2* myGenerator;
};

}
}

#endif

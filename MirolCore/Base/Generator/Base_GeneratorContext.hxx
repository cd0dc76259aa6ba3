#ifndef Base_GeneratorContext_HeaderFile
#define Base_GeneratorContext_HeaderFile

#include <Base_Export.hxx>

namespace mirol {
namespace internal {

//! The state a format module keeps with each generator (vertex pools, edge maps, parameters).
//! The generator keeps it; drivers reach it through Base_GeneratorV2::Context() and a downcast.
class MIROLCORE_EXPORT Base_GeneratorContext
{
public:
  Base_GeneratorContext() = default;
  Base_GeneratorContext (const Base_GeneratorContext&) = delete;
  Base_GeneratorContext& operator= (const Base_GeneratorContext&) = delete;
  virtual ~Base_GeneratorContext();
};

}
}

#endif

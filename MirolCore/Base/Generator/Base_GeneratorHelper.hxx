#ifndef Base_GeneratorHelper_HeaderFile
#define Base_GeneratorHelper_HeaderFile

#include <Base_Export.hxx>

#include <TopoDS_Shape.hxx>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

class MIROLCORE_EXPORT Base_GeneratorHelper
{
public:
  //! May convert the sub-shapes of theBody ahead of time into the generator's cache.
  //! This version converts nothing: the shapes are converted when they are pasted.
  static void ApplyConcurrentConversion (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theBody);
};

}
}

#endif

/*
 * Gives the handlers the generator's context in its IFC form, by a run-time cast.
 */
#include <IFCG_DriverDispatcher.hxx>

#include <IFCG_GeneratorContext.hxx>

namespace mirol {
namespace internal {

IFCG_DriverDispatcher::~IFCG_DriverDispatcher() {}

// Null without a generator, or when its context is empty or of another type.
IFCG_GeneratorContext* IFCG_DriverDispatcher::GeneratorContext() const
{
  Base_GeneratorV2* aGenerator = myContext.Generator();
  return aGenerator != nullptr ? dynamic_cast<IFCG_GeneratorContext*> (aGenerator->Context().get()) : nullptr;
}

}
}

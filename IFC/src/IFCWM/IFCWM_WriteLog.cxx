#include <IFCWM_WriteLog.hxx>

namespace mirol {
namespace internal {

std::atomic<std::uint32_t> IFCWM_WriteLog::myGeneration {1};
std::atomic<std::uint32_t> IFCWM_WriteLog::myFlags[IFCWM_WriteLog::KindCount][IFCWM_WriteLog::KeyCount] {};

void IFCWM_WriteLog::BeginWrite() noexcept
{
  std::uint32_t aNext = myGeneration.load (std::memory_order_relaxed) + 1;
  if (aNext == 0) {
    aNext = 1;
  }
  myGeneration.store (aNext, std::memory_order_relaxed);
}

bool IFCWM_WriteLog::First (Kind theKind, std::size_t theKey) noexcept
{
  const std::uint32_t aGeneration = myGeneration.load (std::memory_order_relaxed);
  std::atomic<std::uint32_t>& aFlag = myFlags[theKind][theKey % KeyCount];
  return aFlag.exchange (aGeneration, std::memory_order_relaxed) != aGeneration;
}

}
}

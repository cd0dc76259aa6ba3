/*
 * Settles which log line is the first for its kind and key in a file, by stamping a flag with the
 * file's generation number.
 */
#include <IFCWM_WriteLog.hxx>

namespace mirol {
namespace internal {

std::atomic<std::uint32_t> IFCWM_WriteLog::myGeneration {1};
std::atomic<std::uint32_t> IFCWM_WriteLog::myFlags[IFCWM_WriteLog::KindCount][IFCWM_WriteLog::KeyCount] {};

void IFCWM_WriteLog::BeginWrite() noexcept
{
  std::uint32_t aNext = myGeneration.load (std::memory_order_relaxed) + 1;
  // Raising the number outdates earlier stamps without clearing the table; 0 is skipped because
  // untouched flags hold it.
  if (aNext == 0) {
    aNext = 1;
  }
  myGeneration.store (aNext, std::memory_order_relaxed);
}

bool IFCWM_WriteLog::First (Kind theKind, std::size_t theKey) noexcept
{
  if (Base_LoggerDeferral* aDeferral = Base_LoggerDeferral::Current()) {
    try {
      return aDeferral->FirstHere (Pack (theKind, theKey));
    } catch (...) {
      return true; // out of memory for the piece's set: the line is still settled at replay
    }
  }
  return FirstInFile (theKind, theKey);
}

bool IFCWM_WriteLog::FirstPacked (std::uint64_t thePacked)
{
  // Undoes Pack: 2051 gives kind 2, key 3.
  return FirstInFile (static_cast<Kind> (thePacked / KeyCount), static_cast<std::size_t> (thePacked % KeyCount));
}

bool IFCWM_WriteLog::FirstInFile (Kind theKind, std::size_t theKey) noexcept
{
  const std::uint32_t aGeneration = myGeneration.load (std::memory_order_relaxed);
  std::atomic<std::uint32_t>& aFlag = myFlags[theKind][theKey % KeyCount];
  // Stamping and reading are one atomic step, so of several threads meeting a flag together just
  // one gets true.
  return aFlag.exchange (aGeneration, std::memory_order_relaxed) != aGeneration;
}

}
}

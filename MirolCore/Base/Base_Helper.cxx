/*
 * Offers stateless path and unit helpers together with the guarded start-up of the core's global
 * objects. InitStatic works under a mutex and sets a done flag last, so later calls return without
 * locking. The test hook shares that flag and a failure counter with it.
 */
#include <Base_AnalyticsCollector.hxx>
#include <Base_Exception.hxx>
#include <Base_Helper.hxx>
#include <Base_Logger.hxx>
#include <Base_Settings.hxx>

#include <atomic>
#include <mutex>

namespace mirol {
namespace internal {

namespace {

std::atomic<int> theInitFailures {0};
std::atomic<bool> theInitDone {false};
std::mutex theInitMutex;

inline bool IsSeparator (char16_t theChar)
{
  return theChar == u'/' || theChar == u'\\';
}

//! Index just after the last separator of theText, 0 when there is none.
std::size_t NameStart (const Base_UTF16String& theText)
{
  // Yields the length of the directory part: 4 for "dir/a.ifc", which FileDir and FileName use as
  // their common split point.
  for (std::size_t i = theText.Length(); i > 0; --i) {
    if (IsSeparator (theText.Data()[i - 1])) {
      return i;
    }
  }
  return 0;
}

}

bool Base_Helper::FileName (const Base_UTF16String& thePath, Base_UTF16String& theName)
{
  if (thePath.IsEmpty() || IsSeparator (thePath.Data()[thePath.Length() - 1])) {
    return false;
  }
  const std::size_t aStart = NameStart (thePath);
  theName = Base_UTF16String (thePath.Data() + aStart, thePath.Length() - aStart);
  return true;
}

bool Base_Helper::FileDir (const Base_UTF16String& thePath, Base_UTF16String& theDir)
{
  if (thePath.IsEmpty()) {
    return false;
  }
  theDir = Base_UTF16String (thePath.Data(), NameStart (thePath));
  return true;
}

void Base_Helper::InitStatic()
{
  if (theInitDone.load (std::memory_order_acquire)) {
    return;
  }
  std::lock_guard<std::mutex> aLock (theInitMutex);
  // Checked again because another thread may have finished the work while this one waited for the
  // lock.
  if (theInitDone.load (std::memory_order_relaxed)) {
    return;
  }
  int aFailures = theInitFailures.load();
  while (aFailures > 0) {
    // Takes one failure per throwing call; a failed exchange reloads aFailures and the loop tests
    // it again. The throw leaves the done flag false, so the next call starts over.
    if (theInitFailures.compare_exchange_weak (aFailures, aFailures - 1)) {
      throw Base_Exception ("Base_Helper::InitStatic: start-up failure injected for a test");
    }
  }
  // Build the process-wide objects now, so that no first use happens inside a parallel loop.
  Base_Logger::GlobalInstance();
  Base_Settings::Default();
  Base_AnalyticsCollector::GlobalInstance();
  // Set last: a thread that sees true through the acquire load also sees the finished objects.
  theInitDone.store (true, std::memory_order_release);
}

void Base_Helper::SetInitStaticFailuresForTest (int theCount) noexcept
{
  theInitFailures.store (theCount > 0 ? theCount : 0);
  if (theCount > 0) {
    // Without this reset, an InitStatic that already succeeded would return early and never reach
    // the injected failures.
    theInitDone.store (false, std::memory_order_release);
  }
}

double Base_Helper::UnitCoef (Base_LengthUnit theUnit) noexcept
{
  switch (theUnit) {
    case Base_LU_Millimeter: return 1.0;
    case Base_LU_Centimeter: return 10.0;
    case Base_LU_Meter:      return 1000.0;
    case Base_LU_Inch:       return 25.4;
    case Base_LU_Foot:       return 304.8;
    case Base_LU_Yard:       return 914.4;
    case Base_LU_Micron:     return 0.001;
    case Base_LU_Decimeter:  return 100.0;
    case Base_LU_Kilometer:  return 1e6;
    case Base_LU_Mil:        return 0.0254;
    case Base_LU_Mile:       return 1609344.0;
  }
  // Reached by values outside the enumeration, which thus count as millimetres.
  return 1.0;
}

}
}

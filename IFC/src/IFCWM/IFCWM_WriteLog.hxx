#ifndef IFCWM_WriteLog_HeaderFile
#define IFCWM_WriteLog_HeaderFile

#include <Base_LoggerDeferral.hxx>
#include <IFCBase_Export.hxx>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace mirol {
namespace internal {

//! Log-once bookkeeping of the writers: a problem is logged once per kind and key
//! (an entity type, an enumeration type) in each written file.
class MIROLIFC_EXPORT IFCWM_WriteLog
{
public:
  enum Kind : int
  {
    EmptyMandatory = 0, //!< an empty mandatory reference or select written as $ (key: class)
    NotWritten,         //!< an instance left out of the file (key: class)
    EnumLiteral,        //!< an enumeration value without literal in the target (key: type or map)
    EnumSubstituted,    //!< a literal replaced by NOTDEFINED (key: map)
    ValueNotInSchema,   //!< a typed value whose type the target lacks (key: typed value)
    KindCount
  };

  static constexpr std::size_t KeyCount = 1024;

  //! Starts a new file: every problem is logged again once.
  static void BeginWrite() noexcept;

  //! True the first time theKind / theKey is met since BeginWrite. Under a log deferral
  //! (a piece of a write formatted in parallel): the first time in that piece; the line
  //! logged in an OnceLine scope is then given out at replay only if it is the first in
  //! the file's order.
  static bool First (Kind theKind, std::size_t theKey) noexcept;

  //! Lives around the log line of a true First.
  class OnceLine : public Base_LoggerDeferral::Once
  {
  public:
    OnceLine (Kind theKind, std::size_t theKey) noexcept
    : Base_LoggerDeferral::Once (Base_LoggerDeferral::Current(), &IFCWM_WriteLog::FirstPacked, Pack (theKind, theKey))
    {
    }
  };

private:
  static std::uint64_t Pack (Kind theKind, std::size_t theKey) noexcept
  {
    return static_cast<std::uint64_t> (theKind) * KeyCount + theKey % KeyCount;
  }
  static bool FirstInFile (Kind theKind, std::size_t theKey) noexcept;
  static bool FirstPacked (std::uint64_t thePacked);

  static std::atomic<std::uint32_t> myGeneration;
  static std::atomic<std::uint32_t> myFlags[KindCount][KeyCount];
};

}
}

#endif

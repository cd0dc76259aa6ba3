#ifndef IFCWM_WriteLog_HeaderFile
#define IFCWM_WriteLog_HeaderFile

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

  //! True the first time theKind / theKey is met since BeginWrite.
  static bool First (Kind theKind, std::size_t theKey) noexcept;

private:
  static std::atomic<std::uint32_t> myGeneration;
  static std::atomic<std::uint32_t> myFlags[KindCount][KeyCount];
};

}
}

#endif

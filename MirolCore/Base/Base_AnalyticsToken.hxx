#ifndef Base_AnalyticsToken_HeaderFile
#define Base_AnalyticsToken_HeaderFile

#include <Base_Export.hxx>

#include <cstdint>

namespace mirol {
namespace internal {

//! Opaque id of one analytics event (one reader or writer).
class MIROLCORE_EXPORT Base_AnalyticsToken
{
public:
  //! A token with a new, process-unique id.
  Base_AnalyticsToken();
  explicit Base_AnalyticsToken (std::uint64_t theId) noexcept : myId (theId) {}

  std::uint64_t Id() const noexcept { return myId; }
  bool operator== (const Base_AnalyticsToken& theOther) const noexcept { return myId == theOther.myId; }
  bool operator!= (const Base_AnalyticsToken& theOther) const noexcept { return myId != theOther.myId; }

private:
  std::uint64_t myId;
};

}
}

#endif

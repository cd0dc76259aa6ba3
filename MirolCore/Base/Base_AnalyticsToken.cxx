/*
 * Gives each default-built token the next id of one atomic counter.
 */
#include <Base_AnalyticsToken.hxx>

#include <atomic>

namespace mirol {
namespace internal {

namespace {
std::atomic<std::uint64_t> theNextTokenId {1};
}

Base_AnalyticsToken::Base_AnalyticsToken() : myId (theNextTokenId.fetch_add (1)) {}

}
}

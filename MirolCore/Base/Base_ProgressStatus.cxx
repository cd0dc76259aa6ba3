/*
 * Creates the shared progress state and forwards the status calls to it. The code sits here
 * because the header only forward-declares the state, whose full type these calls need.
 */
#include <Base_Allocator.hxx>
#include <Base_ProgressState.hxx>
#include <Base_ProgressStatus.hxx>

namespace mirol {

using internal::Base_ProgressState;

Base_ProgressStatus::Base_ProgressStatus()
  : myState (std::allocate_shared<Base_ProgressState> (internal::Base_Allocator<Base_ProgressState>()))
{
}

Base_ProgressStatus::~Base_ProgressStatus() = default;

bool Base_ProgressStatus::WasCanceled() const noexcept
{
  return myState->WasCanceled();
}

void Base_ProgressStatus::Cancel() noexcept
{
  myState->Cancel();
}

float Base_ProgressStatus::Value() const noexcept
{
  return static_cast<float> (myState->Value());
}

}

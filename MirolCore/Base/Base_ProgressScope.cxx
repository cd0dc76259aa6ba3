/*
 * Splits the progress of a status into nested shares measured in status units. A child takes its
 * share from its parent, and what it reports is added to all its ancestors and once to the shared
 * state. Closing a scope reports whatever its children left over. Parents are held by plain
 * pointer, so a parent must outlive its children.
 */
#include <Base_ProgressScope.hxx>
#include <Base_ProgressState.hxx>

#include <algorithm>

namespace mirol {

using internal::Base_ProgressState;

Base_ProgressScope::Base_ProgressScope (Base_ProgressStatus& theStatus, float theWeight)
  : myStatus (theStatus), myParent (nullptr), myRange (100.0), myReported (0.0)
{
  const double aLeft = Base_ProgressState::THE_TOTAL - myStatus.State()->Value();
  myShare = theWeight < 0.f ? aLeft : std::min<double> (theWeight, aLeft);
}

Base_ProgressScope::Base_ProgressScope (Base_ProgressScope& theParent, float theWeight)
  : myStatus (theParent.myStatus), myParent (&theParent), myShare (theParent.ChildShare (theWeight)),
    myRange (100.0), myReported (0.0)
{
}

Base_ProgressScope::~Base_ProgressScope()
{
  // With a share of 50 and 30 already reported by children, 20 remain to be reported here.
  const double aRest = myShare - myReported.load (std::memory_order_relaxed);
  if (aRest > 0.0) {
    Report (aRest);
  }
}

double Base_ProgressScope::ChildShare (float theWeight) const noexcept
{
  const double aLeft = std::max (0.0, myShare - myReported.load (std::memory_order_relaxed));
  if (theWeight < 0.f) {
    return aLeft;
  }
  if (myRange <= 0.0) {
    return 0.0;
  }
  // With a share of 40 and a range of 0 to 4, weight 1 gives 40 * 1 / 4 = 10, capped by what is
  // left.
  return std::min (aLeft, myShare * static_cast<double> (theWeight) / myRange);
}

void Base_ProgressScope::SetRange (float theFirst, float theLast)
{
  // A reversed range becomes 0, and ChildShare then gives nothing to non-negative weights.
  myRange = std::max (0.0, static_cast<double> (theLast) - static_cast<double> (theFirst));
}

bool Base_ProgressScope::WasCanceled() const noexcept
{
  return myStatus.WasCanceled();
}

void Base_ProgressScope::Report (double theDelta) noexcept
{
  for (Base_ProgressScope* aScope = this; aScope; aScope = aScope->myParent) {
    internal::Base_AtomicAdd (aScope->myReported, theDelta);
  }
  myStatus.State()->Add (theDelta);
}

}

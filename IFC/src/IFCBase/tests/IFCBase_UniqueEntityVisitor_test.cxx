/*
 * Checks the record of visited entities: RecordAsVisited answers true the first time it gets an
 * instance and false from then on. Recorder makes that method public so that the tests can call it
 * without a walk. Instances are told apart by identity, not by value.
 */
#include <IFCBase_UniqueEntityVisitor.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace mirol::internal;

class Recorder : public IFCBase_UniqueEntityVisitor
{
public:
  using IFCBase_UniqueEntityVisitor::RecordAsVisited;
};

boost::intrusive_ptr<IFCSchema_IfcCartesianPoint> MakePoint (double theX)
{
  boost::intrusive_ptr<IFCSchema_IfcCartesianPoint> aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
  aPoint->Coordinates = {theX, 0.0, 0.0};
  return aPoint;
}

TEST (IFCBase_UniqueEntityVisitor, FirstMeetingOnlyByIdentity)
{
  Recorder aRecorder;
  const auto aPoint = MakePoint (1.0);
  const auto aTwin = MakePoint (1.0);
  EXPECT_TRUE (aRecorder.RecordAsVisited (*aPoint));
  EXPECT_FALSE (aRecorder.RecordAsVisited (*aPoint));
  EXPECT_FALSE (aRecorder.RecordAsVisited (*aPoint));
  EXPECT_TRUE (aRecorder.RecordAsVisited (*aTwin)) << "equal values, distinct instances";
  EXPECT_EQ (aPoint->RefCount(), 1u) << "no handle is taken";
}

TEST (IFCBase_UniqueEntityVisitor, KeepsAnsweringAsTheSetGrows)
{
  Recorder aRecorder;
  std::vector<boost::intrusive_ptr<IFCSchema_IfcCartesianPoint>> aPoints;
  for (int i = 0; i < 1000; ++i) {
    aPoints.push_back (MakePoint (i));
    ASSERT_TRUE (aRecorder.RecordAsVisited (*aPoints.back())) << i;
  }
  // The second pass starts only after all 1000 points are recorded, so it also catches early
  // entries lost while the set grew.
  for (const auto& aPoint : aPoints) {
    ASSERT_FALSE (aRecorder.RecordAsVisited (*aPoint));
  }
}

}

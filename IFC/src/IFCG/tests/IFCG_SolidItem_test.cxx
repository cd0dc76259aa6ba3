// The solid item test: the per-class answers hold whatever order the classes are asked in and on
// every thread.

#include <IFCG_SolidCheck.hxx>

#include <IFCSchema_IfcBlock.hxx>
#include <IFCSchema_IfcBooleanClippingResult.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcExtrudedAreaSolid.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcFacetedBrep.hxx>
#include <IFCSchema_IfcPolyline.hxx>
#include <IFCSchema_IfcSweptDiskSolid.hxx>

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace mirol::internal;

// The entities are made without any attributes, so the expected answers can come from their class
// alone. A faceted brep is a solid model in the IFC schema, yet the answer expected for it here is
// false.
TEST (IFCG_SolidItem, AnswersPerClassInAnyOrderOnEveryThread)
{
  std::vector<std::pair<boost::intrusive_ptr<IFCSchema_BaseEntity>, bool>> aCases;
  aCases.emplace_back (boost::intrusive_ptr<IFCSchema_BaseEntity> (new IFCSchema_IfcExtrudedAreaSolid()), true);
  aCases.emplace_back (boost::intrusive_ptr<IFCSchema_BaseEntity> (new IFCSchema_IfcCartesianPoint()), false);
  aCases.emplace_back (boost::intrusive_ptr<IFCSchema_BaseEntity> (new IFCSchema_IfcBooleanClippingResult()), true);
  aCases.emplace_back (boost::intrusive_ptr<IFCSchema_BaseEntity> (new IFCSchema_IfcFacetedBrep()), false);
  aCases.emplace_back (boost::intrusive_ptr<IFCSchema_BaseEntity> (new IFCSchema_IfcBlock()), true);
  aCases.emplace_back (boost::intrusive_ptr<IFCSchema_BaseEntity> (new IFCSchema_IfcPolyline()), false);
  aCases.emplace_back (boost::intrusive_ptr<IFCSchema_BaseEntity> (new IFCSchema_IfcSweptDiskSolid()), true);
  aCases.emplace_back (boost::intrusive_ptr<IFCSchema_BaseEntity> (new IFCSchema_IfcFace()), false);
  auto aCheck = [&aCases] (std::size_t theStep) {
    int aWrong = 0;
    for (std::size_t aRound = 0; aRound < 3; ++aRound) {
      for (std::size_t i = 0; i < aCases.size(); ++i) {
        // The steps 1, 3 and 5 share no factor with the 8 cases, so every round visits each class
        // once: step 3 goes 0, 3, 6, 1, 4, 7, 2, 5. An even step would leave classes out. Adding
        // or removing cases means checking the steps again.
        const auto& aCase = aCases[(i * theStep + aRound) % aCases.size()];
        aWrong += IFCG_IsSolidItem (*aCase.first) != aCase.second ? 1 : 0;
      }
    }
    return aWrong;
  };
  EXPECT_EQ (aCheck (1), 0);
  // Starts at -1 so that a check that never ran cannot pass as zero errors.
  int aWrongOnThread = -1;
  std::thread aThread ([&] { aWrongOnThread = aCheck (3); });
  // The join has to come before the result is read, as aWrongOnThread is a plain int written by
  // the other thread.
  aThread.join();
  EXPECT_EQ (aWrongOnThread, 0);
  EXPECT_EQ (aCheck (5), 0);
}

}

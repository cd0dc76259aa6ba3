// The per-part state of the export and its concurrent item-style map.

#include <IFCModelWG_PartConverterContext.hxx>

#include <Base_RWInfo.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// The last argument is a null info pointer. That is enough here, because the tests below touch
// only the context's own fields and run no conversion.
std::shared_ptr<IFCModelWG_PartConverterContext> MakeContext()
{
  return std::make_shared<IFCModelWG_PartConverterContext> (
    MakeEntity<IFCSchema_IfcGeometricRepresentationContext>(), Base_UTF16String ("Part"),
    std::make_shared<IFC_WriterParametersImpl>(), std::shared_ptr<Base_RWInfo>());
}

}

TEST (IFCModelWG_PartConverterContext, NewContextAndFirstStyleWins)
{
  const auto aContext = MakeContext();
  EXPECT_TRUE (aContext->myContext);
  EXPECT_EQ (aContext->myName, Base_UTF16String ("Part"));
  EXPECT_TRUE (aContext->myAppearance.IsNull());
  EXPECT_FALSE (aContext->myStyle);
  EXPECT_TRUE (aContext->myItemStyles.empty());

  const IFCSchema_IfcRepresentationItemHandle anItem = MakeEntity<IFCSchema_IfcFacetedBrep>();
  const IFCSchema_IfcPresentationStyleHandle aFirst = MakeEntity<IFCSchema_IfcSurfaceStyle>();
  const IFCSchema_IfcPresentationStyleHandle aSecond = MakeEntity<IFCSchema_IfcSurfaceStyle>();
  // The second member of the insert result tells whether the key was new. A repeated key leaves
  // the stored style alone, so two inserts end with size 1 and a lookup that gives aFirst.
  EXPECT_TRUE (aContext->myItemStyles.insert ({ anItem, aFirst }).second);
  EXPECT_FALSE (aContext->myItemStyles.insert ({ anItem, aSecond }).second);
  ASSERT_EQ (aContext->myItemStyles.size(), 1u);
  EXPECT_EQ (aContext->myItemStyles.find (anItem)->second, aFirst);
}

TEST (IFCModelWG_PartConverterContextParallel, ThreadsInsertingOneEntryPerItem)
{
  const auto aContext = MakeContext();
  constexpr int aCount = 10000;
  constexpr int aThreads = 8;
  std::vector<IFCSchema_IfcRepresentationItemHandle> anItems;
  for (int i = 0; i < aCount; ++i) {
    anItems.push_back (MakeEntity<IFCSchema_IfcFacetedBrep>());
  }
  std::vector<IFCSchema_IfcPresentationStyleHandle> aStyles;
  for (int t = 0; t < aThreads; ++t) {
    aStyles.push_back (MakeEntity<IFCSchema_IfcSurfaceStyle>());
  }
  std::vector<std::thread> aPool;
  for (int t = 0; t < aThreads; ++t) {
    aPool.emplace_back ([&, t] {
      for (int i = 0; i < aCount; ++i) {
        // Thread t starts at item t * 1250, and 8 * 1250 = 10000 spreads the starts evenly round
        // the list. Each thread still offers all items: t = 7, i = 1250 wraps to 10000 % 10000 =
        // 0. So threads compete for the same keys.
        aContext->myItemStyles.insert ({ anItems[(i + t * 1250) % aCount], aStyles[t] });
      }
    });
  }
  // The workers hold references to locals of this test, and the checks below read the map without
  // a lock, so both need the threads finished first.
  for (std::thread& aThread : aPool) {
    aThread.join();
  }
  ASSERT_EQ (aContext->myItemStyles.size(), static_cast<std::size_t> (aCount));
  for (const auto& anItem : anItems) {
    const auto aFound = aContext->myItemStyles.find (anItem);
    ASSERT_NE (aFound, aContext->myItemStyles.end());
    // Which thread wins an item differs from run to run, so the check accepts any of the eight
    // styles.
    EXPECT_NE (std::find (aStyles.begin(), aStyles.end(), aFound->second), aStyles.end());
  }
}

/*
 * Checks the reader's behaviour around a read rather than the parsing itself: transfers before any
 * read, the progress weight, the fixed ids, the GlobalId property name and the analytics records.
 * Some tests use the private reader class directly, because they need its progress weight, token
 * or model.
 */
#include <IFC_Reader.hxx>
#include <IFC_Reader_Private.hxx>

#include <Base_AnalyticsCollector.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_Model.hxx>

#include <gtest/gtest.h>

namespace mirol {

using internal::IFC_Reader_Private;

TEST (IFC_Reader, TransferWithoutAReadFailsAndLeavesTheTargetAlone)
{
  IFC_Reader aReader;
  EXPECT_FALSE (aReader.EntityModel());

  ModelData_BIMModel aBIM;
  // The copy refers to the same BIM model, so equality after the failed transfer means that the
  // target was not replaced.
  const ModelData_BIMModel aBIMBefore = aBIM;
  EXPECT_FALSE (aReader.Transfer (aBIM));
  EXPECT_EQ (aBIM, aBIMBefore);

  ModelData_Model aModel ("kept");
  const ModelData_Model aModelBefore = aModel;
  EXPECT_FALSE (aReader.Transfer (aModel));
  EXPECT_EQ (aModel, aModelBefore);
  EXPECT_EQ (aModel.Name(), Base_UTF16String ("kept"));
  EXPECT_TRUE (aReader.ImportErrors().empty());
}

TEST (IFC_Reader, ProgressWeightAndFixedIds)
{
  IFC_Reader_Private aReader;
  EXPECT_FLOAT_EQ (aReader.ProgressWeight(), 20.f);
  // The weight is worked out from the current parameters: delaying the conversion raises it from
  // 20 to 90 on the same reader.
  aReader.Parameters().DelayedConversion() = true;
  EXPECT_FLOAT_EQ (aReader.ProgressWeight(), 90.f);
  EXPECT_EQ (aReader.FixedIdList(), std::vector<std::int32_t> {1});
}

TEST (IFC_Reader, GlobalIdPropertyNameIsOneObject)
{
  const Base_UTF16String& aName = IFC_Reader::GlobalIdPropertyName();
  EXPECT_EQ (aName, Base_UTF16String ("MIROL_IFC_GLOBAL_ID"));
  // Comparing addresses shows that every call returns the same object, so callers may keep the
  // reference.
  EXPECT_EQ (&aName, &IFC_Reader::GlobalIdPropertyName());
}

TEST (IFC_Reader, AnalyticsAreRecordedEvenForAFailedRead)
{
  IFC_Reader_Private aReader;
  EXPECT_FALSE (aReader.ReadFile (Base_UTF16String (MIROL_BINARY_DIR "/no-such-dir/missing.ifc")));
  EXPECT_FALSE (aReader.Model());

  std::vector<std::pair<std::string, std::string>> aMine;
  for (const auto& aRecord : internal::Base_AnalyticsCollector::GlobalInstance().Records()) {
    // The collector is shared by the whole process and may hold records of other readers, so only
    // those carrying this reader's token are taken, in the order they were recorded.
    if (aRecord.Token == aReader.AnalyticsToken().Id()) {
      aMine.emplace_back (aRecord.Key, aRecord.Value);
    }
  }
  ASSERT_FALSE (aMine.empty());
  EXPECT_EQ (aMine.front(), std::make_pair (std::string ("format"), std::string ("ifc")));
  EXPECT_GT (aMine.size(), 1u); // the reader parameters follow
}

}

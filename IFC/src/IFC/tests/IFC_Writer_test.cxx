#include <IFC_Writer.hxx>
#include <IFC_Writer_Private.hxx>

#include <ModelData_BIMModel.hxx>
#include <ModelData_Model.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace mirol {

TEST (IFC_Writer, NothingTransferredWritesNothing)
{
  IFC_Writer aWriter;
  const std::filesystem::path aPath = std::filesystem::path (MIROL_BINARY_DIR) / "IFC_Writer_test_nothing.ifc";
  std::filesystem::remove (aPath);
  EXPECT_FALSE (aWriter.WriteFile (Base_UTF16String (aPath.string())));
  EXPECT_FALSE (std::filesystem::exists (aPath));

  std::ostringstream aStream;
  EXPECT_FALSE (aWriter.WriteFile (aStream));
  EXPECT_TRUE (aStream.str().empty());

  // Without the export conversion a transfer produces nothing to write.
  EXPECT_FALSE (aWriter.Transfer (ModelData_BIMModel()));
  EXPECT_FALSE (aWriter.Transfer (ModelData_Model()));
  EXPECT_FALSE (aWriter.WriteFile (aStream));
}

TEST (IFC_Writer, ProgressWeightAndFixedIds)
{
  internal::IFC_Writer_Private aWriter;
  EXPECT_FLOAT_EQ (aWriter.ProgressWeight(), 70.f);
  EXPECT_EQ (aWriter.FixedIdList(), std::vector<std::int32_t> {1});
}

}

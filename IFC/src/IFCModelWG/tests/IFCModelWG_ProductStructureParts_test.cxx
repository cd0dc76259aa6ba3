// The part loop of the product-structure export: one conversion per distinct part,
// serial and parallel alike, a throwing part reported, the styled items in list order.

#include "../../IFCBIMW/tests/IFCBIMW_TestTools.hxx"

#include <IFCModelWG_ProductStructureConverter.hxx>

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFC_WriterParametersImpl.hxx>
#include <IFC_WriterParameters.hxx>

#include <ModelData_Appearance.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Color.hxx>
#include <ModelData_Part.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

std::shared_ptr<IFC_WriterParametersImpl> Parameters (int theVersion, bool theParallel)
{
  auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
  aParameters->Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  aParameters->NoTimestamp() = true;
  aParameters->ParallelProcessing() = theParallel;
  return aParameters;
}

//! A coloured box part, so that its items get styled items.
ModelData_Part BoxPart (const std::string& theName, double theSize)
{
  ModelData_Part aPart = ifcbimwtest::MakeBoxPart (theName, theSize);
  aPart.SetAppearance (ModelData_Appearance (ModelData_Color (0.8f, 0.2f, 0.1f, 1.f)));
  return aPart;
}

//! A part whose B-rep cannot be provided.
ModelData_Part BrokenPart()
{
  struct Broken : ModelData_BRepRepresentation::Provider
  {
    void Feed (ModelData_BRepRepresentation&) const override { throw std::runtime_error ("no bodies here"); }
  };
  ModelData_Part aPart {Base_UTF16String ("Broken")};
  ModelData_BRepRepresentation aBRep;
  aBRep.AddProvider (std::make_shared<Broken>());
  aPart.AddRepresentation (aBRep);
  return aPart;
}

IFCModelWG_ProductStructureConverter::PartList Pairs (const std::vector<ModelData_Part>& theParts)
{
  IFCModelWG_ProductStructureConverter::PartList aList;
  for (const ModelData_Part& aPart : theParts) {
    aList.emplace_back (aPart, aPart.Name().ToExtendedString());
  }
  return aList;
}

//! The styled items handed to the builder, and the items that they style.
std::vector<const IFCSchema_IfcStyledItem*> StyledRoots (const IFCModelWG_ProductStructureConverter& theConverter)
{
  std::vector<const IFCSchema_IfcStyledItem*> aResult;
  for (const P21Schema_EntityHandle& aRoot : theConverter.myBuilder->Roots()) {
    if (const auto* anItem = dynamic_cast<const IFCSchema_IfcStyledItem*> (aRoot.get())) {
      aResult.push_back (anItem);
    }
  }
  return aResult;
}

//! The items of the representations in theConverter's table for thePart.
std::set<const void*> ItemsOf (const IFCModelWG_ProductStructureConverter& theConverter, const ModelData_Part& thePart)
{
  std::set<const void*> anItems;
  for (const auto& aRepresentation : theConverter.myPartTable.find (thePart)->second) {
    for (const auto& anItem : aRepresentation->Items) {
      anItems.insert (anItem.get());
    }
  }
  return anItems;
}

class IFCModelWG_ProductStructureParts : public testing::TestWithParam<bool>
{
};

}

TEST_P (IFCModelWG_ProductStructureParts, PartListedTwiceIsConvertedOnce)
{
  const ModelData_Part aP = BoxPart ("P", 10.);
  const ModelData_Part aQ = BoxPart ("Q", 20.);

  IFCModelWG_ProductStructureConverter aSingle (Parameters (0, GetParam()));
  auto aSingleList = Pairs ({aP});
  ASSERT_TRUE (aSingle.MapParts (aSingleList, nullptr));
  const std::size_t aStyledPerPart = StyledRoots (aSingle).size();
  ASSERT_GT (aStyledPerPart, 0u);

  IFCModelWG_ProductStructureConverter aConverter (Parameters (0, GetParam()));
  auto aList = Pairs ({aP, aQ, aP});
  EXPECT_FALSE (aConverter.MapParts (aList, nullptr));
  EXPECT_EQ (aConverter.myPartTable.size(), 2u);
  EXPECT_FALSE (aConverter.myPartTable.find (aP)->second.empty());

  // Styled items of one conversion each, P's first, and each styling an item of the
  // representations kept for its part: nothing written would point at orphan geometry.
  const auto aStyled = StyledRoots (aConverter);
  ASSERT_EQ (aStyled.size(), 2 * aStyledPerPart);
  const std::set<const void*> aPItems = ItemsOf (aConverter, aP);
  const std::set<const void*> aQItems = ItemsOf (aConverter, aQ);
  for (std::size_t i = 0; i < aStyled.size(); ++i) {
    ASSERT_TRUE (aStyled[i]->Item);
    EXPECT_EQ ((i < aStyledPerPart ? aPItems : aQItems).count (aStyled[i]->Item->get()), 1u) << i;
  }

  // A second call finds the entries of the first.
  auto aMore = Pairs ({BoxPart ("R", 5.)});
  EXPECT_FALSE (aConverter.MapParts (aMore, nullptr));
}

TEST_P (IFCModelWG_ProductStructureParts, ThrowingPartGetsAnEmptyEntryAndOneError)
{
  IFCModelWG_ProductStructureConverter aConverter (Parameters (0, GetParam()));
  const ModelData_Part aBroken = BrokenPart();
  const std::vector<ModelData_Part> aParts {BoxPart ("A", 10.), aBroken, BoxPart ("C", 30.)};
  auto aList = Pairs (aParts);
  const auto anInfo = std::make_shared<Base_RWInfo>();
  EXPECT_TRUE (aConverter.MapParts (aList, anInfo));
  ASSERT_EQ (aConverter.myPartTable.size(), 3u);
  EXPECT_TRUE (aConverter.myPartTable.find (aBroken)->second.empty());
  EXPECT_FALSE (aConverter.myPartTable.find (aParts[0])->second.empty());
  EXPECT_FALSE (aConverter.myPartTable.find (aParts[2])->second.empty());
  ASSERT_EQ (anInfo->ImportErrors().size(), 1u);
  const Base_ImportError& anError = anInfo->ImportErrors()[0];
  EXPECT_EQ (anError.Text (0), Base_UTF16String ("Failed to convert part"));
  EXPECT_EQ (anError.Text (1), Base_UTF16String ("Broken"));
  EXPECT_EQ (anError.Text (2), Base_UTF16String ("no bodies here"));
  // The broken part's proxy has no shape; the others map their representations.
  EXPECT_FALSE (aConverter.Map (aBroken)->Representation);
  EXPECT_TRUE (aConverter.Map (aParts[2])->Representation);
}

INSTANTIATE_TEST_SUITE_P (SerialAndParallel, IFCModelWG_ProductStructureParts, testing::Values (false, true));

TEST (IFCModelWG_ProductStructureParts, CancelledStatusConvertsNothing)
{
  IFCModelWG_ProductStructureConverter aConverter (Parameters (0, true));
  aConverter.myProgress.Cancel();
  auto aList = Pairs ({BoxPart ("A", 10.), BoxPart ("B", 20.)});
  EXPECT_FALSE (aConverter.MapParts (aList, nullptr));
  EXPECT_EQ (aConverter.myPartTable.size(), 0u);
  EXPECT_EQ (aConverter.myBuilder->Roots().size(), 2u);
}

// Eight parts on several threads give the table and the root order of the serial loop.
TEST (IFCModelWG_ProductStructurePartsParallel, EightPartsAsSerial)
{
  std::vector<ModelData_Part> aParts;
  for (int i = 0; i < 8; ++i) {
    aParts.push_back (BoxPart ("part " + std::to_string (i), 10. + i));
  }
  for (int aVersion : {0, 1}) {
    SCOPED_TRACE (aVersion);
    IFCModelWG_ProductStructureConverter aSerial (Parameters (aVersion, false));
    IFCModelWG_ProductStructureConverter aParallel (Parameters (aVersion, true));
    auto aSerialList = Pairs (aParts);
    auto aParallelList = Pairs (aParts);
    ASSERT_TRUE (aSerial.MapParts (aSerialList, nullptr));
    ASSERT_TRUE (aParallel.MapParts (aParallelList, nullptr));
    ASSERT_EQ (aParallel.myPartTable.size(), 8u);
    for (const ModelData_Part& aPart : aParts) {
      EXPECT_EQ (aParallel.myPartTable.find (aPart)->second.size(), aSerial.myPartTable.find (aPart)->second.size());
    }
    const auto aSerialStyled = StyledRoots (aSerial);
    const auto aParallelStyled = StyledRoots (aParallel);
    ASSERT_EQ (aParallelStyled.size(), aSerialStyled.size());
    // Slot order: the styled items of part k come before those of part k + 1.
    std::size_t aPart = 0;
    for (const IFCSchema_IfcStyledItem* anItem : aParallelStyled) {
      while (aPart < aParts.size() && ItemsOf (aParallel, aParts[aPart]).count (anItem->Item->get()) == 0) {
        ++aPart;
      }
      EXPECT_LT (aPart, aParts.size());
    }
  }
}

// Placements and mapping operators of the real files of the corpus.

#include "IFCGGeom_TestData.hxx"

#include <IFCGGeom_Helper.hxx>
#include <IFCGGeom_MappedItem.hxx>
#include <IFCSchema_Classes.hxx>

#include <Standard_Failure.hxx>
#include <TopLoc_Location.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

const char* const THE_FILES[] = {"composite-profile.ifc", "duplex.ifc",          "example.ifc",
                                 "open-house-ifc4.ifc",   "sample-entities.ifc", "surface-curve-swept.ifc"};

//! A transformation that a shape may carry as its location: a rigid motion.
bool IsRigid (const gp_Trsf& theTrsf)
{
  // The scale is compared with +1, so a factor of -1 is already refused by the first condition:
  // |-1 - 1| = 2. ScalePrec is the library's own limit for the scale of a location.
  return std::abs (theTrsf.ScaleFactor() - 1.0) <= TopLoc_Location::ScalePrec() && !theTrsf.IsNegative();
}

//! The largest deviation of the rotation part of theTrsf from an orthonormal matrix.
double OrthonormalityError (const gp_Trsf& theTrsf)
{
  // The product of a matrix and its transpose is the identity exactly when the rows are unit
  // vectors at right angles to each other. VectorialPart includes the scale factor, so a scale of
  // 1.001 would show up as an error of about 0.002 on the diagonal.
  const gp_Mat aMatrix = theTrsf.VectorialPart();
  const gp_Mat aProduct = aMatrix * aMatrix.Transposed();
  double anError = 0.0;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      anError = std::max (anError, std::abs (aProduct (i, j) - (i == j ? 1.0 : 0.0)));
    }
  }
  return anError;
}

}

// Every IfcAxis2Placement3D converts; every 3D mapping operator, alone and in its mapped
// items, is a rigid motion of scale 1.
TEST (IFCGGeom_CorpusTest, PlacementsAndOperators)
{
  MIROL_REQUIRE_SHARED();
  int aPlacements = 0;
  int anOperators = 0;
  int aMappedItems = 0;
  IFCGGeom_ForEachCorpusModel (THE_FILES, [&] (IFCBase_Model& theModel) {
    for (const auto& anEntry : theModel.Entities()) {
      P21Schema_BaseEntity* const anEntity = anEntry.Entity.get();
      if (const auto* aPlacement = dynamic_cast<const IFCSchema_IfcAxis2Placement3D*> (anEntity)) {
        ++aPlacements;
        // The exception is caught for each entity, so that one bad placement is reported with its
        // number and the remaining ones are still checked.
        try {
          const gp_Ax2 anAx = IFCGGeom_Helper::Convert3DPlacement (*aPlacement, 1000.0);
          EXPECT_NEAR (anAx.XDirection().Dot (anAx.Direction()), 0.0, 1e-12) << "#" << anEntry.Key;
        } catch (const Standard_Failure& theFailure) {
          ADD_FAILURE() << "#" << anEntry.Key << ": " << theFailure.GetMessageString();
        }
      } else if (auto* anOperator = dynamic_cast<IFCSchema_IfcCartesianTransformationOperator3D*> (anEntity)) {
        ++anOperators;
        // The conversion takes a mapped item and not an operator, so a bare item is made around
        // each operator with nothing but its target set.
        const IFCSchema_IfcMappedItemHandle anItem = MakeEntity<IFCSchema_IfcMappedItem>();
        anItem->MappingTarget = anOperator;
        try {
          const gp_Trsf aTrsf = ConvertTransformationOperator (*anItem, 1000.0);
          EXPECT_TRUE (IsRigid (aTrsf)) << "#" << anEntry.Key;
          // Stricter than IsRigid, which allows a small deviation: the factor has to be exactly 1.
          EXPECT_EQ (aTrsf.ScaleFactor(), 1.0) << "#" << anEntry.Key;
          EXPECT_LT (OrthonormalityError (aTrsf), 1e-12) << "#" << anEntry.Key;
        } catch (const Standard_Failure& theFailure) {
          ADD_FAILURE() << "#" << anEntry.Key << ": " << theFailure.GetMessageString();
        }
      } else if (const auto* aMappedItem = dynamic_cast<const IFCSchema_IfcMappedItem*> (anEntity)) {
        ++aMappedItems;
        try {
          EXPECT_TRUE (IsRigid (ConvertTransformationOperator (*aMappedItem, 1000.0))) << "#" << anEntry.Key;
        } catch (const Standard_Failure& theFailure) {
          ADD_FAILURE() << "#" << anEntry.Key << ": " << theFailure.GetMessageString();
        }
      }
    }
  });
  // Exact totals over all the listed files. They catch entities that were lost or no longer
  // recognised, and have to be adapted when the list or a file in it changes.
  EXPECT_EQ (aPlacements, 1828);
  EXPECT_EQ (anOperators, 209);
  EXPECT_GT (aMappedItems, 0);
  std::printf ("[corpus] %d placements, %d operators, %d mapped items\n", aPlacements, anOperators, aMappedItems);
}

// Every mapped item of the corpus pasted: none fails because of its transformation; the
// messages on mapped items are those of items that did not convert.
TEST (IFCGGeom_CorpusTest, MappedItems)
{
  MIROL_REQUIRE_SHARED();
  const std::set<std::string> anItemTexts = {"Failed to convert an item of mapped representation",
                                             "Failed to convert a mapped item"};
  std::map<std::string, int> aTexts;
  int aConverted = 0;
  int aFailed = 0;
  IFCGGeom_ForEachCorpusModel (THE_FILES, [&] (IFCBase_Model& theModel) {
    // One generator serves all items of a model, so results can be reused among them. Its messages
    // pile up until the model is done and have to be read before the callback returns, when the
    // generator goes out of scope.
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCGGeom_MakeGenerator (1000.0);
    for (const auto& anEntry : theModel.Entities()) {
      if (!dynamic_cast<const IFCSchema_IfcMappedItem*> (anEntry.Entity.get())) {
        continue;
      }
      // The conditional in the next statement yields one of the two counters itself, and the
      // increment applies to that one.
      Handle (Standard_Transient) aResult;
      (PasteEntity (*aGenerator, anEntry.Entity, aResult) ? aConverted : aFailed)++;
    }
    for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
      // Messages about other entities are passed over. An item may well fail because its content
      // does not convert; what is refused is any text on a mapped item outside the two expected
      // ones, such as one about its transformation.
      if (dynamic_cast<const IFCSchema_IfcMappedItem*> (aMessage.Source.get())) {
        const std::string aText = TCollection_AsciiString (aMessage.Text).ToCString();
        ++aTexts[aText];
        EXPECT_TRUE (anItemTexts.count (aText)) << aText;
      }
    }
  });
  // Only the sum is fixed. How many items convert depends on what they contain, so the split is
  // printed and not checked.
  EXPECT_EQ (aConverted + aFailed, 255);
  std::printf ("[corpus] mapped items: %d converted, %d failed\n", aConverted, aFailed);
  for (const auto& aText : aTexts) {
    std::printf ("[corpus]   %d x %s\n", aText.second, aText.first.c_str());
  }
}

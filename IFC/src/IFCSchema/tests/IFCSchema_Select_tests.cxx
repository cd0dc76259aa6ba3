/*
 * Tests the typed accessors of select classes, which hold one entity and answer it only when asked
 * for as a kind it belongs to. The first test builds the selects, then runs a table of lambdas
 * that each ask one question, and compares the returned address with the expected one. The second
 * follows the reference count to show that an answer is a shared handle and that asking leaves the
 * select unchanged.
 */
#include <IFCSchema_Classes.hxx>

#include <gtest/gtest.h>

#include <functional>

namespace mirol {
namespace internal {
namespace {

// Access is a std::function because the lambdas capture the test's local selects by reference; a
// row must therefore not outlive the test body.
struct AccessorCase
{
  const char* Name;
  std::function<const P21Schema_BaseEntity*()> Access; //!< the accessor's answer (null or the held entity)
  const P21Schema_BaseEntity* Expected;
};

TEST (IFCSchema_Select, AccessorsAnswerTheHeldEntityOfTheirKind)
{
  auto aPlacement = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
  IFCSchema_IfcAxis2Placement aPlacementSelect (aPlacement);
  IFCSchema_IfcAxis2Placement anEmpty;

  // A subtype counts as its supertype: the clipping result is answered as IfcBooleanResult, the
  // extrusion as IfcSolidModel.
  auto aClipping = MakeEntity<IFCSchema_IfcBooleanClippingResult>();
  IFCSchema_IfcBooleanOperand anOperand (aClipping);
  auto anExtrusion = MakeEntity<IFCSchema_IfcExtrudedAreaSolid>();
  IFCSchema_IfcBooleanOperand aSolidOperand (anExtrusion);

  auto aLabel = MakeEntity<IFCSchema_IfcLabelEntity>();
  IFCSchema_IfcValue aDirectValue (aLabel);
  auto aWrapper = MakeEntity<IFCSchema_IfcSimpleValueEntity>();
  // The same label is held directly by one value and inside a wrapper by the other. Only the
  // wrapper answers as IfcSimpleValue; the label is then reached through the wrapper's own
  // Value().
  aWrapper->Value().SetEntity (aLabel);
  IFCSchema_IfcValue aWrappedValue (aWrapper);

  auto aLength = MakeEntity<IFCSchema_IfcLengthMeasureEntity>();
  IFCSchema_IfcSizeSelect aSize (aLength);
  IFCSchema_IfcMeasureValue aMeasure (aLength);

  auto aUnit = MakeEntity<IFCSchema_IfcSIUnit>();
  IFCSchema_IfcUnit aUnitSelect (aUnit);

  // The handle an accessor returns dies inside the lambda; the raw pointer stays valid because the
  // local handle and the select still hold the entity.
  const AccessorCase aCases[] = {
    {"empty 2D", [&] { return anEmpty.IfcAxis2Placement2D().get(); }, nullptr},
    {"empty 3D", [&] { return anEmpty.IfcAxis2Placement3D().get(); }, nullptr},
    {"3D as 2D", [&] { return aPlacementSelect.IfcAxis2Placement2D().get(); }, nullptr},
    {"3D as 3D", [&] { return aPlacementSelect.IfcAxis2Placement3D().get(); }, aPlacement.get()},
    {"clipping as boolean result", [&] { return anOperand.IfcBooleanResult().get(); }, aClipping.get()},
    {"clipping as primitive", [&] { return anOperand.IfcCsgPrimitive3D().get(); }, nullptr},
    {"clipping as half space", [&] { return anOperand.IfcHalfSpaceSolid().get(); }, nullptr},
    {"clipping as solid model", [&] { return anOperand.IfcSolidModel().get(); }, nullptr},
    {"clipping as face set", [&] { return anOperand.IfcTessellatedFaceSet().get(); }, nullptr},
    {"extrusion as solid model", [&] { return aSolidOperand.IfcSolidModel().get(); }, anExtrusion.get()},
    {"direct label as derived", [&] { return aDirectValue.IfcDerivedMeasureValue().get(); }, nullptr},
    {"direct label as measure", [&] { return aDirectValue.IfcMeasureValue().get(); }, nullptr},
    {"direct label as simple", [&] { return aDirectValue.IfcSimpleValue().get(); }, nullptr},
    {"wrapped label as simple", [&] { return aWrappedValue.IfcSimpleValue().get(); }, aWrapper.get()},
    {"wrapped label as measure", [&] { return aWrappedValue.IfcMeasureValue().get(); }, nullptr},
    {"label inside the wrapper", [&] { return aWrappedValue.IfcSimpleValue()->Value().IfcLabel().get(); }, aLabel.get()},
    {"label inside the wrapper as text", [&] { return aWrapper->Value().IfcText().get(); }, nullptr},
    {"length in a size select", [&] { return aSize.IfcLengthMeasure().get(); }, aLength.get()},
    {"length in a measure select", [&] { return aMeasure.IfcLengthMeasure().get(); }, aLength.get()},
    {"length as positive length", [&] { return aSize.IfcPositiveLengthMeasure().get(); }, nullptr},
    {"SI unit as named unit", [&] { return aUnitSelect.IfcNamedUnit().get(); }, aUnit.get()},
    {"SI unit as derived unit", [&] { return aUnitSelect.IfcDerivedUnit().get(); }, nullptr},
  };
  for (const AccessorCase& aCase : aCases) {
    EXPECT_EQ (aCase.Access(), aCase.Expected) << aCase.Name;
  }
}

TEST (IFCSchema_Select, AnAccessorAddsAHandleAndLeavesTheSelect)
{
  auto aPlacement = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
  IFCSchema_IfcAxis2Placement aSelect (aPlacement);
  // One count for aPlacement and one for the select; aHandle makes it 3 until its block ends.
  EXPECT_EQ (aPlacement->RefCount(), 2u);
  {
    IFCSchema_IfcAxis2Placement3DHandle aHandle = aSelect.IfcAxis2Placement3D();
    EXPECT_EQ (aPlacement->RefCount(), 3u);
  }
  EXPECT_EQ (aPlacement->RefCount(), 2u);
  EXPECT_EQ (aSelect.Entity().get(), aPlacement.get());
}

}
}
}

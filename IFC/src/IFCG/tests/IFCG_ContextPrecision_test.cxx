// The precision rule of representation contexts that both read roads take.

#include <IFCG_ContextPrecision.hxx>

#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <gtest/gtest.h>

#include <limits>

using namespace mirol::internal;

// Walks one sub-context through its states, changing only its Precision, so the order of the
// checks matters: each assignment replaces the one before.
TEST (IFCG_ContextPrecision, OwnParentsOrTheFloor)
{
  const auto aParent = MakeEntity<IFCSchema_IfcGeometricRepresentationContext>();
  aParent->Precision = 1e-3;
  const auto aSub = MakeEntity<IFCSchema_IfcGeometricRepresentationSubContext>();
  // The parent is set but the sub-context has no Precision yet, so the first check of aSub can
  // only get 1e-3 from the parent.
  aSub->ParentContext = aParent;
  const auto aPlain = MakeEntity<IFCSchema_IfcRepresentationContext>();
  const auto aBare = MakeEntity<IFCSchema_IfcGeometricRepresentationContext>();

  EXPECT_DOUBLE_EQ (IFCG_ContextPrecision (aParent.get()), 1e-3);
  EXPECT_DOUBLE_EQ (IFCG_ContextPrecision (aSub.get()), 1e-3) << "a sub-context without one takes its parent's";
  aSub->Precision = 1e-5;
  EXPECT_DOUBLE_EQ (IFCG_ContextPrecision (aSub.get()), 1e-5) << "its own comes first";
  aSub->Precision = 1e-12;
  EXPECT_DOUBLE_EQ (IFCG_ContextPrecision (aSub.get()), IFCG_MIN_PRECISION) << "never below the floor";
  // The parent still holds 1e-3, yet the floor is expected: a NaN of its own does not send the
  // lookup on to the parent.
  aSub->Precision = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DOUBLE_EQ (IFCG_ContextPrecision (aSub.get()), IFCG_MIN_PRECISION) << "a NaN counts as none";
  EXPECT_DOUBLE_EQ (IFCG_ContextPrecision (aBare.get()), IFCG_MIN_PRECISION);
  EXPECT_DOUBLE_EQ (IFCG_ContextPrecision (aPlain.get()), IFCG_MIN_PRECISION) << "no geometric context";
  EXPECT_DOUBLE_EQ (IFCG_ContextPrecision (nullptr), IFCG_MIN_PRECISION);
}

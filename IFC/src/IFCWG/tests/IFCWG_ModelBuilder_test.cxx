// Numbering of the export model and GlobalIds.

#include <IFCWG_ModelBuilder.hxx>

#include <Base_Settings.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

bool IsGlobalId (const Base_String& theId)
{
  static const std::string THE_ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  if (theId.size() != 22 || theId[0] < '0' || theId[0] > '3') {
    return false;
  }
  for (char c : theId) {
    if (THE_ALPHABET.find (c) == std::string::npos) {
      return false;
    }
  }
  return true;
}

// A small export: a wall with a shared owner history, a placement and a property.
struct Fixture
{
  IFCSchema_IfcOwnerHistoryHandle History = MakeEntity<IFCSchema_IfcOwnerHistory>();
  IFCSchema_IfcPersonAndOrganizationHandle User = MakeEntity<IFCSchema_IfcPersonAndOrganization>();
  IFCSchema_IfcPersonHandle Person = MakeEntity<IFCSchema_IfcPerson>();
  IFCSchema_IfcOrganizationHandle Organization = MakeEntity<IFCSchema_IfcOrganization>();
  IFCSchema_IfcApplicationHandle Application = MakeEntity<IFCSchema_IfcApplication>();
  IFCSchema_IfcWallHandle Wall = MakeEntity<IFCSchema_IfcWall>();
  IFCSchema_IfcLocalPlacementHandle Placement = MakeEntity<IFCSchema_IfcLocalPlacement>();
  IFCSchema_IfcAxis2Placement3DHandle Axes = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
  IFCSchema_IfcCartesianPointHandle Origin = MakeEntity<IFCSchema_IfcCartesianPoint>();
  IFCSchema_IfcPropertySingleValueHandle Property = MakeEntity<IFCSchema_IfcPropertySingleValue>();
  IFCSchema_IfcLabelEntityHandle Label = MakeEntity<IFCSchema_IfcLabelEntity>();
  IFCSchema_IfcPropertySetHandle Set = MakeEntity<IFCSchema_IfcPropertySet>();

  Fixture()
  {
    User->ThePerson = Person;
    User->TheOrganization = Organization;
    Application->ApplicationDeveloper = Organization;
    History->OwningUser = User;
    History->OwningApplication = Application;
    Wall->OwnerHistory = History;
    Axes->Location = Origin;
    Placement->RelativePlacement.SetEntity (Axes);
    Wall->ObjectPlacement = IFCSchema_IfcObjectPlacementHandle (Placement);
    Property->NominalValue.emplace();
    Property->NominalValue->SetEntity (Label);
    Set->OwnerHistory = History;
    Set->HasProperties.push_back (Property);
  }
};

}

TEST (IFCWG_ModelBuilder, NumbersEveryReachableEntityOnceInWalkOrder)
{
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  Fixture f;
  IFCWG_ModelBuilder aBuilder;
  aBuilder.AddEntity (f.Wall);
  aBuilder.AddEntity (f.Set);
  aBuilder.AddEntity (f.Wall); // a root met again is not numbered again
  std::shared_ptr<IFCBase_ExportModel> aModel = aBuilder.Build();

  // The owner history and what it refers to come first, then the wall (topmost level),
  // then its placement (after the placement it is relative to, before its axes).
  const std::vector<const P21Schema_BaseEntity*> anExpected = {
    f.Person.get(), f.Organization.get(), f.User.get(), f.Application.get(), f.History.get(),
    f.Wall.get(), f.Placement.get(), f.Axes.get(), f.Origin.get(), f.Set.get(), f.Property.get()};
  ASSERT_EQ (aModel->Size(), anExpected.size());
  for (std::size_t i = 0; i < anExpected.size(); ++i) {
    EXPECT_EQ (aModel->Entity (i + 1).get(), anExpected[i]) << i;
    EXPECT_EQ (anExpected[i]->Rank(), i + 1);
  }
  // Typed values stay inline.
  EXPECT_EQ (f.Label->Rank(), 0u);
  EXPECT_TRUE (f.Wall->GlobalId.empty());

  // A second build gives the same numbers.
  std::shared_ptr<IFCBase_ExportModel> aSecond = aBuilder.Build();
  ASSERT_EQ (aSecond->Size(), anExpected.size());
  for (std::size_t i = 0; i < anExpected.size(); ++i) {
    EXPECT_EQ (aSecond->Entity (i + 1).get(), anExpected[i]);
  }
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}

TEST (IFCWG_ModelBuilder, FreshGlobalIdsUnlessKept)
{
  Fixture f;
  f.Wall->GlobalId = "kept";
  IFCWG_ModelBuilder aBuilder;
  aBuilder.AddEntity (f.Wall);
  aBuilder.AddEntity (f.Set);
  aBuilder.Build();
  const Base_String aFirst = f.Wall->GlobalId;
  EXPECT_TRUE (IsGlobalId (aFirst));
  EXPECT_TRUE (IsGlobalId (f.Set->GlobalId));
  aBuilder.Build();
  EXPECT_NE (f.Wall->GlobalId, aFirst);

  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  f.Wall->GlobalId = "kept";
  aBuilder.Build();
  EXPECT_EQ (f.Wall->GlobalId, "kept");
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}

TEST (IFCWG_ModelBuilder, TenThousandGlobalIdsAreValidAndDistinct)
{
  std::set<std::string> anIds;
  for (int i = 0; i < 10000; ++i) {
    const Base_String anId = IFCWG_ModelBuilder::GenerateGlobalId();
    ASSERT_TRUE (IsGlobalId (anId)) << anId;
    anIds.insert (std::string (anId.data(), anId.size()));
  }
  EXPECT_EQ (anIds.size(), 10000u);
}

TEST (IFCWG_ModelBuilder, EndsOnACyclicGraph)
{
  // Two local placements relative to each other (a malformed file): a cycle through the
  // topmost level, and a long shared chain that a walk per path would revisit.
  auto aFirst = MakeEntity<IFCSchema_IfcLocalPlacement>();
  auto aSecond = MakeEntity<IFCSchema_IfcLocalPlacement>();
  aFirst->PlacementRelTo = IFCSchema_IfcObjectPlacementHandle (aSecond);
  aSecond->PlacementRelTo = IFCSchema_IfcObjectPlacementHandle (aFirst);

  IFCWG_ModelBuilder aBuilder;
  aBuilder.AddEntity (aFirst);
  // A diamond lattice: 2^40 paths, 80 entities.
  std::vector<IFCSchema_IfcCompositeCurveHandle> aLevel {MakeEntity<IFCSchema_IfcCompositeCurve>()};
  for (int i = 0; i < 40; ++i) {
    auto aNext = MakeEntity<IFCSchema_IfcCompositeCurve>();
    auto aSegment = MakeEntity<IFCSchema_IfcCompositeCurveSegment>();
    aSegment->ParentCurve = aLevel.back();
    aNext->Segments.push_back (aSegment);
    aNext->Segments.push_back (aSegment);
    aLevel.push_back (aNext);
  }
  aBuilder.AddEntity (aLevel.back());
  std::shared_ptr<IFCBase_ExportModel> aModel = aBuilder.Build();
  EXPECT_EQ (aModel->Size(), 2u + 41u + 40u);
  EXPECT_NE (aFirst->Rank(), 0u);
  EXPECT_NE (aSecond->Rank(), 0u);
  aModel = aBuilder.Build();
  EXPECT_EQ (aModel->Size(), 2u + 41u + 40u);

  // Break the cycle so that the handles can be released.
  aFirst->PlacementRelTo.reset();
}

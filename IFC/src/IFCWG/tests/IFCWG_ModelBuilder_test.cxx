// Numbering of the export model and GlobalIds.

#include <IFCWG_ModelBuilder.hxx>

#include <Base_LoggerCapture.hxx>
#include <Base_Settings.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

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

namespace {

//! The numbers, entities and log lines of a build.
struct Numbering
{
  std::vector<const P21Schema_BaseEntity*> Entities;
  std::vector<std::uint64_t> Ranks;
  std::vector<std::string> Log;
};

Numbering BuildOnce (const IFCWG_ModelBuilder& theBuilder, bool theParallel,
                     const std::vector<P21Schema_EntityHandle>& theWatched)
{
  Numbering aResult;
  Base_LoggerCapture aCapture;
  const std::shared_ptr<IFCBase_ExportModel> aModel = theBuilder.Build (theParallel);
  for (const P21Schema_EntityHandle& anEntity : *aModel) {
    aResult.Entities.push_back (anEntity.get());
  }
  for (const P21Schema_EntityHandle& anEntity : theWatched) {
    aResult.Ranks.push_back (anEntity->Rank());
  }
  for (const Base_LoggerCapture::Line& aLine : aCapture.Lines()) {
    aResult.Log.push_back (std::to_string (static_cast<int> (aLine.Level)) + " " + aLine.Text);
  }
  return aResult;
}

}

TEST (IFCWG_ModelBuilderParallel, AllCoresNumberAsTheSerialWalk)
{
  // Many roots in a scrambled order, so that the runs of the parallel numbering share what
  // they reach: one owner history, placements relative to earlier ones, points shared by
  // placements, relations over walls met anywhere in the list; cycles through the topmost
  // class level (placements relative to each other) and below it (a curve whose segment is
  // the curve itself), met first in one run and again in later ones; roots met again, null
  // roots and typed values as roots. Then the same with a chain deeper than a run walks and
  // one deeper than the serial walk goes.
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  auto aHistory = MakeEntity<IFCSchema_IfcOwnerHistory>();
  aHistory->OwningUser = MakeEntity<IFCSchema_IfcPersonAndOrganization>();
  std::vector<P21Schema_EntityHandle> aPool;
  std::vector<IFCSchema_IfcLocalPlacementHandle> aPlacements;
  std::vector<IFCSchema_IfcWallHandle> aWalls;
  std::vector<IFCSchema_IfcCartesianPointHandle> aPoints;
  std::vector<IFCSchema_IfcCompositeCurveHandle> aCurves;
  std::vector<IFCSchema_IfcLocalPlacementHandle> aCycles;
  for (int i = 0; i < 12000; ++i) {
    if (i % 10 == 0) {
      aPoints.push_back (MakeEntity<IFCSchema_IfcCartesianPoint>());
      aPoints.back()->Coordinates = {double (i), 0.0, 0.0};
    }
    auto anAxes = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
    anAxes->Location = aPoints.back();
    auto aPlacement = MakeEntity<IFCSchema_IfcLocalPlacement>();
    aPlacement->RelativePlacement.SetEntity (anAxes);
    if (i % 7 != 0) {
      aPlacement->PlacementRelTo = IFCSchema_IfcObjectPlacementHandle (aPlacements[i - 1 - (i * 13) % std::min (i, 40)]);
    }
    aPlacements.push_back (aPlacement);
    auto aWall = MakeEntity<IFCSchema_IfcWall>();
    aWall->OwnerHistory = aHistory;
    aWall->ObjectPlacement = IFCSchema_IfcObjectPlacementHandle (aPlacement);
    aWalls.push_back (aWall);
    aPool.push_back (aWall);
    aPool.push_back (aPlacement);
    if (i % 500 == 3) {
      auto aFirst = MakeEntity<IFCSchema_IfcLocalPlacement>();
      auto aSecond = MakeEntity<IFCSchema_IfcLocalPlacement>();
      aFirst->PlacementRelTo = IFCSchema_IfcObjectPlacementHandle (aSecond);
      aSecond->PlacementRelTo = IFCSchema_IfcObjectPlacementHandle (aFirst);
      aSecond->RelativePlacement.SetEntity (anAxes);
      aWall->ObjectPlacement = IFCSchema_IfcObjectPlacementHandle (aFirst);
      aCycles.push_back (aFirst);
      aPool.push_back (aSecond);
    }
    if (i % 300 == 5) {
      auto aCurve = MakeEntity<IFCSchema_IfcCompositeCurve>();
      auto aSegment = MakeEntity<IFCSchema_IfcCompositeCurveSegment>();
      aSegment->ParentCurve = aCurve;
      aCurve->Segments.push_back (aSegment);
      aCurves.push_back (aCurve);
      auto aStyle = MakeEntity<IFCSchema_IfcSurfaceStyleShading>();
      aStyle->SurfaceColour = MakeEntity<IFCSchema_IfcColourRgb>();
      aPool.push_back (aSegment);
      aPool.push_back (aStyle);
      aPool.push_back (aStyle->SurfaceColour);
    }
    if (i % 50 == 49) {
      auto aRelation = MakeEntity<IFCSchema_IfcRelDefinesByProperties>();
      aRelation->OwnerHistory = aHistory;
      for (int k = 0; k < 6; ++k) {
        aRelation->RelatedObjects.push_back (aWalls[(static_cast<std::size_t> (i) * 7919 + k * 104729) % aWalls.size()]);
      }
      auto aSet = MakeEntity<IFCSchema_IfcPropertySet>();
      aSet->OwnerHistory = aHistory;
      auto aProperty = MakeEntity<IFCSchema_IfcPropertySingleValue>();
      aProperty->NominalValue.emplace();
      aProperty->NominalValue->SetEntity (MakeEntity<IFCSchema_IfcLabelEntity>());
      aSet->HasProperties.push_back (aProperty);
      aRelation->RelatingPropertyDefinition.SetEntity (aSet);
      aPool.push_back (aRelation);
      aPool.push_back (aProperty->NominalValue->Entity());
    }
  }
  for (const auto& aCurve : aCurves) {
    aPool.push_back (aCurve);
  }
  IFCWG_ModelBuilder aBuilder;
  std::uint64_t aState = 12345;
  for (std::size_t i = 0; i < aPool.size() + 3000; ++i) {
    aState = aState * 6364136223846793005ull + 1442695040888963407ull;
    const std::size_t aPick = static_cast<std::size_t> (aState >> 33) % aPool.size();
    aBuilder.AddEntity (i % 4001 == 17 ? P21Schema_EntityHandle() : aPool[aPick]);
  }
  const std::vector<P21Schema_EntityHandle>& aWatched = aPool;

  // One chain deeper than the runs walk, then one deeper than the serial walk goes; then a
  // typed value holding an entity (no schema type does, a walk over the values meets it).
  std::vector<P21Schema_EntityHandle> aReplaced;
  IFCSchema_IfcCartesianPointHandle aHeld;
  for (int aDepth : {1500, 2600, 0}) {
    const Numbering aSerial = BuildOnce (aBuilder, false, aWatched);
    const Numbering aParallel = BuildOnce (aBuilder, true, aWatched);
    EXPECT_GT (aSerial.Entities.size(), aPool.size() / 2);
    EXPECT_TRUE (aSerial.Entities == aParallel.Entities) << aDepth;
    EXPECT_TRUE (aSerial.Ranks == aParallel.Ranks) << aDepth;
    EXPECT_EQ (aSerial.Log, aParallel.Log) << aDepth;
    if (aDepth == 0) {
      auto aProperty = MakeEntity<IFCSchema_IfcPropertySingleValue>();
      auto aValue = MakeEntity<IFCSchema_IfcMeasureValueEntity>();
      aHeld = MakeEntity<IFCSchema_IfcCartesianPoint>();
      aValue->Value().SetEntity (aHeld);
      aProperty->NominalValue.emplace();
      aProperty->NominalValue->SetEntity (aValue);
      aBuilder.Roots()[aBuilder.Roots().size() / 4] = aProperty;
      aBuilder.Roots()[aBuilder.Roots().size() / 2] = aReplaced[0]; // the chains go again
      aBuilder.Roots()[aBuilder.Roots().size() / 3] = aReplaced[1];
      continue;
    }
    IFCSchema_IfcLocalPlacementHandle aChain = MakeEntity<IFCSchema_IfcLocalPlacement>();
    for (int i = 0; i < aDepth; ++i) {
      auto aNext = MakeEntity<IFCSchema_IfcLocalPlacement>();
      aNext->PlacementRelTo = IFCSchema_IfcObjectPlacementHandle (aChain);
      aChain = aNext;
    }
    P21Schema_EntityHandle& aSlot = aBuilder.Roots()[aBuilder.Roots().size() / (aDepth == 1500 ? 2 : 3)];
    aReplaced.push_back (aSlot);
    aSlot = aChain;
  }
  // The reset does not go into typed values: what only a typed value holds keeps the rank
  // of the build before, and each build here starts from none.
  aHeld->SetRank (0);
  const Numbering aSerial = BuildOnce (aBuilder, false, aWatched);
  EXPECT_NE (aHeld->Rank(), 0u);
  aHeld->SetRank (0);
  const Numbering aParallel = BuildOnce (aBuilder, true, aWatched);
  EXPECT_TRUE (aSerial.Entities == aParallel.Entities);
  EXPECT_TRUE (aSerial.Ranks == aParallel.Ranks);
  EXPECT_EQ (aSerial.Log, aParallel.Log);
  ASSERT_FALSE (aSerial.Log.empty());

  // GlobalIds drawn on all cores: valid and distinct over the whole file.
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
  const std::shared_ptr<IFCBase_ExportModel> aModel = aBuilder.Build (true);
  std::set<std::string> anIds;
  std::size_t aRoots = 0;
  for (const P21Schema_EntityHandle& anEntity : *aModel) {
    if (const auto* aRoot = dynamic_cast<const IFCSchema_IfcRoot*> (anEntity.get())) {
      ++aRoots;
      EXPECT_TRUE (IsGlobalId (aRoot->GlobalId)) << aRoot->GlobalId;
      anIds.insert (std::string (aRoot->GlobalId.data(), aRoot->GlobalId.size()));
    }
  }
  EXPECT_GT (aModel->Size(), 16384u); // two blocks of the draw or more
  EXPECT_GT (aRoots, 5000u);
  EXPECT_EQ (anIds.size(), aRoots);

  for (const auto& aCycle : aCycles) {
    aCycle->PlacementRelTo.reset();
  }
  for (const auto& aCurve : aCurves) {
    aCurve->Segments.clear();
  }
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}

TEST (IFCWG_ModelBuilderParallel, AnEntityHoldingTheResetMarkNumbersAsTheSerialWalk)
{
  // A rank read from a file can be any number, the one the reset marks met entities with
  // too (all bits set): the reset takes such an entity for met, and all cores number as the
  // serial walk does then, instead of reading the rank as an index.
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  IFCWG_ModelBuilder aBuilder;
  std::vector<P21Schema_EntityHandle> aWatched;
  auto aShared = MakeEntity<IFCSchema_IfcCartesianPoint>();
  for (int i = 0; i < 5000; ++i) {
    auto anAxes = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
    anAxes->Location = i % 2 == 0 ? aShared : MakeEntity<IFCSchema_IfcCartesianPoint>();
    aBuilder.AddEntity (anAxes);
    aWatched.push_back (anAxes);
  }
  const Numbering aClean = BuildOnce (aBuilder, true, aWatched);
  aWatched.push_back (aShared);
  Numbering aBuilds[2];
  for (bool isParallel : {false, true}) {
    aShared->SetRank (~std::uint64_t (0));
    aBuilds[isParallel] = BuildOnce (aBuilder, isParallel, aWatched);
  }
  EXPECT_TRUE (aBuilds[0].Entities == aBuilds[1].Entities);
  EXPECT_TRUE (aBuilds[0].Ranks == aBuilds[1].Ranks);
  EXPECT_EQ (aBuilds[0].Log, aBuilds[1].Log);
  EXPECT_EQ (aClean.Entities.size(), 5000u + 2500u + 1u);
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}

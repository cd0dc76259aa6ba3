/*
 * Pins how the schema classes store their attributes and how entities are owned. Static assertions
 * fix member types, value types and inheritance while compiling; the tests then check member order
 * in memory, reference counting, release, failed allocation and empty optional strings. Tracked
 * wraps a schema class to count destructions, so tests can tell when the last handle let go. Its
 * counters are static and outlive a test, so each test that uses one sets it to zero first.
 */
#include <Base_TestHooks.hxx>
#include <IFCSchema_Classes.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <vector>

namespace mirol {
namespace internal {
namespace {

// Storage forms of a few classes, as the catalogue gives them.
#define EXPECT_FORM(theClass, theMember, ...) \
  static_assert (std::is_same<decltype (theClass::theMember), __VA_ARGS__>::value, #theClass "::" #theMember)

// Opt around Ref gives two empty states, an absent attribute and a present null handle, so both
// matter before the entity is dereferenced.
template <typename T>
using Opt = boost::optional<T>;
template <typename T>
using Ref = boost::intrusive_ptr<T>;
using Int = std::int32_t;

// decltype also finds inherited members, so these lines fix the type seen through IfcWall and not
// which base declares the member.
EXPECT_FORM (IFCSchema_IfcWall, GlobalId, Base_String);
EXPECT_FORM (IFCSchema_IfcWall, OwnerHistory, Opt<Ref<IFCSchema_IfcOwnerHistory>>);
EXPECT_FORM (IFCSchema_IfcWall, Name, Opt<Base_String>);
EXPECT_FORM (IFCSchema_IfcWall, Description, Opt<Base_String>);
EXPECT_FORM (IFCSchema_IfcWall, ObjectType, Opt<Base_String>);
EXPECT_FORM (IFCSchema_IfcWall, ObjectPlacement, Opt<Ref<IFCSchema_IfcObjectPlacement>>);
EXPECT_FORM (IFCSchema_IfcWall, Representation, Opt<Ref<IFCSchema_IfcProductRepresentation>>);
EXPECT_FORM (IFCSchema_IfcWall, Tag, Opt<Base_String>);
EXPECT_FORM (IFCSchema_IfcWall, PredefinedType, Opt<IFCSchema_IfcWallTypeEnum>);

EXPECT_FORM (IFCSchema_IfcTriangulatedFaceSet, Coordinates, Ref<IFCSchema_IfcCartesianPointList3D>);
EXPECT_FORM (IFCSchema_IfcTriangulatedFaceSet, Closed, Opt<bool>);
EXPECT_FORM (IFCSchema_IfcTriangulatedFaceSet, Normals, Opt<Base_Vector<Base_Vector<double>>>);
EXPECT_FORM (IFCSchema_IfcTriangulatedFaceSet, CoordIndex, Base_Vector<Base_Vector<Int>>);
EXPECT_FORM (IFCSchema_IfcTriangulatedFaceSet, PnIndex, Opt<Base_Vector<Int>>);

EXPECT_FORM (IFCSchema_IfcLocalPlacement, PlacementRelTo, Opt<Ref<IFCSchema_IfcObjectPlacement>>);
EXPECT_FORM (IFCSchema_IfcLocalPlacement, RelativePlacement, IFCSchema_IfcAxis2Placement);

EXPECT_FORM (IFCSchema_IfcDirectrixCurveSweptAreaSolid, SweptArea, Ref<IFCSchema_IfcProfileDef>);
EXPECT_FORM (IFCSchema_IfcDirectrixCurveSweptAreaSolid, Position, Opt<Ref<IFCSchema_IfcAxis2Placement3D>>);
EXPECT_FORM (IFCSchema_IfcDirectrixCurveSweptAreaSolid, Directrix, Ref<IFCSchema_IfcCurve>);
EXPECT_FORM (IFCSchema_IfcDirectrixCurveSweptAreaSolid, StartParam, Opt<IFCSchema_IfcCurveMeasureSelect>);
EXPECT_FORM (IFCSchema_IfcDirectrixCurveSweptAreaSolid, EndParam, Opt<IFCSchema_IfcCurveMeasureSelect>);

EXPECT_FORM (IFCSchema_IfcPropertySingleValue, Name, Base_String);
EXPECT_FORM (IFCSchema_IfcPropertySingleValue, Specification, Opt<Base_String>);
EXPECT_FORM (IFCSchema_IfcPropertySingleValue, NominalValue, Opt<IFCSchema_IfcValue>);
EXPECT_FORM (IFCSchema_IfcPropertySingleValue, Unit, Opt<IFCSchema_IfcUnit>);

// Three values are needed here, F, T and U, which a bool could not hold.
EXPECT_FORM (IFCSchema_IfcBSplineCurve, ClosedCurve, IFCSchema_IfcLogical);
EXPECT_FORM (IFCSchema_IfcDimensionalExponents, LengthExponent, Int);
EXPECT_FORM (IFCSchema_IfcBoundingBox, XDim, double);

#define EXPECT_VALUE_FORM(theClass, ...) \
  static_assert (std::is_same<theClass::ValueType, __VA_ARGS__>::value, #theClass)

EXPECT_VALUE_FORM (IFCSchema_IfcCountMeasureEntity, double);
EXPECT_VALUE_FORM (IFCSchema_IfcTimeStampEntity, Int);
EXPECT_VALUE_FORM (IFCSchema_IfcCompoundPlaneAngleMeasureEntity, Base_Vector<Int>);
EXPECT_VALUE_FORM (IFCSchema_IfcMeasureValueEntity, IFCSchema_IfcMeasureValue);

// is_base_of also holds for distant ancestors, so each step of the chain is named; a class slipped
// between two of them would still pass.
static_assert (std::is_base_of<IFCSchema_IfcBuiltElement, IFCSchema_IfcWall>::value
               && std::is_base_of<IFCSchema_IfcElement, IFCSchema_IfcBuiltElement>::value
               && std::is_base_of<IFCSchema_IfcProduct, IFCSchema_IfcElement>::value
               && std::is_base_of<IFCSchema_IfcObject, IFCSchema_IfcProduct>::value
               && std::is_base_of<IFCSchema_IfcObjectDefinition, IFCSchema_IfcObject>::value
               && std::is_base_of<IFCSchema_IfcRoot, IFCSchema_IfcObjectDefinition>::value
               && std::is_base_of<IFCSchema_BaseEntity, IFCSchema_IfcRoot>::value,
               "IfcWall chain");
static_assert (std::is_base_of<IFCSchema_IfcSweptAreaSolid, IFCSchema_IfcDirectrixCurveSweptAreaSolid>::value
               && std::is_base_of<IFCSchema_IfcTessellatedFaceSet, IFCSchema_IfcTriangulatedFaceSet>::value
               && std::is_base_of<IFCSchema_IfcObjectPlacement, IFCSchema_IfcLocalPlacement>::value
               && std::is_base_of<IFCSchema_IfcSimpleProperty, IFCSchema_IfcPropertySingleValue>::value,
               "supertypes");
static_assert (std::is_base_of<P21Schema_ValueEntity<Base_String>, IFCSchema_IfcLabelEntity>::value, "value holder");
// A virtual function or a member that enlarges the class would break the build here.
static_assert (sizeof (IFCSchema_IfcValue) == sizeof (P21Schema_BaseSelect)
               && !std::is_polymorphic<IFCSchema_IfcValue>::value, "a select is its handle");
// U is 2, so a plain test for non-zero does not single out T.
static_assert (sizeof (IFCSchema_IfcLogical) == 4 && static_cast<int> (IFCSchema_IfcLogical::F) == 0
               && static_cast<int> (IFCSchema_IfcLogical::T) == 1 && static_cast<int> (IFCSchema_IfcLogical::U) == 2,
               "logical");

// Byte distance from the start of the object. Members come as const void* so that one list can mix
// attribute types.
template <typename C>
std::ptrdiff_t Offset (const C& theObject, const void* theMember)
{
  return static_cast<const char*> (theMember) - reinterpret_cast<const char*> (&theObject);
}

//! The members stand after the base part, in the given order.
template <typename C>
void ExpectRecordOrder (const C& theObject, std::initializer_list<const void*> theMembers)
{
  std::vector<std::ptrdiff_t> anOffsets;
  for (const void* aMember : theMembers) {
    anOffsets.push_back (Offset (theObject, aMember));
  }
  // The list must not be empty, as front() reads it. No attribute may begin inside the entity
  // base, padding included.
  EXPECT_GE (anOffsets.front(), static_cast<std::ptrdiff_t> (sizeof (IFCSchema_BaseEntity)));
  // adjacent_find looks for the first pair that does not rise, so reaching the end means strictly
  // increasing offsets. Offsets 40, 48, 48 would stop at the second and fail.
  EXPECT_TRUE (std::adjacent_find (anOffsets.begin(), anOffsets.end(), std::greater_equal<std::ptrdiff_t>())
               == anOffsets.end());
  EXPECT_LT (anOffsets.back(), static_cast<std::ptrdiff_t> (sizeof (C)));
}

TEST (IFCSchema_Record, AttributesStandInRecordOrder)
{
  auto aWall = MakeEntity<IFCSchema_IfcWall>();
  const auto& w = *aWall;
  ExpectRecordOrder (w, {&w.GlobalId, &w.OwnerHistory, &w.Name, &w.Description, &w.ObjectType,
                         &w.ObjectPlacement, &w.Representation, &w.Tag, &w.PredefinedType});

  auto aSet = MakeEntity<IFCSchema_IfcTriangulatedFaceSet>();
  const auto& t = *aSet;
  ExpectRecordOrder (t, {&t.Coordinates, &t.Closed, &t.Normals, &t.CoordIndex, &t.PnIndex});

  auto aPlacement = MakeEntity<IFCSchema_IfcLocalPlacement>();
  ExpectRecordOrder (*aPlacement, {&aPlacement->PlacementRelTo, &aPlacement->RelativePlacement});

  auto aSolid = MakeEntity<IFCSchema_IfcDirectrixCurveSweptAreaSolid>();
  const auto& s = *aSolid;
  ExpectRecordOrder (s, {&s.SweptArea, &s.Position, &s.Directrix, &s.StartParam, &s.EndParam});

  auto aProperty = MakeEntity<IFCSchema_IfcPropertySingleValue>();
  const auto& p = *aProperty;
  ExpectRecordOrder (p, {&p.Name, &p.Specification, &p.NominalValue, &p.Unit});
}

//! Counts the destructions of instances of a schema class.
template <typename Base>
class Tracked : public Base
{
public:
  // The override compiles only if Base has a virtual destructor, which is also what makes a
  // release through a base handle count here.
  ~Tracked() override { ++Destroyed; }
  static int Destroyed;
};
template <typename Base>
int Tracked<Base>::Destroyed = 0;

TEST (IFCSchema_Record, HandlesShareOneCountAndReleaseTheInstance)
{
  using TrackedCurve = Tracked<IFCSchema_IfcCurve>;
  TrackedCurve::Destroyed = 0;
  {
    boost::intrusive_ptr<TrackedCurve> aCurve = MakeEntity<TrackedCurve>();
    EXPECT_EQ (aCurve->RefCount(), 1u);
    EXPECT_EQ (aCurve->Rank(), 0u);
    // The count lives in the entity, so a handle of the base type adds to the same number and can
    // keep the entity alive alone.
    P21Schema_EntityHandle aBase = aCurve;
    EXPECT_EQ (aCurve->RefCount(), 2u);
    aCurve.reset();
    EXPECT_EQ (aBase->RefCount(), 1u);
    EXPECT_EQ (TrackedCurve::Destroyed, 0);
  }
  EXPECT_EQ (TrackedCurve::Destroyed, 1);
}

TEST (IFCSchema_Record, DroppingAnAggregationFreesWhatOnlyItHeld)
{
  using Building = Tracked<IFCSchema_IfcBuilding>;
  using Relation = Tracked<IFCSchema_IfcRelAggregates>;
  Building::Destroyed = 0;
  Relation::Destroyed = 0;
  auto aProject = MakeEntity<IFCSchema_IfcProject>();
  boost::intrusive_ptr<Building> aKept = MakeEntity<Building>();
  {
    boost::intrusive_ptr<Relation> aRelation = MakeEntity<Relation>();
    aRelation->RelatingObject = aProject;
    // The relation is the only holder of the first and third building; the second is held by aKept
    // too. When the relation goes, two buildings die and aKept drops from 2 to 1.
    aRelation->RelatedObjects.push_back (MakeEntity<Building>());
    aRelation->RelatedObjects.push_back (aKept);
    aRelation->RelatedObjects.push_back (MakeEntity<Building>());
    EXPECT_EQ (aKept->RefCount(), 2u);
  }
  EXPECT_EQ (Relation::Destroyed, 1);
  EXPECT_EQ (Building::Destroyed, 2);
  EXPECT_EQ (aKept->RefCount(), 1u);
  EXPECT_EQ (aProject->RefCount(), 1u);
}

TEST (IFCSchema_Record, WrapperReleasesItsValueUnlessHeldElsewhere)
{
  using Length = Tracked<IFCSchema_IfcLengthMeasureEntity>;
  Length::Destroyed = 0;
  boost::intrusive_ptr<Length> aShared = MakeEntity<Length>();
  {
    auto aFirst = MakeEntity<IFCSchema_IfcMeasureValueEntity>();
    auto aSecond = MakeEntity<IFCSchema_IfcMeasureValueEntity>();
    // This length has just the first wrapper as holder and dies with it; aShared outlives the
    // second wrapper, so the count of destructions is 1.
    aFirst->Value().SetEntity (MakeEntity<Length>());
    aSecond->Value().SetEntity (aShared);
  }
  EXPECT_EQ (Length::Destroyed, 1);
  EXPECT_EQ (aShared->RefCount(), 1u);
}

TEST (IFCSchema_Record, LongChainsAreReleasedWithoutDeepRecursion)
{
  using Placement = Tracked<IFCSchema_IfcLocalPlacement>;
  Placement::Destroyed = 0;
  // With plain nested destructors each link would add stack frames, and 300000 links could
  // overflow the stack before the final check is reached.
  const int aLength = 300000;
  boost::intrusive_ptr<Placement> aHead = MakeEntity<Placement>();
  for (int i = 1; i < aLength; ++i) {
    boost::intrusive_ptr<Placement> aNext = MakeEntity<Placement>();
    // The chain grows at the head: the old head moves into the new entity, so each placement keeps
    // a single holder and one reset frees the lot.
    aNext->PlacementRelTo = boost::intrusive_ptr<IFCSchema_IfcObjectPlacement> (std::move (aHead));
    aHead = std::move (aNext);
  }
  aHead.reset();
  EXPECT_EQ (Placement::Destroyed, aLength);
}

TEST (IFCSchema_Record, FailedAllocationMakesNothing)
{
  Base_TestHooks::FailAllocationsAfter (0);
  EXPECT_THROW (MakeEntity<IFCSchema_IfcWall>(), std::bad_alloc);
  EXPECT_THROW (MakeEntity<IFCSchema_IfcLabelEntity>(), std::bad_alloc);
  // EXPECT_THROW lets the test go on after a failure, so this line is reached; an ASSERT_ form
  // could return early and leave allocations failing for later tests.
  Base_TestHooks::StopFailingAllocations();
}

TEST (IFCSchema_Record, EmptyOptionalStringIsPresent)
{
  auto aPerson = MakeEntity<IFCSchema_IfcPerson>();
  // FamilyName goes from absent to present and empty, GivenName from "Ada" to empty, and
  // MiddleNames, not assigned, stays absent.
  AssignEmptyOptionalString (aPerson->FamilyName);
  aPerson->GivenName = Base_String ("Ada");
  AssignEmptyOptionalString (aPerson->GivenName);
  // Stops the test if either is absent, since the lines below dereference them.
  ASSERT_TRUE (aPerson->FamilyName && aPerson->GivenName);
  EXPECT_TRUE (aPerson->FamilyName->empty());
  EXPECT_TRUE (aPerson->GivenName->empty());
  EXPECT_FALSE (aPerson->MiddleNames);
}

}
}
}

/*
 * Checks which visitor calls Accept makes on IFC entities, and in what order. The first test turns
 * the calls into a text trace and compares it with the expected one, entering each entity through
 * both the IFC and the core overload. The second counts calls on a wall to show that the two
 * default visitors either stop at once or walk on through supertypes and references. Expected
 * traces are put together from shared pieces, so a change in the traversal of a common supertype
 * shows up in many cases.
 */
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_Classes.hxx>
#include <tests/IFCSchema_TracingVisitor.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace mirol {
namespace internal {
namespace {

//! Records "+Class" for every VisitEnter and "-Class" for every VisitLeave; answers
//! false from VisitEnter for the classes in AnswerFalse.
class Recorder : public IFCSchema_TracingVisitor
{
public:
  bool OnEnter (const char* theClass, const IFCSchema_BaseEntity&) override
  {
    Append ('+', theClass);
    // The call is recorded before the answer is given, so a refused class still shows its plus
    // entry.
    return AnswerFalse.count (theClass) == 0;
  }
  void OnLeave (const char* theClass, const IFCSchema_BaseEntity&) override { Append ('-', theClass); }

  std::set<std::string> AnswerFalse;
  std::string Trace;

private:
  void Append (char theSign, const char* theClass)
  {
    // The separator goes only between entries, so a trace has no leading space and can be compared
    // as a whole.
    if (!Trace.empty()) {
      Trace += ' ';
    }
    Trace += theSign;
    Trace += theClass;
  }
};

// These strings are initialised in order of declaration, so each must stand below the ones it is
// built from. The nesting shows the protocol: a class's leave call comes after everything visited
// inside it.
const std::string RepresentationItem = "+IfcRepresentationItem -IfcRepresentationItem";
const std::string GeometricItem = "+IfcGeometricRepresentationItem " + RepresentationItem + " -IfcGeometricRepresentationItem";
// References are followed with supertypes, hence the full chain up to the representation item. The
// point has no entities of its own to follow.
const std::string Point = "+IfcCartesianPoint +IfcPoint " + GeometricItem + " -IfcPoint -IfcCartesianPoint";
const std::string Direction = "+IfcDirection " + GeometricItem + " -IfcDirection";
const std::string TopologicalItem = "+IfcTopologicalRepresentationItem " + RepresentationItem
                                    + " -IfcTopologicalRepresentationItem";
const std::string Face = "+IfcFace " + TopologicalItem + " -IfcFace";

P21Schema_EntityHandle Placement3D()
{
  auto aPlacement = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
  aPlacement->Location = MakeEntity<IFCSchema_IfcCartesianPoint>();
  // Axis and RefDirection are optional, so a handle must be assigned to make them present;
  // Location takes its entity directly.
  aPlacement->Axis = IFCSchema_IfcDirectionHandle (MakeEntity<IFCSchema_IfcDirection>());
  aPlacement->RefDirection = IFCSchema_IfcDirectionHandle (MakeEntity<IFCSchema_IfcDirection>());
  return aPlacement;
}

// One row of the table test: how to make the entity, how to call Accept, which classes refuse
// entry, and the exact trace expected.
struct AcceptCase
{
  const char* Name;
  std::function<P21Schema_EntityHandle()> Make;
  bool WithSupertypes;
  std::set<std::string> AnswerFalse;
  std::string Trace;
};

TEST (IFCSchema_Accept, TracesFollowTheProtocol)
{
  // Location is visited inside the IfcPlacement level that declares it, while the two directions
  // follow at the entity's own level. Without supertypes, the location therefore disappears from
  // the trace but the directions stay, each still with its own supertypes. Refusing entry at the
  // own level skips both supertypes and attributes, yet the leave call is still made.
  const AcceptCase aCases[] = {
    {"placement with supertypes", Placement3D, true, {},
     "+IfcAxis2Placement3D +IfcPlacement " + GeometricItem + " " + Point + " -IfcPlacement " + Direction + " "
       + Direction + " -IfcAxis2Placement3D"},
    {"placement without supertypes", Placement3D, false, {},
     "+IfcAxis2Placement3D " + Direction + " " + Direction + " -IfcAxis2Placement3D"},
    {"false at the own level", Placement3D, true, {"IfcAxis2Placement3D"}, "+IfcAxis2Placement3D -IfcAxis2Placement3D"},
    {"present null reference, absent optional", [] {
       auto aPlacement = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
       // Makes Axis present but null, while RefDirection stays absent and Location null. None of
       // the three may leave an entry in the trace.
       aPlacement->Axis = IFCSchema_IfcDirectionHandle();
       return P21Schema_EntityHandle (aPlacement);
     }, true, {}, "+IfcAxis2Placement3D +IfcPlacement " + GeometricItem + " -IfcPlacement -IfcAxis2Placement3D"},
    {"false at an intermediate level", [] {
       auto aCurve = MakeEntity<IFCSchema_IfcBSplineCurve>();
       aCurve->ControlPointsList.push_back (MakeEntity<IFCSchema_IfcCartesianPoint>());
       // The null element must be skipped without ending the walk. Refusal by IfcBoundedCurve cuts
       // off only that level and those above it, so the control points declared by IfcBSplineCurve
       // are still visited.
       aCurve->ControlPointsList.push_back (nullptr);
       return P21Schema_EntityHandle (aCurve);
     }, true, {"IfcBoundedCurve"}, "+IfcBSplineCurve +IfcBoundedCurve -IfcBoundedCurve " + Point + " -IfcBSplineCurve"},
    {"empty mandatory select", [] { return P21Schema_EntityHandle (MakeEntity<IFCSchema_IfcLocalPlacement>()); }, true, {},
     "+IfcLocalPlacement +IfcObjectPlacement -IfcObjectPlacement -IfcLocalPlacement"},
    {"select holding a placement", [] {
       auto aPlacement = MakeEntity<IFCSchema_IfcLocalPlacement>();
       aPlacement->RelativePlacement.SetEntity (MakeEntity<IFCSchema_IfcAxis2Placement2D>());
       // Although it is set second, PlacementRelTo is visited first: it belongs to the
       // IfcObjectPlacement level, which is finished before the own attribute RelativePlacement.
       // The entity in the select is visited with its supertypes.
       aPlacement->PlacementRelTo = IFCSchema_IfcObjectPlacementHandle (MakeEntity<IFCSchema_IfcLocalPlacement>());
       return P21Schema_EntityHandle (aPlacement);
     }, true, {},
     "+IfcLocalPlacement +IfcObjectPlacement +IfcLocalPlacement +IfcObjectPlacement -IfcObjectPlacement -IfcLocalPlacement"
     " -IfcObjectPlacement +IfcAxis2Placement2D +IfcPlacement " + GeometricItem + " -IfcPlacement -IfcAxis2Placement2D"
     " -IfcLocalPlacement"},
    {"same face twice", [] {
       auto aSet = MakeEntity<IFCSchema_IfcConnectedFaceSet>();
       auto aFace = MakeEntity<IFCSchema_IfcFace>();
       // Visits are not deduplicated: one face listed twice gives two full visits.
       aSet->CfsFaces = {aFace, aFace};
       return P21Schema_EntityHandle (aSet);
     }, true, {}, "+IfcConnectedFaceSet " + TopologicalItem + " " + Face + " " + Face + " -IfcConnectedFaceSet"},
    {"wrapper, true", [] {
       auto aWrapper = MakeEntity<IFCSchema_IfcMeasureValueEntity>();
       // The held value is visited between the wrapper's enter and leave calls, even though
       // supertypes are not asked for.
       aWrapper->Value().SetEntity (MakeEntity<IFCSchema_IfcLengthMeasureEntity>());
       return P21Schema_EntityHandle (aWrapper);
     }, false, {}, "+IfcMeasureValueEntity +IfcLengthMeasureEntity -IfcLengthMeasureEntity -IfcMeasureValueEntity"},
    {"wrapper, false", [] {
       auto aWrapper = MakeEntity<IFCSchema_IfcSimpleValueEntity>();
       // With entry to the wrapper refused, the label inside must not appear, but the wrapper is
       // still left.
       aWrapper->Value().SetEntity (MakeEntity<IFCSchema_IfcLabelEntity>());
       return P21Schema_EntityHandle (aWrapper);
     }, true, {"IfcSimpleValueEntity"}, "+IfcSimpleValueEntity -IfcSimpleValueEntity"},
    {"empty wrapper", [] { return P21Schema_EntityHandle (MakeEntity<IFCSchema_IfcDerivedMeasureValueEntity>()); },
     true, {}, "+IfcDerivedMeasureValueEntity -IfcDerivedMeasureValueEntity"},
    {"typed value", [] { return P21Schema_EntityHandle (MakeEntity<IFCSchema_IfcLabelEntity>()); }, true, {},
     "+IfcLabelEntity -IfcLabelEntity"},
    {"no supertype, nothing to follow", [] { return P21Schema_EntityHandle (MakeEntity<IFCSchema_IfcActorRole>()); },
     true, {}, "+IfcActorRole -IfcActorRole"},
    {"empty selects of a measure with unit", [] {
       // Both selects are empty and must add no calls.
       return P21Schema_EntityHandle (MakeEntity<IFCSchema_IfcMeasureWithUnit>());
     }, true, {}, "+IfcMeasureWithUnit -IfcMeasureWithUnit"},
    {"stair type has its own pair", [] { return P21Schema_EntityHandle (MakeEntity<IFCSchema_IfcStairType>()); },
     false, {}, "+IfcStairType -IfcStairType"},
  };
  for (const AcceptCase& aCase : aCases) {
    const P21Schema_EntityHandle anEntity = aCase.Make();
    // The downcast is unchecked, so every row must make an IFC entity. The handle above keeps it
    // alive for both passes.
    const auto& anIfcEntity = static_cast<const IFCSchema_BaseEntity&> (*anEntity);
    Recorder aDirect;
    aDirect.AnswerFalse = aCase.AnswerFalse;
    // The cast selects the IFC overload; without supertypes or with them, this is the direct path.
    anIfcEntity.Accept (static_cast<IFCBase_EntityVisitor&> (aDirect), aCase.WithSupertypes);
    EXPECT_EQ (aDirect.Trace, aCase.Trace) << aCase.Name;

    // A fresh recorder is needed because Trace only grows.
    Recorder aThroughCore;
    aThroughCore.AnswerFalse = aCase.AnswerFalse;
    // Enters through the core overload, which casts the visitor back to the IFC type and must end
    // in the same trace.
    anEntity->Accept (static_cast<P21Base_EntityVisitor&> (aThroughCore), aCase.WithSupertypes);
    EXPECT_EQ (aThroughCore.Trace, aCase.Trace) << aCase.Name << " (as a core entity)";
  }
}

//! Counts the calls for the levels of a wall and what it references, keeping the
//! answers of the default visitor it derives from.
template <int N>
class WallCounter : public IFCBase_VoidEntityVisitor<N>
{
  using Base = IFCBase_VoidEntityVisitor<N>;

public:
  std::map<std::string, int> Calls;

// Overrides both calls for one class and counts them under a signed name, such as +IfcWall. The
// base's answer is passed on unchanged, so counting does not alter the walk.
#define MIROL_COUNT(theClass)                                                              \
  bool VisitEnter (const IFCSchema_##theClass& e) override                                 \
  {                                                                                        \
    ++Calls["+" #theClass];                                                                \
    return Base::VisitEnter (e);                                                           \
  }                                                                                        \
  void VisitLeave (const IFCSchema_##theClass& e) override                                 \
  {                                                                                        \
    ++Calls["-" #theClass];                                                                \
    Base::VisitLeave (e);                                                                  \
  }
  // The wall, its six supertype levels and the two entities it references. Other levels, such as
  // IfcObjectPlacement, are visited without being counted.
  MIROL_COUNT (IfcWall)
  MIROL_COUNT (IfcBuiltElement)
  MIROL_COUNT (IfcElement)
  MIROL_COUNT (IfcProduct)
  MIROL_COUNT (IfcObject)
  MIROL_COUNT (IfcObjectDefinition)
  MIROL_COUNT (IfcRoot)
  MIROL_COUNT (IfcOwnerHistory)
  MIROL_COUNT (IfcLocalPlacement)
#undef MIROL_COUNT
};

TEST (IFCSchema_Accept, DefaultVisitorsStopOrWalkEverything)
{
  auto aWall = MakeEntity<IFCSchema_IfcWall>();
  // OwnerHistory and ObjectPlacement are declared by supertypes of the wall, so they are reached
  // only if the walk climbs that far.
  aWall->OwnerHistory = IFCSchema_IfcOwnerHistoryHandle (MakeEntity<IFCSchema_IfcOwnerHistory>());
  aWall->ObjectPlacement = IFCSchema_IfcObjectPlacementHandle (MakeEntity<IFCSchema_IfcLocalPlacement>());

  WallCounter<0> aStopping;
  aWall->Accept (aStopping, true);
  // Maps compare by keys as well as counts, so a counted call to any further class would fail
  // here. Only the wall's own pair may occur.
  EXPECT_EQ (aStopping.Calls, (std::map<std::string, int> {{"+IfcWall", 1}, {"-IfcWall", 1}}));

  WallCounter<1> aWalking;
  aWall->Accept (aWalking, true);
  std::map<std::string, int> anAll;
  for (const char* aClass : {"IfcWall", "IfcBuiltElement", "IfcElement", "IfcProduct", "IfcObject",
                             "IfcObjectDefinition", "IfcRoot", "IfcOwnerHistory", "IfcLocalPlacement"}) {
    // Each level and each referenced entity must be entered and left exactly once; a supertype
    // visited twice would give 2 and fail.
    anAll[std::string ("+") + aClass] = 1;
    anAll[std::string ("-") + aClass] = 1;
  }
  EXPECT_EQ (aWalking.Calls, anAll);
}

}
}
}

/*
 * Checks the scene graph: how transformations combine, how a model walks its roots, and how
 * elements carry appearances, properties and layers. Elements are handles, and an instance places
 * a part or an assembly, with or without a transformation. One assembly can therefore be reached
 * along several paths and is visited once for each. A recording visitor writes the calls of a walk
 * as a list, so a test can compare their whole order. What the visitor returns on entering decides
 * whether the walk goes on to the content.
 */
#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Layer.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_ModelImpl.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_SceneGraphElementImpl.hxx>
#include <ModelData_Transformation.hxx>

#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mirol {
namespace {

gp_Trsf Translation (double theX, double theY, double theZ)
{
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (theX, theY, theZ));
  return aTrsf;
}

// The angle is in radians and the axis passes through the origin; a positive quarter turn takes
// (1, 0, 0) to (0, 1, 0).
gp_Trsf RotationZ (double theAngle)
{
  gp_Trsf aTrsf;
  aTrsf.SetRotation (gp_Ax1 (gp_Pnt(), gp_Dir (0, 0, 1)), theAngle);
  return aTrsf;
}

// The small tolerance absorbs rounding: the cosine of M_PI / 2, for example, is not exactly zero
// in double arithmetic.
void ExpectPoint (const gp_Pnt& thePoint, double theX, double theY, double theZ)
{
  EXPECT_NEAR (thePoint.X(), theX, 1e-12);
  EXPECT_NEAR (thePoint.Y(), theY, 1e-12);
  EXPECT_NEAR (thePoint.Z(), theZ, 1e-12);
}

}

TEST (ModelData_Transformation, MultiplyAppliesThisFirst)
{
  // A translation by (1, 0, 0), then a quarter turn about Z: the origin goes to (0, 1, 0).
  ModelData_Transformation aTrsf (Translation (1, 0, 0));
  // The argument is applied after what the object already holds. This is the reverse of
  // gp_Trsf::Multiply, where the argument acts first, so the two cannot be swapped without
  // changing the order.
  aTrsf.Multiply (ModelData_Transformation (RotationZ (M_PI / 2)));
  ExpectPoint (gp_Pnt (0, 0, 0).Transformed (aTrsf), 0, 1, 0);

  // The other order: turned first (the origin stays), then moved.
  ModelData_Transformation aReversed (RotationZ (M_PI / 2));
  aReversed.Multiply (ModelData_Transformation (Translation (1, 0, 0)));
  ExpectPoint (gp_Pnt (0, 0, 0).Transformed (aReversed), 1, 0, 0);
  // The turn takes (1, 0, 0) to (0, 1, 0) and the move then takes that to (1, 1, 0).
  ExpectPoint (gp_Pnt (1, 0, 0).Transformed (aReversed), 1, 1, 0);
}

TEST (ModelData_Transformation, InverseAndIdentity)
{
  // Multiplied is the gp_Trsf method, so here the rotation acts first and the translation second.
  const ModelData_Transformation aPlacement (Translation (5, -2, 3).Multiplied (RotationZ (0.3)));
  const ModelData_Transformation anInverse = aPlacement.Inverted();
  EXPECT_FALSE (aPlacement.IsIdentity());
  ExpectPoint (gp_Pnt (7, 8, 9).Transformed (aPlacement).Transformed (anInverse), 7, 8, 9);

  ModelData_Transformation aProduct = aPlacement;
  // Multiply changes aProduct and also returns the result, which allows the test in the same
  // expression.
  EXPECT_TRUE (aProduct.Multiply (anInverse).IsIdentity());
  ModelData_Transformation anInverted = aPlacement;
  // Invert works in place, while Inverted above left its const source unchanged; both must move a
  // point alike.
  anInverted.Invert();
  ExpectPoint (gp_Pnt (1, 2, 3).Transformed (anInverted), gp_Pnt (1, 2, 3).Transformed (anInverse).X(),
               gp_Pnt (1, 2, 3).Transformed (anInverse).Y(), gp_Pnt (1, 2, 3).Transformed (anInverse).Z());
  EXPECT_TRUE (ModelData_Transformation().IsIdentity());
  // A shift of 1e-9 still counts as a movement, so IsIdentity must not treat tiny placements as
  // none.
  EXPECT_FALSE (ModelData_Transformation (Translation (1e-9, 0, 0)).IsIdentity());
}

namespace {

//! Writes every call of a walk as one text.
class Recorder : public ModelData_Model::ElementVisitor
{
public:
  explicit Recorder (std::string theSkipped = std::string()) : mySkipped (std::move (theSkipped)) {}

  void Visit (const ModelData_Part& thePart) override { Calls.push_back ("part " + thePart.Name().ToStdString()); }
  bool VisitEnter (const ModelData_Instance& theInstance) override
  {
    Calls.push_back ("enter instance " + theInstance.Name().ToStdString());
    // False keeps the walk out of the instance's content, but the matching VisitLeave call still
    // follows, so enter and leave stay paired.
    return theInstance.Name().ToStdString() != mySkipped;
  }
  bool VisitEnter (const ModelData_Assembly& theAssembly) override
  {
    Calls.push_back ("enter " + theAssembly.Name().ToStdString());
    return theAssembly.Name().ToStdString() != mySkipped;
  }
  void VisitLeave (const ModelData_Instance& theInstance) override { Calls.push_back ("leave instance " + theInstance.Name().ToStdString()); }
  void VisitLeave (const ModelData_Assembly& theAssembly) override { Calls.push_back ("leave " + theAssembly.Name().ToStdString()); }

  std::vector<std::string> Calls;

private:
  std::string mySkipped;
};

}

TEST (ModelData_Model, RootsInstancesAndWalk)
{
  ModelData_Model aModel (Base_UTF16String ("m"));
  EXPECT_TRUE (aModel.IsEmpty());

  const ModelData_Part aBolt (Base_UTF16String ("bolt"));
  ModelData_Assembly aJoint (Base_UTF16String ("joint"));
  const ModelData_Instance aFirst = aJoint.AddInstance (aBolt, ModelData_Transformation (Translation (1, 0, 0)), Base_UTF16String ("b1"));
  // Without a transformation argument the instance stores none, which HasTransformation reports
  // below.
  const ModelData_Instance aSecond = aJoint.AddInstance (aBolt, Base_UTF16String ("b2"));
  ModelData_Assembly aFrame (Base_UTF16String ("frame"));
  aFrame.AddInstance (aJoint, Base_UTF16String ("j1"));
  // A ready instance can be added as well as a reference with a name; the walk below treats j1 and
  // j2 alike.
  aFrame.AddInstance (ModelData_Instance (aJoint, Base_UTF16String ("j2")));

  EXPECT_TRUE (aFirst.HasTransformation());
  ExpectPoint (gp_Pnt().Transformed (aFirst.Transformation()), 1, 0, 0);
  EXPECT_FALSE (aSecond.HasTransformation());
  // A missing transformation reads as the identity, so a caller can apply it without asking
  // HasTransformation first.
  EXPECT_TRUE (aSecond.Transformation().IsIdentity());
  EXPECT_TRUE (aSecond.Reference() == aBolt);
  EXPECT_EQ (aJoint.NumberOfInstances(), 2u);

  aModel.AddRoot (aFrame);
  aModel.AddRoot (aBolt);
  aModel.AddRoot (ModelData_SceneGraphElement()); // a handle without object is not a root
  EXPECT_EQ (aModel.NumberOfRoots(), 2u);
  EXPECT_FALSE (aModel.IsEmpty());

  // The iterator gives the roots in the order added and does not descend. They come as general
  // elements, so TypeId is needed to tell an assembly from a part.
  ModelData_Model::ElementIterator anIter (aModel);
  ASSERT_TRUE (anIter.HasNext());
  const ModelData_SceneGraphElement aRoot = anIter.Next();
  EXPECT_EQ (aRoot.TypeId(), ModelData_Assembly::GetTypeId());
  EXPECT_TRUE (aRoot == aFrame);
  ASSERT_TRUE (anIter.HasNext());
  EXPECT_EQ (anIter.Next().TypeId(), ModelData_Part::GetTypeId());
  EXPECT_FALSE (anIter.HasNext());

  // The shared joint and bolt are walked once per path.
  Recorder aRecorder;
  aModel.Accept (aRecorder);
  // These eight calls come once under j1 and once under j2. With two bolts in each joint and the
  // bolt that is itself a root, the part is visited five times.
  const std::vector<std::string> aJointCalls = {"enter joint", "enter instance b1", "part bolt", "leave instance b1",
                                                "enter instance b2", "part bolt", "leave instance b2", "leave joint"};
  std::vector<std::string> anExpected = {"enter frame", "enter instance j1"};
  anExpected.insert (anExpected.end(), aJointCalls.begin(), aJointCalls.end());
  anExpected.insert (anExpected.end(), {"leave instance j1", "enter instance j2"});
  anExpected.insert (anExpected.end(), aJointCalls.begin(), aJointCalls.end());
  anExpected.insert (anExpected.end(), {"leave instance j2", "leave frame", "part bolt"});
  EXPECT_EQ (aRecorder.Calls, anExpected);

  // An assembly or instance answering false is left at once.
  Recorder aSkipping ("joint");
  aModel.Accept (aSkipping);
  // Calls 0 and 1 enter the frame and instance j1, so the joint is call 2. Its leave follows
  // directly, with neither b1 nor b2 between.
  EXPECT_EQ (aSkipping.Calls[2], "enter joint");
  EXPECT_EQ (aSkipping.Calls[3], "leave joint");

  ModelData_Model::VoidElementVisitor aVoid;
  // The ready-made visitor can be used without overriding anything, and a full walk with it must
  // run through.
  aModel.Accept (aVoid);
}

TEST (ModelData_Model, CycleIsNotWalkedInsideItself)
{
  ModelData_Assembly aLoop (Base_UTF16String ("loop"));
  // The assembly contains an instance of itself. The walk enters that instance but not the
  // assembly again, since it is still open on the same path; otherwise it would never end.
  aLoop.AddInstance (aLoop, Base_UTF16String ("self"));
  ModelData_Model aModel;
  aModel.AddRoot (aLoop);
  Recorder aRecorder;
  aModel.Accept (aRecorder);
  EXPECT_EQ (aRecorder.Calls, (std::vector<std::string> {"enter loop", "enter instance self", "leave instance self", "leave loop"}));
  aLoop.Impl<internal::ModelData_AssemblyImpl>()->Instances.clear(); // the cycle would keep itself alive
}

TEST (ModelData_SceneGraphElement, AppearanceAndProperties)
{
  ModelData_Part aPart;
  // A default-constructed part owns an object from the start, while its appearance and properties
  // stay null until they are set.
  EXPECT_FALSE (aPart.IsNull());
  EXPECT_TRUE (aPart.Appearance().IsNull());
  EXPECT_TRUE (aPart.Properties().IsNull());

  ModelData_Model aModel;
  // The appearance comes from the repository of a model, but the part need not belong to that
  // model to use it.
  const ModelData_Appearance aRed = aModel.Impl().AppearanceRepository().Insert (ModelData_Color (1.f, 0.f, 0.f, 1.f));
  aPart.SetAppearance (aRed);
  EXPECT_TRUE (aPart.Appearance() == aRed);

  ModelData_PropertyTable aFirst;
  aFirst.Add (Base_UTF16String ("a"), 1);
  ModelData_PropertyTable aSecond;
  aSecond.Add (Base_UTF16String ("b"), 2.5);
  aFirst.SetName (Base_UTF16String ("first"));
  // The first table is shared.
  aPart.AddProperties (aFirst);
  EXPECT_TRUE (aPart.Properties() == aFirst);
  // A later one goes into the part's own copy; no other holder sees its table change.
  aPart.AddProperties (aSecond);
  // The copy is made at the second AddProperties call. It takes over the name "first" and entry a,
  // then gains b, so it has 2 entries while both source tables keep 1.
  const ModelData_PropertyTable anOwn = aPart.Properties();
  EXPECT_FALSE (anOwn == aFirst);
  EXPECT_EQ (anOwn.Name(), Base_UTF16String ("first"));
  EXPECT_EQ (anOwn.Size(), 2u);
  EXPECT_EQ (aFirst.Size(), 1u);
  EXPECT_EQ (aSecond.Size(), 1u);
  // Then the own table grows in place, also by itself.
  aPart.AddProperties (aSecond);
  // Adding aSecond again brings the table to 3 entries, and adding the table to itself doubles
  // that to 6. The appending must stop at the entries present at the start, or it would run after
  // its own additions.
  aPart.AddProperties (anOwn);
  EXPECT_TRUE (aPart.Properties() == anOwn);
  EXPECT_EQ (anOwn.Size(), 6u);
  EXPECT_EQ (aSecond.Size(), 1u);

  // An assembly converted to a part gives a null handle, while conversion to the general element
  // type keeps the object.
  EXPECT_TRUE (ModelData_Part (ModelData_Assembly()).IsNull());
  EXPECT_TRUE (ModelData_SceneGraphElement (ModelData_Assembly()).SharedImpl() != nullptr);
}


TEST (ModelData_Model, LayersInTheOrderAdded)
{
  ModelData_Model aModel;
  EXPECT_TRUE (aModel.Impl().Layers().empty());
  EXPECT_TRUE (ModelData_Layer().IsNull());
  const ModelData_Layer aFirst (Base_UTF16String ("A-WALL"));
  EXPECT_FALSE (aFirst.IsNull());
  EXPECT_TRUE (ModelData_Layer::CompareType (aFirst));
  aModel.Impl().AddLayer (aFirst);
  // A model is not a layer, so this conversion gives a null handle and AddLayer drops it; the
  // count below stays at 3.
  aModel.Impl().AddLayer (ModelData_Layer (ModelData_Model())); // a handle without layer
  aModel.Impl().AddLayer (ModelData_Layer (Base_UTF16String ("A-DOOR")));
  // Layers are not made unique: adding the same one again appends a further entry, here at index
  // 2.
  aModel.Impl().AddLayer (aFirst);
  ASSERT_EQ (aModel.Impl().Layers().size(), 3u);
  EXPECT_EQ (aModel.Impl().Layers()[0], aFirst);
  EXPECT_EQ (aModel.Impl().Layers()[1].Name(), Base_UTF16String ("A-DOOR"));
  EXPECT_EQ (aModel.Impl().Layers()[2], aFirst);
}

}

/*
 * Checks the BIM object classes through their handles: which classes accept an object in a
 * downcast, what makes an object stop being null, how hosts hold their children and in what order
 * a visitor walks a model. Handles share the object behind them, so several tests change one
 * handle and read the effect through another. The walks are turned into a text trace and compared
 * as a whole, which checks order and nesting at once.
 */
#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace mirol {

namespace {

//! Which of the base classes accept an object: element, geometry element, composite,
//! host, site, building, storey.
struct ClassRow
{
  const char* Name;
  // A factory rather than a ready object, so that the row's object is made fresh inside the loop,
  // with nothing set on it.
  std::function<ModelData_BIMBaseObject()> Make;
  ModelData_TypeId TypeId;
  bool Element, Geometry, Composite, Host, Site, Building, Storey;
};

// The concrete handle is converted to the base handle on return. The object behind it keeps its
// class, and that is what TypeId and CompareType are then asked about.
template <class T>
ModelData_BIMBaseObject Make()
{
  return T();
}

}

TEST (ModelData_BIM, ClassesAndCompareType)
{
  // The flags follow the order of the fields in ClassRow. The Site row, for example, reads false,
  // false, false, true, true, false, false: not an element, geometry element or composite, but a
  // host and a site. A class added to the table needs its flags in the same order.
  const ClassRow aRows[] = {
    {"Beam", Make<ModelData_BIMBeam>, ModelData_BIMBeam::GetTypeId(), true, true, false, false, false, false, false},
    {"Column", Make<ModelData_BIMColumn>, ModelData_BIMColumn::GetTypeId(), true, true, false, false, false, false, false},
    {"Door", Make<ModelData_BIMDoor>, ModelData_BIMDoor::GetTypeId(), true, true, false, false, false, false, false},
    {"Furniture", Make<ModelData_BIMFurniture>, ModelData_BIMFurniture::GetTypeId(), true, true, false, false, false, false, false},
    {"Plate", Make<ModelData_BIMPlate>, ModelData_BIMPlate::GetTypeId(), true, true, false, false, false, false, false},
    {"Railing", Make<ModelData_BIMRailing>, ModelData_BIMRailing::GetTypeId(), true, true, false, false, false, false, false},
    {"Roof", Make<ModelData_BIMRoof>, ModelData_BIMRoof::GetTypeId(), true, true, false, false, false, false, false},
    {"Slab", Make<ModelData_BIMSlab>, ModelData_BIMSlab::GetTypeId(), true, true, false, false, false, false, false},
    {"Stair", Make<ModelData_BIMStair>, ModelData_BIMStair::GetTypeId(), true, true, false, false, false, false, false},
    {"Wall", Make<ModelData_BIMWall>, ModelData_BIMWall::GetTypeId(), true, true, false, false, false, false, false},
    {"Window", Make<ModelData_BIMWindow>, ModelData_BIMWindow::GetTypeId(), true, true, false, false, false, false, false},
    {"Custom", Make<ModelData_BIMCustomGeometryElement>, ModelData_BIMCustomGeometryElement::GetTypeId(), true, true, false, false, false, false, false},
    {"Composite", Make<ModelData_BIMCompositeElement>, ModelData_BIMCompositeElement::GetTypeId(), true, false, true, false, false, false, false},
    {"Site", Make<ModelData_BIMSite>, ModelData_BIMSite::GetTypeId(), false, false, false, true, true, false, false},
    {"Building", Make<ModelData_BIMBuilding>, ModelData_BIMBuilding::GetTypeId(), false, false, false, true, false, true, false},
    {"Storey", Make<ModelData_BIMStorey>, ModelData_BIMStorey::GetTypeId(), false, false, false, true, false, false, true},
  };
  std::vector<ModelData_TypeId> anIds;
  for (const ClassRow& aRow : aRows) {
    SCOPED_TRACE (aRow.Name);
    const ModelData_BIMBaseObject anObject = aRow.Make();
    EXPECT_EQ (anObject.TypeId(), aRow.TypeId);
    EXPECT_TRUE (ModelData_BIMBaseObject::CompareType (anObject));
    EXPECT_EQ (ModelData_BIMElement::CompareType (anObject), aRow.Element);
    EXPECT_EQ (ModelData_BIMGeometryElement::CompareType (anObject), aRow.Geometry);
    EXPECT_EQ (ModelData_BIMCompositeElement::CompareType (anObject), aRow.Composite);
    EXPECT_EQ (ModelData_BIMHost::CompareType (anObject), aRow.Host);
    EXPECT_EQ (ModelData_BIMSite::CompareType (anObject), aRow.Site);
    EXPECT_EQ (ModelData_BIMBuilding::CompareType (anObject), aRow.Building);
    EXPECT_EQ (ModelData_BIMStorey::CompareType (anObject), aRow.Storey);
    // No row is a material, so this must fail for the whole table.
    EXPECT_FALSE (ModelData_BIMMaterial::CompareType (anObject));

    // A downcast keeps the object when the class matches, else gives a handle without object.
    const ModelData_BIMHost aHost (anObject);
    // SharedImpl is asked instead of IsNull because IsNull cannot tell the two cases apart: it is
    // also true for an object on which nothing was set yet.
    EXPECT_EQ (aHost.SharedImpl() != nullptr, aRow.Host);
    if (aRow.Host) {
      EXPECT_EQ (aHost, anObject);
    }
    const ModelData_BIMWall aWall (anObject);
    EXPECT_EQ (aWall.SharedImpl() != nullptr, aRow.TypeId == ModelData_BIMWall::GetTypeId());
    // True for the Wall row as well: there the handle has an object, but a fresh one; in the other
    // rows it has none.
    EXPECT_TRUE (aWall.IsNull());
    anIds.push_back (aRow.TypeId);
  }
  // std::unique drops equal neighbours alone, so the ids must be sorted first. Getting the end
  // iterator back means that nothing was dropped.
  std::sort (anIds.begin(), anIds.end());
  EXPECT_EQ (std::unique (anIds.begin(), anIds.end()), anIds.end()) << "type ids are distinct";
  EXPECT_FALSE (ModelData_BIMWall::CompareType (ModelData_BIMBaseObject()));
  EXPECT_EQ (ModelData_BIMBaseObject().TypeId(), 0u);
}

TEST (ModelData_BIM, NullUntilSomethingIsSet)
{
  // Takes the object by its public base, so IsNull is checked to give the same answer through that
  // type as through the concrete handles.
  const auto aCheck = [] (const Base_PublicObject& theObject) { return theObject.IsNull(); };

  ModelData_BIMWall aWall;
  // Copied before the name is set. That it stops being null later, without being touched, shows
  // that both handles refer to one object.
  const ModelData_BIMBaseObject aBase = aWall;
  EXPECT_TRUE (aWall.IsNull());
  EXPECT_TRUE (aBase.IsNull());
  EXPECT_TRUE (aCheck (aWall));
  aWall.SetName (Base_UTF16String()); // the empty name counts
  EXPECT_FALSE (aWall.IsNull());
  EXPECT_FALSE (aBase.IsNull());
  EXPECT_FALSE (aCheck (aBase));

  ModelData_BIMSite aSite;
  EXPECT_TRUE (aSite.IsNull());
  // Zero counts as a set value: what matters is that the setter was called, not what it was given.
  aSite.SetElevation (0.);
  EXPECT_FALSE (aSite.IsNull());

  ModelData_BIMStorey aStorey;
  ModelData_BIMBuilding aBuilding;
  // Holding a child is enough to make the building not null, though the child itself is still null
  // and stays so.
  aBuilding.Add (aStorey);
  EXPECT_FALSE (aBuilding.IsNull());
  EXPECT_TRUE (aStorey.IsNull());

  ModelData_BIMDoor aDoor;
  aDoor.SetOperationType (ModelData_BIMDoor::RevolvingHorizontal);
  EXPECT_FALSE (aDoor.IsNull());
  // Pins the number behind the enumerator, so renumbering the enumeration fails here.
  EXPECT_EQ (aDoor.GetOperationType(), 15);
  // Setting the operation type leaves the sub-type at its default.
  EXPECT_EQ (aDoor.GetSubType(), ModelData_BIMDoor::NotDefined);

  ModelData_BIMMaterial aMaterial;
  EXPECT_TRUE (aMaterial.IsNull());
  aMaterial.SetCategory (Base_UTF16String());
  EXPECT_FALSE (aMaterial.IsNull());

  // Handles without object: abstract classes made by default, failed downcasts.
  EXPECT_TRUE (ModelData_BIMGeometryElement().IsNull());
  // A wall is not a site, so the downcast yields a handle without object, which reads as null.
  EXPECT_TRUE (aCheck (ModelData_BIMSite (aWall)));
  // The model handles keep their own rule: an empty model is not null.
  EXPECT_FALSE (ModelData_BIMModel().IsNull());
  EXPECT_TRUE (ModelData_BIMModel().Root().IsNull());

  // A geometry element holds an empty geometry model and the identity until set.
  ModelData_BIMSlab aSlab;
  EXPECT_EQ (aSlab.Geometry(), aSlab.Geometry());
  EXPECT_EQ (aSlab.Geometry().NumberOfRoots(), 0u);
  EXPECT_TRUE (aSlab.Transformation().IsIdentity());
  EXPECT_TRUE (aSlab.Material().IsNull());
  EXPECT_TRUE (aSlab.Impl<internal::ModelData_BIMGeometryElementImpl>()->Prototype().IsNull());
  // Asked after the getters above: reading the geometry, transformation, material or prototype
  // must not count as setting something.
  EXPECT_TRUE (aSlab.IsNull());
}

TEST (ModelData_BIM, HostsAddInOrderAndAddSafeRefuses)
{
  ModelData_BIMSite aSite;
  // AddSafe is reached through the implementation object. The pointer is not an owner, so aSite
  // has to stay alive while it is used.
  auto* aHost = aSite.Impl<internal::ModelData_BIMHostImpl>();
  ASSERT_NE (aHost, nullptr);
  ModelData_BIMCompositeElement aSpace;
  aSpace.SetName (Base_UTF16String ("space"));
  ModelData_BIMCompositeElement anEmpty;
  EXPECT_FALSE (aHost->AddSafe (anEmpty));                         // null
  EXPECT_FALSE (aHost->AddSafe (ModelData_BIMBaseObject()));       // no object
  EXPECT_FALSE (aHost->AddSafe (aSite));                           // the host itself
  // The three refusals must leave no trace: one held child would already make the site not null.
  EXPECT_TRUE (aSite.IsNull());
  EXPECT_TRUE (aHost->AddSafe (aSpace));
  EXPECT_FALSE (aHost->AddSafe (aSpace));                          // already held
  ModelData_BIMBuilding aBuilding;
  aSite.Add (aBuilding);
  aSite.Add (aBuilding);                                           // Add appends anyway
  // The building has nothing set and is held already; either is reason enough for AddSafe to
  // refuse it, while the plain Add above took it twice.
  EXPECT_FALSE (aHost->AddSafe (aBuilding));

  std::vector<ModelData_BIMBaseObject> aHeld;
  // Next returns the current object and moves on, hence the loop has no step of its own.
  for (ModelData_BIMHost::ObjectIterator anIter (aSite); anIter.HasNext();) {
    aHeld.push_back (anIter.Next());
  }
  // One space from AddSafe and two entries from the two Add calls make three; the refused objects
  // do not show up.
  ASSERT_EQ (aHeld.size(), 3u);
  EXPECT_EQ (aHeld[0], aSpace);
  EXPECT_EQ (aHeld[1], aBuilding);
  EXPECT_EQ (aHeld[2], aBuilding);
  // A host handle without object gives an iterator that is at its end from the start.
  EXPECT_FALSE (ModelData_BIMHost::ObjectIterator (ModelData_BIMHost()).HasNext());
}

namespace {

// Writes one mark per call: "+" for entering a container, "-" for leaving it, no sign for a wall
// or door. VisitLeave is not overridden for buildings, so the end of a building does not appear in
// the trace.
class TraceVisitor : public ModelData_BIMVoidVisitor
{
public:
  void Visit (const ModelData_BIMWall& theWall) override { Add ("wall", theWall); }
  void Visit (const ModelData_BIMDoor& theDoor) override { Add ("door", theDoor); }
  // The comma operator lets the line record the call and still return true, which tells the walk
  // to go on into the children.
  bool VisitEnter (const ModelData_BIMSite& theSite) override { return Add ("+site", theSite), true; }
  bool VisitEnter (const ModelData_BIMBuilding& theBuilding) override { return Add ("+building", theBuilding), true; }
  // The answer decides whether the storey's children are walked. Changing EnterStoreys between
  // walks is how the skipping test prunes that branch.
  bool VisitEnter (const ModelData_BIMStorey& theStorey) override { return Add ("+storey", theStorey), EnterStoreys; }
  bool VisitEnter (const ModelData_BIMCompositeElement& theComposite) override { return Add ("+composite", theComposite), true; }
  void VisitLeave (const ModelData_BIMSite& theSite) override { Add ("-site", theSite); }
  void VisitLeave (const ModelData_BIMStorey& theStorey) override { Add ("-storey", theStorey); }
  void VisitLeave (const ModelData_BIMCompositeElement& theComposite) override { Add ("-composite", theComposite); }

  void Add (const char* theWhat, const ModelData_BaseObject& theObject)
  {
    // The blank after each entry also follows the last one, so expected strings must end with a
    // blank.
    Trace += std::string (theWhat) + ":" + theObject.Name().ToStdString() + " ";
  }

  std::string Trace;
  bool EnterStoreys = true;
};

template <class T>
T Named (const char* theName)
{
  T anObject;
  anObject.SetName (Base_UTF16String (theName));
  return anObject;
}

}

// The tree is site s, holding building b and wall w2; b holds storey st, which holds wall w1 and
// composite sp with door d.
TEST (ModelData_BIM, ModelWalkDepthFirstInOrder)
{
  ModelData_BIMSite aSite = Named<ModelData_BIMSite> ("s");
  ModelData_BIMBuilding aBuilding = Named<ModelData_BIMBuilding> ("b");
  ModelData_BIMStorey aStorey = Named<ModelData_BIMStorey> ("st");
  ModelData_BIMCompositeElement aSpace = Named<ModelData_BIMCompositeElement> ("sp");
  aSpace.Add (Named<ModelData_BIMDoor> ("d"));
  aStorey.Impl<internal::ModelData_BIMHostImpl>()->Add (Named<ModelData_BIMWall> ("w1"));
  aStorey.Impl<internal::ModelData_BIMHostImpl>()->Add (aSpace);
  aBuilding.Add (aStorey);
  aSite.Add (aBuilding);
  aSite.Add (Named<ModelData_BIMWall> ("w2"));

  ModelData_BIMModel aModel;
  aModel.SetRoot (aSite);
  TraceVisitor aVisitor;
  aModel.Accept (aVisitor);
  // Between "-storey:st" and "wall:w2" the building has ended too, without a mark from this
  // visitor. The wall w2 comes last because it was added to the site after the building.
  EXPECT_EQ (aVisitor.Trace, "+site:s +building:b +storey:st wall:w1 +composite:sp door:d -composite:sp -storey:st "
                             "wall:w2 -site:s ");

  TraceVisitor aSkipping;
  aSkipping.EnterStoreys = false;
  aModel.Accept (aSkipping);
  // Refusing the storey drops w1, sp and d, yet its leave call still comes, and the walk goes on
  // with w2. A visitor that keeps a stack can thus pop in VisitLeave even for a container it
  // refused.
  EXPECT_EQ (aSkipping.Trace, "+site:s +building:b +storey:st -storey:st wall:w2 -site:s ");

  // Swap exchanges the contents; a copy taken before keeps the old model.
  const ModelData_BIMModel aCopy = aModel;
  ModelData_BIMModel anOther;
  aModel.Swap (anOther);
  // The other model was empty, so after the swap this one has no root.
  EXPECT_TRUE (aModel.Root().IsNull());
  EXPECT_EQ (aCopy.Root(), aSite);
  EXPECT_EQ (anOther.Root(), aSite);
}

TEST (ModelData_BIM, ObjectHeldByItselfIsWalkedOnce)
{
#ifdef __SANITIZE_ADDRESS__
  // The objects of a cycle keep each other alive: not a leak of the walk.
  __lsan::ScopedDisabler aCycleIsKept;
#endif
  // A composite holding itself, and a host cycle site > building > site.
  ModelData_BIMSite aSite = Named<ModelData_BIMSite> ("s");
  ModelData_BIMBuilding aBuilding = Named<ModelData_BIMBuilding> ("b");
  ModelData_BIMCompositeElement aLoop = Named<ModelData_BIMCompositeElement> ("l");
  // The plain Add does not refuse the object itself, which is what makes this self-holding
  // composite possible.
  aLoop.Add (aLoop);
  aLoop.Add (Named<ModelData_BIMDoor> ("d"));
  aSite.Add (aBuilding);
  aBuilding.Impl<internal::ModelData_BIMHostImpl>()->Add (aSite);
  aBuilding.Impl<internal::ModelData_BIMHostImpl>()->Add (aLoop);
  ModelData_BIMModel aModel;
  aModel.SetRoot (aSite);
  TraceVisitor aVisitor;
  aModel.Accept (aVisitor);
  // The site met again below the building and the composite met again inside itself give no mark,
  // neither enter nor leave. The rest of the children are still walked, so the door d appears
  // once.
  EXPECT_EQ (aVisitor.Trace, "+site:s +building:b +composite:l door:d -composite:l -site:s ");
  // A second walk of the same objects is whole again.
  TraceVisitor anAgain;
  // Starts from the composite instead of the model. If the first walk left its objects marked as
  // visited, this trace would come out empty or cut short.
  aLoop.Accept (anAgain);
  EXPECT_EQ (anAgain.Trace, "+composite:l door:d -composite:l ");
}

}

/*
 * Checks how IFC boolean results become shapes, by volume, face count, validity and messages. Some
 * tests write the entities as STEP text and paste #1, so that reading and operand conversion take
 * part. The others build the entities in memory with a Fixture, whose PreparedApplier answers the
 * operands with ready results and records how it was asked for them. There the operands are
 * prepared first, then joined by a boolean, then converted, and the messages and records are read
 * last.
 */
#include "IFCGGeom_TestData.hxx"

#include <IFCGGeom_Boolean.hxx>
#include <IFCGTopo_HalfSpaceCreationContext.hxx>
#include <IFCG_DriverApplier.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>

#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_Logger.hxx>
#include <Base_LoggerCapture.hxx>
#include <IFCSchema_IfcBlock.hxx>
#include <IFCSchema_IfcBooleanClippingResult.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcDirection.hxx>
#include <IFCSchema_IfcHalfSpaceSolid.hxx>
#include <IFCSchema_IfcPolygonalBoundedHalfSpace.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <GProp_GProps.hxx>
#include <Geom_CartesianPoint.hxx>
#include <TCollection_AsciiString.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_HShape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace mirol {
namespace {

using namespace internal;

using EntityHandle = boost::intrusive_ptr<Base_HandledObject>;

//! Answers prepared results for chosen entities and hands every other entity to the
//! module's applier; records the half-space creation contexts it is called with.
class PreparedApplier : public Base_GDriverApplier<EntityHandle>
{
public:
  // The key is the bare address and does not keep the entity alive, so the entity has to exist as
  // long as its entry is used. A null shape is still wrapped in a valid handle: such an operand
  // converts successfully but gives the boolean nothing to work on.
  void Prepare (const EntityHandle& theEntity, const TopoDS_Shape& theShape)
  {
    myPrepared[theEntity.get()] = new TopoDS_HShape (theShape);
  }
  // Takes any transient object, which lets a test answer with something that is not a shape.
  // Preparing the same entity again replaces its earlier result.
  void Prepare (const EntityHandle& theEntity, const Handle (Standard_Transient)& theResult)
  {
    myPrepared[theEntity.get()] = theResult;
  }

  // Prepared entities are answered with the stored handle itself, and the others go to the
  // module's applier without being counted. The lookup runs outside the lock, which covers only
  // the records, so nothing may be prepared while a conversion is running.
  void Apply (const EntityHandle& theEntity, Handle (Standard_Transient)& theResult,
              Base_GDriverContext& theContext) override
  {
    const auto aFound = myPrepared.find (theEntity.get());
    if (aFound == myPrepared.end()) {
      myModule.Apply (theEntity, theResult, theContext);
      return;
    }
    std::lock_guard<std::mutex> aLock (myMutex);
    Calls[theEntity.get()] += 1;
    // A call with any other context adds to Calls but leaves no box. This is how a test tells an
    // operand converted with a box from one converted without.
    if (const auto* aContext = dynamic_cast<const IFCGTopo_HalfSpaceCreationContext*> (&theContext)) {
      Boxes[theEntity.get()].push_back (aContext->Box());
    }
    theResult = aFound->second;
  }

  // Counts the calls that reached this applier for a prepared entity. A result answered from the
  // generator's cache does not get here and leaves the count as it is.
  std::map<const Base_HandledObject*, int> Calls;
  // The boxes stand in the order of the calls, so the index tells which conversion a box belongs
  // to.
  std::map<const Base_HandledObject*, std::vector<Bnd_Box>> Boxes;

private:
  std::map<const Base_HandledObject*, Handle (Standard_Transient)> myPrepared;
  IFCG_DriverApplier myModule;
  std::mutex myMutex;
};

// A generator with a PreparedApplier registered in it. The applier is shared between the two, so a
// test can go on preparing operands after construction and read the records after converting.
struct Fixture
{
  // With theModuleContext false the generator comes from the base class's Create and not from the
  // module's helper, so a conversion has to manage without what the helper sets up. The unit
  // coefficient is passed on either way.
  explicit Fixture (double theUnitCoef = 1.0, bool theModuleContext = true)
  : Applier (boost::make_shared<PreparedApplier>())
  {
    Generator = theModuleContext
                  ? IFCG_GeneratorHelper::Create ("", std::make_shared<IFC_ReaderParametersImpl>(), nullptr, 1e-7,
                                                  theUnitCoef, 1.0)
                  : Base_GeneratorV2::Create (false, theUnitCoef, 1.0, nullptr, nullptr);
    Generator->Impl().AddHandledObjectMapper (
      Applier, boost::make_shared<Base_ConstantMessageContextProviderV2<EntityHandle>> (""));
  }

  //! An operand entity whose conversion answers theShape.
  template <class T = IFCSchema_IfcBlock>
  EntityHandle Operand (const TopoDS_Shape& theShape)
  {
    // The entity's attributes are left unset, since the applier answers from the prepared result
    // without reading them. T matters all the same: the boolean reacts to the class of its second
    // operand, as the half-space cases show.
    const EntityHandle anEntity = MakeEntity<T>();
    Applier->Prepare (anEntity, theShape);
    return anEntity;
  }

  template <class T = IFCSchema_IfcBooleanResult>
  boost::intrusive_ptr<T> Boolean (IFCSchema_IfcBooleanOperator theOperator, const EntityHandle& theFirst,
                                   const EntityHandle& theSecond)
  {
    const boost::intrusive_ptr<T> anEntity = MakeEntity<T>();
    anEntity->Operator = theOperator;
    // The cast is unchecked, so an operand has to be a P21Schema_BaseEntity. An empty handle casts
    // to a null pointer, which is how a missing operand is set up.
    anEntity->FirstOperand.SetEntity (P21Schema_EntityHandle (static_cast<P21Schema_BaseEntity*> (theFirst.get())));
    anEntity->SecondOperand.SetEntity (
      P21Schema_EntityHandle (static_cast<P21Schema_BaseEntity*> (theSecond.get())));
    return anEntity;
  }

  //! The shape of theEntity's conversion; null when the paste failed.
  TopoDS_Shape Convert (const EntityHandle& theEntity, bool* theSucceeded = nullptr)
  {
    // A null shape comes back for a failed paste, for a result that is not a TopoDS_HShape and for
    // a wrapped null shape alike. A test that has to tell these apart passes theSucceeded.
    Handle (Standard_Transient) aResult;
    const bool isDone = PasteEntity (*Generator, theEntity, aResult);
    if (theSucceeded) {
      *theSucceeded = isDone;
    }
    const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aResult);
    return isDone && !aShape.IsNull() ? aShape->Shape() : TopoDS_Shape();
  }

  //! The texts of the messages about theEntity, "F: text" for failures and "W: text" for warnings.
  std::vector<std::string> Messages (const EntityHandle& theEntity) const
  {
    // Messages are matched by their source entity, so what was reported about an operand does not
    // show up under its boolean. Every gravity other than Message_Fail is written as "W: ".
    std::vector<std::string> aTexts;
    for (const Base_GeneratorV2::Message& aMessage : Generator->Messages()) {
      if (aMessage.Source == theEntity) {
        aTexts.push_back (std::string (aMessage.Gravity == Message_Fail ? "F: " : "W: ")
                          + TCollection_AsciiString (aMessage.Text).ToCString());
      }
    }
    return aTexts;
  }

  boost::shared_ptr<PreparedApplier> Applier;
  boost::shared_ptr<Base_GeneratorV2> Generator;
};

TopoDS_Shape Box (double theX0, double theY0, double theZ0, double theX1, double theY1, double theZ1)
{
  return BRepPrimAPI_MakeBox (gp_Pnt (theX0, theY0, theZ0), gp_Pnt (theX1, theY1, theZ1)).Shape();
}

// The properties are computed with density 1, so the mass equals the volume. It is signed: a solid
// turned inside out gives a negative value and fails a comparison with the expected one.
double Volume (const TopoDS_Shape& theShape)
{
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  return aProps.Mass();
}

// The map holds a face once however often the shape refers to it, so a shared face is not counted
// twice.
int Faces (const TopoDS_Shape& theShape)
{
  TopTools_IndexedMapOfShape aMap;
  TopExp::MapShapes (theShape, TopAbs_FACE, aMap);
  return aMap.Extent();
}

// The null test has to come first, because ShapeType raises an exception on a null shape. A
// compound that merely contains a solid is rejected.
bool IsValidSolid (const TopoDS_Shape& theShape)
{
  return !theShape.IsNull() && theShape.ShapeType() == TopAbs_SOLID
         && BRepCheck_Analyzer (theShape, Standard_True).IsValid();
}

using Op = IFCSchema_IfcBooleanOperator;

//! IfcBlock #n at (x, y, z) with the given lengths, its placement #n+1 and point #n+2.
std::string BlockData (int theRank, double theX, double theY, double theZ, double theDx, double theDy, double theDz)
{
  // Seventeen significant digits are enough to read back the same double, so small gaps between
  // blocks survive the way through text. A block takes three successive ranks, and callers have to
  // space theirs accordingly.
  std::ostringstream aText;
  aText.precision (17);
  aText << "#" << theRank << "=IFCBLOCK(#" << theRank + 1 << "," << theDx << "," << theDy << "," << theDz << ");\n#"
        << theRank + 1 << "=IFCAXIS2PLACEMENT3D(#" << theRank + 2 << ",$,$);\n#" << theRank + 2
        << "=IFCCARTESIANPOINT((" << theX << "," << theY << "," << theZ << "));\n";
  return aText.str();
}

// Booleans of CSG operands read from a file, against closed-form volumes.
TEST (IFCGGeom_Boolean, CsgOperands)
{
  const std::string aBlock = BlockData (10, 0, 0, 0, 10, 10, 10);
  const std::string aCylinder = "#20=IFCRIGHTCIRCULARCYLINDER(#21,12.,2.);\n#21=IFCAXIS2PLACEMENT3D(#22,$,$);\n"
                                "#22=IFCCARTESIANPOINT((5.,5.,-1.));\n";
  // The two cubes of side 10 share the cube from 5 to 10 on each axis, 5 * 5 * 5 = 125. The union
  // is therefore 2 * 1000 - 125 = 1875.
  const std::string anOverlapping = BlockData (30, 5, 5, 5, 10, 10, 10);
  // three bars of 2 x 2 through the block, crossing in the middle
  const std::string aBars = BlockData (40, -1, 4, 4, 12, 2, 2) + BlockData (50, 4, -1, 4, 2, 12, 2)
                            + BlockData (60, 4, 4, -1, 2, 2, 12);
  // The cylinder of radius 2 runs from z = -1 to 11, so its caps lie clear of the block's faces.
  // Only the 10 inside the block count: pi * 4 * 10 = 40 pi, which leaves about 874.34.
  const double aCut = 1000.0 - 40.0 * M_PI;
  struct Case
  {
    const char* Name;
    std::string Data; // #1 is the boolean
    double Volume;
  };
  // In the three-level case each bar removes 2 * 2 * 10 = 40, but all three pass through the same
  // middle cube of volume 8. It is subtracted three times and has to go once, so 2 * 8 is added
  // back: 1000 - 120 + 16 = 896.
  const Case aCases[] = {
    {"block minus cylinder", aBlock + aCylinder + "#1=IFCBOOLEANRESULT(.DIFFERENCE.,#10,#20);", aCut},
    {"clipping", aBlock + aCylinder + "#1=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#10,#20);", aCut},
    {"intersection", aBlock + anOverlapping + "#1=IFCBOOLEANRESULT(.INTERSECTION.,#10,#30);", 125.0},
    {"union", aBlock + anOverlapping + "#1=IFCBOOLEANRESULT(.UNION.,#10,#30);", 1875.0},
    {"three levels", aBlock + aBars + "#3=IFCBOOLEANRESULT(.DIFFERENCE.,#10,#40);\n"
                     "#2=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#3,#50);\n#1=IFCBOOLEANRESULT(.DIFFERENCE.,#2,#60);",
     1000.0 - 3 * 40.0 + 2 * 8.0},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (aCase.Data, 1);
    ASSERT_TRUE (aPasted.IsPasted);
    ASSERT_TRUE (IsValidSolid (aPasted.Shape));
    EXPECT_NEAR (Volume (aPasted.Shape), aCase.Volume, 1e-6 * aCase.Volume);
    EXPECT_TRUE (aPasted.Messages.empty());
  }
}

TEST (IFCGGeom_Boolean, FuzzyValueScalesWithTheUnit)
{
  // In a metre file (k = 1000) the context's fuzzy value 1e-7 becomes 1e-4 mm: a tool whose
  // top face lies 5e-5 mm below the block's leaves no sliver (the face count of the exact
  // cut). The same numbers in millimetres (k = 1) keep the sliver faces.
  const auto aData = [] (double theScale, double theGap) {
    // The tool starts at half height and ends theGap below the block's top. With no gap the pocket
    // is open: 6 block faces, 4 walls and a floor make 11. A gap that is kept closes it with a
    // ceiling, which makes 12.
    return BlockData (10, 0, 0, 0, 10 * theScale, 10 * theScale, 10 * theScale)
           + BlockData (20, 2 * theScale, 2 * theScale, 5 * theScale, 6 * theScale, 6 * theScale, 5 * theScale - theGap)
           + "#1=IFCBOOLEANRESULT(.DIFFERENCE.,#10,#20);";
  };
  const IFCGGeom_Pasted anExact = IFCGGeom_Paste (aData (1.0, 0.0), 1);
  ASSERT_TRUE (IsValidSolid (anExact.Shape));
  // Here the gap is 5e-8 m, which is 5e-5 mm after scaling and below the fuzzy value of 1e-4 mm,
  // so it has to vanish.
  const IFCGGeom_Pasted aMetre = IFCGGeom_Paste (aData (0.001, 5e-8), 1, 1000.0);
  ASSERT_TRUE (IsValidSolid (aMetre.Shape));
  EXPECT_EQ (Faces (aMetre.Shape), Faces (anExact.Shape));
  const IFCGGeom_Pasted aMillimetre = IFCGGeom_Paste (aData (1.0, 5e-5), 1);
  ASSERT_TRUE (IsValidSolid (aMillimetre.Shape));
  EXPECT_GT (Faces (aMillimetre.Shape), Faces (anExact.Shape));

  // a generator without the module's context uses 1e-7 times k the same way
  const TopoDS_Shape aBlock = Box (0, 0, 0, 10, 10, 10);
  // The prepared shapes are used as they are, so the gap is 5e-5 in both rounds and only the fuzzy
  // value changes: 1e-4 for k = 1000 swallows it, 1e-7 for k = 1 does not.
  for (const double aUnitCoef : {1000.0, 1.0}) {
    SCOPED_TRACE (aUnitCoef);
    Fixture aFixture (aUnitCoef, false);
    const TopoDS_Shape aResult = aFixture.Convert (aFixture.Boolean (
      Op::DIFFERENCE, aFixture.Operand (aBlock), aFixture.Operand (Box (2, 2, 5, 8, 8, 10 - 5e-5))));
    ASSERT_TRUE (IsValidSolid (aResult));
    // One comparison covers both rounds: extra faces have to appear for k = 1 and must not appear
    // for k = 1000.
    EXPECT_EQ (Faces (aResult) > Faces (anExact.Shape), aUnitCoef == 1.0);
  }
}

TEST (IFCGGeom_Boolean, OperandsThatDoNotConvert)
{
  const TopoDS_Shape aBlock = Box (0, 0, 0, 10, 10, 10);
  const char* const aFirstText = "F: Failed to convert the first boolean operand";
  const char* const aSecondText = "F: Failed to convert the second boolean operand";
  // The ways an operand can be lost: no entity set, an entity nobody prepared that goes on to the
  // module's applier, and a conversion that succeeds with something other than a shape. All of
  // them have to end in the same message.
  enum Kind { Empty, NoHandler, NotAShape, Good };
  struct Case
  {
    Kind First, Second;
    const char* Text;
  };
  const Case aCases[] = {
    {Empty, Good, aFirstText},     {NoHandler, Good, aFirstText}, {NotAShape, Good, aFirstText},
    {Good, Empty, aSecondText},    {Good, NoHandler, aSecondText}, {Good, NotAShape, aSecondText},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Text);
    Fixture aFixture;
    const auto anOperand = [&] (Kind theKind) -> EntityHandle {
      switch (theKind) {
        case Empty:
          return EntityHandle();
        case NoHandler:
          return MakeEntity<IFCSchema_IfcDirection>();
        case NotAShape: {
          const EntityHandle anEntity = MakeEntity<IFCSchema_IfcBlock>();
          aFixture.Applier->Prepare (anEntity, Handle (Standard_Transient) (new Geom_CartesianPoint (0, 0, 0)));
          return anEntity;
        }
        case Good:
          break;
      }
      return aFixture.Operand (aBlock);
    };
    const auto aBoolean = aFixture.Boolean (Op::DIFFERENCE, anOperand (aCase.First), anOperand (aCase.Second));
    // Starts as true, so the false expected below can only come from the conversion.
    bool isDone = true;
    EXPECT_TRUE (aFixture.Convert (aBoolean, &isDone).IsNull());
    EXPECT_FALSE (isDone);
    // Comparing the whole list also rules out a second message on the boolean, such as one about
    // the operation itself.
    EXPECT_EQ (aFixture.Messages (aBoolean), std::vector<std::string> {aCase.Text});
  }
}

TEST (IFCGGeom_Boolean, UnionThatKeepsFailing)
{
  // The second operand converts, but to a null shape: every fuse fails.
  for (const bool isAccepted : {true, false}) {
    SCOPED_TRACE (isAccepted);
    // The logger level decides only whether the failures are logged; the message on the entity is
    // expected in both rounds. The guard is declared before the capture and the fixture and so is
    // destroyed after them.
    Base_LoggerLevelGuard aLevel (isAccepted ? Base_Logger::Failure : Base_Logger::Fatal);
    Base_LoggerCapture aCapture;
    Fixture aFixture;
    const auto aBoolean =
      aFixture.Boolean (Op::UNION, aFixture.Operand (Box (0, 0, 0, 10, 10, 10)), aFixture.Operand (TopoDS_Shape()));
    bool isDone = true;
    aFixture.Convert (aBoolean, &isDone);
    EXPECT_FALSE (isDone);
    EXPECT_EQ (aFixture.Messages (aBoolean), std::vector<std::string> {"F: Failed to perform BOP"});
    const std::vector<Base_LoggerCapture::Line> aLines = aCapture.Lines();
    if (!isAccepted) {
      EXPECT_TRUE (aLines.empty());
      continue;
    }
    // One failed union leaves four log lines, each from a BRepAlgoAPI_Fuse, but only one message
    // on the entity: the fuse is repeated before the boolean gives up.
    ASSERT_EQ (aLines.size(), 4u);
    for (const Base_LoggerCapture::Line& aLine : aLines) {
      EXPECT_EQ (aLine.Level, 4);
      EXPECT_EQ (aLine.Text.rfind ("IFC: BOP failed: ", 0), 0u) << aLine.Text;
      EXPECT_NE (aLine.Function.find ("BRepAlgoAPI_Fuse"), std::string::npos) << aLine.Function;
    }
  }
}

TEST (IFCGGeom_Boolean, DifferenceWithHalfSpace)
{
  const TopoDS_Shape aBlock = Box (0, 0, 0, 10, 10, 10);
  // a failing cut (the tool converts to a null shape): a half-space keeps the first operand
  struct Case
  {
    const char* Name;
    Op Operator;
    int SecondKind; // 0 IfcHalfSpaceSolid, 1 IfcPolygonalBoundedHalfSpace, 2 IfcBlock
    std::vector<std::string> Messages;
  };
  const Case aCases[] = {
    {"half-space", Op::DIFFERENCE, 0, {"W: Failed to perform BOP (difference with halfspace)"}},
    {"bounded half-space", Op::DIFFERENCE, 1, {"W: Failed to perform BOP (difference with halfspace)"}},
    {"block", Op::DIFFERENCE, 2, {"F: Failed to perform BOP"}},
    {"intersection with a half-space", Op::INTERSECTION, 0, {"F: Failed to perform BOP"}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    Base_LoggerLevelGuard aLevel (Base_Logger::Fatal);
    Fixture aFixture;
    // The three kinds answer the same null shape and differ only in entity class, so a different
    // outcome can come only from the class.
    const EntityHandle aSecond = aCase.SecondKind == 0   ? aFixture.Operand<IFCSchema_IfcHalfSpaceSolid> (TopoDS_Shape())
                                 : aCase.SecondKind == 1 ? aFixture.Operand<IFCSchema_IfcPolygonalBoundedHalfSpace> (TopoDS_Shape())
                                                         : aFixture.Operand (TopoDS_Shape());
    const auto aBoolean = aFixture.Boolean (aCase.Operator, aFixture.Operand (aBlock), aSecond);
    bool isDone = false;
    const TopoDS_Shape aResult = aFixture.Convert (aBoolean, &isDone);
    EXPECT_EQ (aFixture.Messages (aBoolean), aCase.Messages);
    // The first letter of the expected text selects the outcome: a warning goes with a successful
    // paste, a failure with none.
    if (aCase.Messages[0][0] == 'W') {
      ASSERT_TRUE (isDone);
      // IsSame compares the underlying shape and its location, so the result has to be the first
      // operand itself and not an equal copy.
      EXPECT_TRUE (aResult.IsSame (aBlock));
    } else {
      EXPECT_FALSE (isDone);
    }
  }

  // a half-space that misses the block: the cut succeeds and gives the block back
  Fixture aFixture;
  const TopoDS_Shape aPlane = BRepBuilderAPI_MakeFace (gp_Pln (gp_Pnt (0, 0, 20), gp_Dir (0, 0, 1))).Face();
  // The reference point picks the side that is solid. With the plane at z = 20 and the point at z
  // = 30 this is the space above 20, while the block ends at 10.
  const TopoDS_Shape aHalfSpace = BRepPrimAPI_MakeHalfSpace (TopoDS::Face (aPlane), gp_Pnt (0, 0, 30)).Solid();
  const auto aBoolean =
    aFixture.Boolean (Op::DIFFERENCE, aFixture.Operand (aBlock), aFixture.Operand<IFCSchema_IfcHalfSpaceSolid> (aHalfSpace));
  const TopoDS_Shape aResult = aFixture.Convert (aBoolean);
  ASSERT_TRUE (IsValidSolid (aResult));
  EXPECT_NEAR (Volume (aResult), 1000.0, 1e-6);
  EXPECT_TRUE (aFixture.Messages (aBoolean).empty());
}

TEST (IFCGGeom_Boolean, SecondOperandSeesTheFirstOperandsBox)
{
  // Two booleans share their second operand: it is converted for each with the box of that
  // boolean's first operand, never answered from the generator's cache; the first operands
  // are converted once.
  Fixture aFixture;
  const EntityHandle aSmall = aFixture.Operand (Box (0, 0, 0, 10, 10, 10));
  const EntityHandle aLarge = aFixture.Operand (Box (0, 0, 0, 20, 20, 20));
  const EntityHandle aTool = aFixture.Operand (Box (2, 2, 2, 4, 4, 4));
  const auto aFirst = aFixture.Boolean (Op::DIFFERENCE, aSmall, aTool);
  const auto aSecond = aFixture.Boolean (Op::DIFFERENCE, aLarge, aTool);
  ASSERT_FALSE (aFixture.Convert (aFirst).IsNull());
  ASSERT_FALSE (aFixture.Convert (aSecond).IsNull());
  ASSERT_FALSE (aFixture.Convert (aSecond).IsNull()); // answered from the cache: no paste of the tool

  // Three conversions but two calls: one for each boolean, and none for the repeated one.
  EXPECT_EQ (aFixture.Applier->Calls[aTool.get()], 2);
  EXPECT_EQ (aFixture.Applier->Calls[aSmall.get()], 1);
  // The first operand is converted without a half-space context, so no box is recorded for it.
  EXPECT_TRUE (aFixture.Applier->Boxes[aSmall.get()].empty());
  const std::vector<Bnd_Box>& aBoxes = aFixture.Applier->Boxes[aTool.get()];
  ASSERT_EQ (aBoxes.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const double aSize = i == 0 ? 10.0 : 20.0;
    double aXmin, aYmin, aZmin, aXmax, aYmax, aZmax;
    aBoxes[i].Get (aXmin, aYmin, aZmin, aXmax, aYmax, aZmax);
    // A bounding box may be slightly larger than its shape, so it is only required to enclose the
    // operand. The limit of 1e-3 still tells the box of size 10 from that of size 20.
    EXPECT_LE (aXmin, 0.0);
    EXPECT_LE (aZmin, 0.0);
    EXPECT_GE (aXmax, aSize);
    EXPECT_GE (aZmax, aSize);
    EXPECT_LT (aXmax, aSize + 1e-3);
  }
  // The tool's result depends on the box it was converted with, so it must not stay in the
  // generator, where another boolean could pick it up.
  EXPECT_TRUE (aFixture.Generator->Find (aTool).IsNull());
}

}
}

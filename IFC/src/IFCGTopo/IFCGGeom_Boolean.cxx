#include <IFCGGeom_Boolean.hxx>

#include <IFCGTopo_Bop.hxx>
#include <IFCGTopo_FaceSets.hxx>
#include <IFCGTopo_HalfSpaceCreationContext.hxx>
#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_Paste.hxx>

#include <Algo_Shape.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcHalfSpaceSolid.hxx>
#include <IFCSchema_IfcPolygonalBoundedHalfSpace.hxx>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <Bnd_Box.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_HShape.hxx>

#include <typeinfo>
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! Attempts of an INTERSECTION or a UNION; each gets the same shapes and fuzzy value.
constexpr int THE_REPEATED_ATTEMPTS = 4;

template <class TheOperation>
bool RunRepeatedly (const TopoDS_Shape& theFirst, const TopoDS_Shape& theSecond, double theFuzzyValue,
                    TopoDS_Shape& theResult)
{
  for (int anAttempt = 0; anAttempt < THE_REPEATED_ATTEMPTS; ++anAttempt) {
    if (RunBOP<TheOperation> (theFirst, theSecond, theResult, theFuzzyValue)) {
      return true;
    }
  }
  return false;
}

}

bool IFCGGeom_CombineBooleanOperands (IFCSchema_IfcBooleanOperator theOperator, const TopoDS_Shape& theFirst,
                                      const TopoDS_Shape& theSecond, double theFuzzyValue, TopoDS_Shape& theResult)
{
  switch (theOperator) {
    case IFCSchema_IfcBooleanOperator::DIFFERENCE:
      return RunBOP<BRepAlgoAPI_Cut> (theFirst, theSecond, theResult, theFuzzyValue);
    case IFCSchema_IfcBooleanOperator::INTERSECTION:
      return RunRepeatedly<BRepAlgoAPI_Common> (theFirst, theSecond, theFuzzyValue, theResult);
    case IFCSchema_IfcBooleanOperator::UNION:
      return RunRepeatedly<BRepAlgoAPI_Fuse> (theFirst, theSecond, theFuzzyValue, theResult);
  }
  return false;
}

namespace {

//! The fuzzy value of the generator's context; generators made with another kind of context
//! use the default precision.
constexpr double THE_DEFAULT_FUZZY_VALUE = 1e-7;

//! Pastes the entity held by theOperand; true when it gave a shape.
bool PasteOperand (Base_GeneratorV2& theGenerator, const IFCSchema_IfcBooleanOperand& theOperand,
                   Base_GDriverContext& theContext, TopoDS_Shape& theShape)
{
  const boost::intrusive_ptr<Base_HandledObject> anEntity (theOperand.Entity().get());
  Handle (Standard_Transient) aResult;
  if (!anEntity || !PasteEntity (theGenerator, anEntity, aResult, theContext)) {
    return false;
  }
  const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aResult);
  if (aShape.IsNull()) {
    return false;
  }
  theShape = aShape->Shape();
  return true;
}

//! True when theHalfSpace, the convex solid made for a plain half-space, holds every corner
//! of theBox and so all that lies in it: a difference with it leaves nothing.
bool HoldsBox (const TopoDS_Shape& theHalfSpace, const Bnd_Box& theBox, double theTolerance)
{
  if (theBox.IsVoid() || theHalfSpace.IsNull() || theHalfSpace.ShapeType() != TopAbs_SOLID) {
    return false;
  }
  const gp_Pnt aMin = theBox.CornerMin();
  const gp_Pnt aMax = theBox.CornerMax();
  BRepClass3d_SolidClassifier aClassifier (theHalfSpace);
  for (int aCorner = 0; aCorner < 8; ++aCorner) {
    const gp_Pnt aPoint ((aCorner & 1) ? aMax.X() : aMin.X(), (aCorner & 2) ? aMax.Y() : aMin.Y(),
                         (aCorner & 4) ? aMax.Z() : aMin.Z());
    aClassifier.Perform (aPoint, theTolerance);
    if (aClassifier.State() != TopAbs_IN) {
      return false;
    }
  }
  return true;
}

double FuzzyValue (IFCG_DriverDispatcher& theDispatcher)
{
  const IFCG_GeneratorContext* aGeneratorContext = theDispatcher.GeneratorContext();
  return (aGeneratorContext ? aGeneratorContext->FuzzyValue() : THE_DEFAULT_FUZZY_VALUE)
         * theDispatcher.Generator().UnitCoef();
}

bool IsHalfSpace (const IFCSchema_IfcBooleanOperand& theOperand)
{
  return dynamic_cast<const IFCSchema_IfcHalfSpaceSolid*> (theOperand.Entity().get()) != nullptr;
}

//! A half-space made as an unbounded solid (all but the polygonal bounded ones): a cut with
//! it does not go well together with other tools.
bool IsUnboundedHalfSpace (const IFCSchema_IfcBooleanOperand& theOperand)
{
  return IsHalfSpace (theOperand)
      && dynamic_cast<const IFCSchema_IfcPolygonalBoundedHalfSpace*> (theOperand.Entity().get()) == nullptr;
}

//! Nested differences ((A - B1) - B2) - ... - Bn, the chain running down the first
//! operands, taken as the one cut A - (B1, ..., Bn): A and every Bi are converted once and
//! cut in one operation, so that no level's result is built (and checked) only to be cut
//! again. The half-space tools are sized from A's box, which holds every level's result. A
//! failed operand fails its level and every level above it, with the texts of the level by
//! level conversion; when the single cut fails, the levels are cut one by one as each would
//! be on its own. False when theEntity does not head such a chain of two levels or more
//! (the chain stops at a first operand that is converted already, is no DIFFERENCE or cuts
//! an unbounded half-space, which is cut on its own); the
//! caller then converts the one level. A chain that closes a cycle or runs deeper than the
//! generator's depth limit is left to the caller too, which reports it.
bool ConvertDifferenceChain (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcBooleanResult& theEntity)
{
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();
  if (IsUnboundedHalfSpace (theEntity.SecondOperand)) {
    return false;
  }
  // From the outermost level (theEntity) inwards.
  std::vector<const IFCSchema_IfcBooleanResult*> aLevels {&theEntity};
  std::unordered_set<const Base_HandledObject*> aSeen {&theEntity};
  const IFCSchema_IfcBooleanOperand* aBase = &theEntity.FirstOperand;
  for (;;) {
    const auto* aNext = dynamic_cast<const IFCSchema_IfcBooleanResult*> (aBase->Entity().get());
    if (aNext == nullptr || aNext->Operator != IFCSchema_IfcBooleanOperator::DIFFERENCE
        || IsUnboundedHalfSpace (aNext->SecondOperand)
        || !aGenerator.Impl().Find (boost::intrusive_ptr<Base_HandledObject> (aBase->Entity().get())).IsNull()) {
      break;
    }
    if (!aSeen.insert (aNext).second || aLevels.size() >= Base_GeneratorImplV2::DepthLimit) {
      return false;
    }
    aLevels.push_back (aNext);
    aBase = &aNext->FirstOperand;
  }
  if (aLevels.size() < 2) {
    return false;
  }
  std::reverse (aLevels.begin(), aLevels.end()); // innermost first
  const auto anEntityOf = [] (const IFCSchema_IfcBooleanResult* theLevel) {
    return boost::intrusive_ptr<Base_HandledObject> (const_cast<IFCSchema_IfcBooleanResult*> (theLevel));
  };
  // Level theLevel fails with theText; each level above it then misses its first operand.
  const auto FailFrom = [&] (std::size_t theLevel, const char* theText) {
    AddFailMessage (aGenerator, anEntityOf (aLevels[theLevel]), theText);
    for (std::size_t i = theLevel + 1; i < aLevels.size(); ++i) {
      AddFailMessage (aGenerator, anEntityOf (aLevels[i]), "Failed to convert the first boolean operand");
    }
  };

  TopoDS_Shape aFirst;
  if (!PasteOperand (aGenerator, *aBase, theDispatcher.DriverContext(), aFirst)) {
    FailFrom (0, "Failed to convert the first boolean operand");
    return true;
  }
  Bnd_Box aBox;
  BRepBndLib::Add (aFirst, aBox, Standard_True);
  std::vector<TopoDS_Shape> aTools;
  aTools.reserve (aLevels.size());
  for (std::size_t i = 0; i < aLevels.size(); ++i) {
    IFCGTopo_HalfSpaceCreationContext aContext (aGenerator, aBox);
    TopoDS_Shape aTool;
    if (!PasteOperand (aGenerator, aLevels[i]->SecondOperand, aContext, aTool)) {
      FailFrom (i, "Failed to convert the second boolean operand");
      return true;
    }
    aTools.push_back (IFCGTopo_SolidOfClosedShell (aTool));
  }
  aFirst = IFCGTopo_SolidOfClosedShell (aFirst);
  const double aFuzzy = FuzzyValue (theDispatcher);

  TopTools_ListOfShape aToolSet;
  for (const TopoDS_Shape& aTool : aTools) {
    aToolSet.Append (aTool);
  }
  TopoDS_Shape aResult;
  if (RunBOP<BRepAlgoAPI_Cut> (aFirst, aToolSet, aResult, aFuzzy)) {
    theDispatcher.Result() = new TopoDS_HShape (Algo_Shape::TrySimplify (aResult));
    return true;
  }
  // Level by level.
  TopoDS_Shape aCurrent = aFirst;
  for (std::size_t i = 0; i < aLevels.size(); ++i) {
    if (i > 0) {
      aCurrent = IFCGTopo_SolidOfClosedShell (aCurrent);
    }
    TopoDS_Shape aLevelResult;
    if (RunBOP<BRepAlgoAPI_Cut> (aCurrent, aTools[i], aLevelResult, aFuzzy)) {
      aCurrent = Algo_Shape::TrySimplify (aLevelResult);
    } else if (IsHalfSpace (aLevels[i]->SecondOperand)) {
      AddWarning (aGenerator, anEntityOf (aLevels[i]), "Failed to perform BOP (difference with halfspace)");
      aCurrent = Algo_Shape::TrySimplify (aCurrent);
    } else {
      FailFrom (i, "Failed to perform BOP");
      return true;
    }
  }
  theDispatcher.Result() = new TopoDS_HShape (aCurrent);
  return true;
}

}

void IFCGGeom_ConvertBooleanResult (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcBooleanResult& theEntity)
{
  const boost::intrusive_ptr<IFCSchema_IfcBooleanResult> aHold = IFCG_DriverDispatcher::Hold (theEntity);
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();
  if (theEntity.Operator == IFCSchema_IfcBooleanOperator::DIFFERENCE && ConvertDifferenceChain (theDispatcher, theEntity)) {
    return;
  }

  TopoDS_Shape aFirst;
  if (!PasteOperand (aGenerator, theEntity.FirstOperand, theDispatcher.DriverContext(), aFirst)) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), "Failed to convert the first boolean operand");
    return;
  }
  Bnd_Box aBox;
  BRepBndLib::Add (aFirst, aBox, Standard_True);

  IFCGTopo_HalfSpaceCreationContext aContext (aGenerator, aBox);
  TopoDS_Shape aSecond;
  if (!PasteOperand (aGenerator, theEntity.SecondOperand, aContext, aSecond)) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), "Failed to convert the second boolean operand");
    return;
  }
  // A closed face set is a shell: the operation needs it as the solid it encloses.
  aFirst = IFCGTopo_SolidOfClosedShell (aFirst);
  aSecond = IFCGTopo_SolidOfClosedShell (aSecond);

  const double aFuzzy = FuzzyValue (theDispatcher);

  TopoDS_Shape aResult;
  if (IFCGGeom_CombineBooleanOperands (theEntity.Operator, aFirst, aSecond, aFuzzy, aResult)) {
    theDispatcher.Result() = new TopoDS_HShape (Algo_Shape::TrySimplify (aResult));
    return;
  }
  const P21Schema_BaseEntity* aSecondEntity = theEntity.SecondOperand.Entity().get();
  if (theEntity.Operator == IFCSchema_IfcBooleanOperator::DIFFERENCE
      && dynamic_cast<const IFCSchema_IfcHalfSpaceSolid*> (aSecondEntity) != nullptr) {
    // The cut of a half-space that holds the whole operand is empty: no solid is left.
    if (typeid (*aSecondEntity) == typeid (IFCSchema_IfcHalfSpaceSolid) && HoldsBox (aSecond, aBox, aFuzzy)) {
      AddFailMessage (aGenerator, theDispatcher.Entity(), "The half space holds the whole first operand: nothing is left");
      return;
    }
    AddWarning (aGenerator, theDispatcher.Entity(), "Failed to perform BOP (difference with halfspace)");
    theDispatcher.Result() = new TopoDS_HShape (Algo_Shape::TrySimplify (aFirst));
    return;
  }
  AddFailMessage (aGenerator, theDispatcher.Entity(), "Failed to perform BOP");
}

}
}

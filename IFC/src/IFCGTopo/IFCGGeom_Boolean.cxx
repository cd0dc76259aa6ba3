#include <IFCGGeom_Boolean.hxx>

#include <IFCGTopo_Bop.hxx>
#include <IFCGTopo_FaceSets.hxx>
#include <IFCGTopo_HalfSpaceCreationContext.hxx>
#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_Paste.hxx>

#include <Algo_Shape.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcHalfSpaceSolid.hxx>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_HShape.hxx>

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

}

void IFCGGeom_ConvertBooleanResult (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcBooleanResult& theEntity)
{
  const boost::intrusive_ptr<IFCSchema_IfcBooleanResult> aHold = IFCG_DriverDispatcher::Hold (theEntity);
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();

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

  const IFCG_GeneratorContext* aGeneratorContext = theDispatcher.GeneratorContext();
  const double aFuzzy = (aGeneratorContext ? aGeneratorContext->FuzzyValue() : THE_DEFAULT_FUZZY_VALUE)
                        * aGenerator.UnitCoef();

  TopoDS_Shape aResult;
  if (IFCGGeom_CombineBooleanOperands (theEntity.Operator, aFirst, aSecond, aFuzzy, aResult)) {
    theDispatcher.Result() = new TopoDS_HShape (Algo_Shape::TrySimplify (aResult));
    return;
  }
  if (theEntity.Operator == IFCSchema_IfcBooleanOperator::DIFFERENCE
      && dynamic_cast<const IFCSchema_IfcHalfSpaceSolid*> (theEntity.SecondOperand.Entity().get()) != nullptr) {
    AddWarning (aGenerator, theDispatcher.Entity(), "Failed to perform BOP (difference with halfspace)");
    theDispatcher.Result() = new TopoDS_HShape (Algo_Shape::TrySimplify (aFirst));
    return;
  }
  AddFailMessage (aGenerator, theDispatcher.Entity(), "Failed to perform BOP");
}

}
}

/*
 * Maps an IFC boolean operator to the matching Open CASCADE algorithm and runs it through RunBOP.
 * The operator picks the algorithm class, passed as a template argument, and whether a failed run
 * is repeated. Success is reported by the return value and the shape through theResult.
 */
#include <IFCGGeom_Boolean.hxx>

#include <IFCGTopo_Bop.hxx>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>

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
    // RunBOP takes the result before the fuzzy value, the reverse of this function's own parameter
    // order.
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
  // Reached only for a value matching no case above; theResult is then left untouched.
  return false;
}

}
}

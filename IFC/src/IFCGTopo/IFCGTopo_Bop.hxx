#ifndef IFCGTopo_Bop_HeaderFile
#define IFCGTopo_Bop_HeaderFile

#include <IFCBase_Export.hxx>

#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

class BRepAlgoAPI_Common;
class BRepAlgoAPI_Cut;
class BRepAlgoAPI_Fuse;

namespace mirol {
namespace internal {

//! Runs one boolean operation (TheOperation is BRepAlgoAPI_Cut, BRepAlgoAPI_Common or
//! BRepAlgoAPI_Fuse) of theArgument with theTool, with the given fuzzy value, leaving both
//! operands and all their sub-shapes untouched. The result is checked with
//! IFCGTopo_Helper::IsBOPResultValid and its tolerances are harmonised; sub-shapes that
//! need a larger tolerance are replaced by copies, so that nothing shared with the operands
//! is ever written. True means theResult holds the checked result; on false theResult is
//! unchanged and a level-4 line "IFC: BOP failed: ..." is logged. Safe to call from several
//! threads at once, also on shared operands. With theInParallel the operation and the check
//! of its result run their inner loops on all cores (the same result; not under the thread
//! sanitizer, which cannot see inside them).
template <class TheOperation>
MIROLIFC_EXPORT bool RunBOP (const TopoDS_Shape& theArgument, const TopoDS_Shape& theTool, TopoDS_Shape& theResult,
                             double theFuzzyValue, bool theInParallel = false);

//! The same with several tools, which may overlap each other: the operation takes them
//! together (for a cut, theArgument less all of them at once).
template <class TheOperation>
MIROLIFC_EXPORT bool RunBOP (const TopoDS_Shape& theArgument, const TopTools_ListOfShape& theTools,
                             TopoDS_Shape& theResult, double theFuzzyValue, bool theInParallel = false);

//! Cuts every non-null shape of theTools out of theArgument in one operation, checked and
//! with its tolerances harmonised as RunBOP does it. It is tried only when there are at
//! least two such tools and theFuzzyValues (one per tool) are equal on them. Quiet: on false
//! (not tried, failed or refused) nothing is logged and theResult is unchanged, so that the
//! caller may cut the tools one at a time instead. A Standard_Failure answers false (other
//! exceptions pass, as out of RunBOP). theInParallel as for RunBOP.
MIROLIFC_EXPORT bool RunCutAll (const TopoDS_Shape& theArgument, const std::vector<TopoDS_Shape>& theTools,
                                const std::vector<double>& theFuzzyValues, TopoDS_Shape& theResult,
                                bool theInParallel = false);

extern template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Cut> (const TopoDS_Shape&, const TopoDS_Shape&,
                                                              TopoDS_Shape&, double, bool);
extern template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Cut> (const TopoDS_Shape&, const TopTools_ListOfShape&,
                                                              TopoDS_Shape&, double, bool);
extern template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Common> (const TopoDS_Shape&, const TopoDS_Shape&,
                                                                 TopoDS_Shape&, double, bool);
extern template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Fuse> (const TopoDS_Shape&, const TopoDS_Shape&,
                                                               TopoDS_Shape&, double, bool);

}
}

#endif

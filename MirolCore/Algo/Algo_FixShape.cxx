/*
 * Runs one shape healing pass and hands the tools used back to the caller. Both handles are filled
 * before the early return, so they can be read after a cancelled or null input too.
 */
#include <Algo_FixShape.hxx>

#include <Base_ProgressScope.hxx>

#include <ShapeBuild_ReShape.hxx>
#include <ShapeExtend_MsgRegistrator.hxx>

#include <algorithm>

namespace mirol {
namespace internal {

TopoDS_Shape FixShape (const TopoDS_Shape& theShape, double thePrecision, mirol::Base_ProgressScope& theScope,
                       Handle (BRepTools_ReShape)& theHistory, Handle (ShapeFix_Shape)& theFixer)
{
  const Handle (ShapeBuild_ReShape) aHistory = new ShapeBuild_ReShape();
  aHistory->ModeConsiderLocation() = Standard_True;
  theHistory = aHistory;
  theFixer = new ShapeFix_Shape();
  theFixer->SetMsgRegistrator (new ShapeExtend_MsgRegistrator());
  theFixer->SetPrecision (thePrecision);
  // A precision of 0.0001 gives 1, one of 0.01 gives 10.
  theFixer->SetMaxTolerance (std::max (1.0, 1000.0 * thePrecision));
  // Set before Perform, so that replacements land in the object theHistory points to.
  theFixer->SetContext (aHistory);
  if (theShape.IsNull() || theScope.WasCanceled()) {
    return theShape;
  }
  theFixer->Init (theShape);
  theFixer->Perform();
  return theFixer->Shape();
}

}
}

#ifndef Algo_FixShape_HeaderFile
#define Algo_FixShape_HeaderFile

#include <Base_Export.hxx>

#include <BRepTools_ReShape.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopoDS_Shape.hxx>

namespace mirol {

class Base_ProgressScope;

namespace internal {

//! Heals theShape with a new ShapeFix_Shape (theFixer) of precision thePrecision and
//! maximal tolerance max (1, 1000 * thePrecision), recording in theHistory (a new
//! ShapeBuild_ReShape) how sub-shapes were replaced, and in a ShapeExtend_MsgRegistrator
//! of the fixer (MsgRegistrator()) what it repaired. Answers the healed shape; a null
//! shape is answered as it is (theFixer and theHistory are still made). A cancelled
//! scope answers theShape unhealed.
MIROLCORE_EXPORT TopoDS_Shape FixShape (const TopoDS_Shape& theShape, double thePrecision,
                                        mirol::Base_ProgressScope& theScope, Handle (BRepTools_ReShape)& theHistory,
                                        Handle (ShapeFix_Shape)& theFixer);

}
}

#endif

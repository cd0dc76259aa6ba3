#ifndef IFCWGTopo_ShapeHelper_HeaderFile
#define IFCWGTopo_ShapeHelper_HeaderFile

#include <Algo_Shape.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;
class IFCWGTopo_GeneratorContext;

//! Pastes theShape through theGenerator's shape mapper; the entity made for it, or null
//! when the paste failed or gave no entity.
MIROLIFC_EXPORT boost::intrusive_ptr<Base_HandledObject> PasteShape (Base_GeneratorV2& theGenerator,
                                                                     const TopoDS_Shape& theShape);

//! Attaches theText to theShape as a failure; a non-negative theNumber fills its "%d".
MIROLIFC_EXPORT void ReportFailure (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText,
                                    int theNumber = -1);
//! The same as a warning.
MIROLIFC_EXPORT void ReportWarning (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText,
                                    int theNumber = -1);
//! Attaches theText to theShape as information.
MIROLIFC_EXPORT void ReportInfo (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText);

//! True when theFace surely encloses an area well above a sliver's (its area greater than
//! the confusion tolerance times the size of its box, by a wide margin): a face on a plane
//! bounded by straight edges only, whose area comes from its loops' corners in closed form
//! (the boundary integral that the surface properties evaluate, bounded for rounding and
//! tolerances). False when that cannot be told this way (another surface or curve, a
//! degenerated, internal or external edge, an area near the limit): the surface
//! properties decide then.
MIROLIFC_EXPORT bool HasClearPlanarArea (const TopoDS_Face& theFace);
//! The same for a face whose straight planar loops are theLoops.
MIROLIFC_EXPORT bool HasClearPlanarArea (const Algo_Shape::PlanarLoops& theLoops);

//! Finds the straight planar loops of every face of theShape once, into theContext (any
//! found before are dropped). Answers whether every face lies on a plane and every edge
//! of those faces on a line (a shape without faces too).
MIROLIFC_EXPORT bool FindFaceLoops (IFCWGTopo_GeneratorContext& theContext, const TopoDS_Shape& theShape);

//! Algo_Shape::StraightPlanarLoops for theFace, from the loops found by FindFaceLoops when
//! theFace is one of them (in either orientation), else found now.
MIROLIFC_EXPORT bool FindPlanarLoops (const IFCWGTopo_GeneratorContext& theContext, const TopoDS_Face& theFace,
                                      Algo_Shape::PlanarLoops& theLoops);

}
}

#endif

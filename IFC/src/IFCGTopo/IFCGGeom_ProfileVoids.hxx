#ifndef IFCGGeom_ProfileVoids_HeaderFile
#define IFCGGeom_ProfileVoids_HeaderFile

#include <Base_String.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>

#include <Geom_Curve.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! Sorts out the voids of a profile (curves in millimetres, in the XY plane) that cannot be
//! holes of its outline: a void wholly outside the outer curve is dropped with a warning
//! about theEntity; a void that lies on the outer curve all along (the same loop) leaves no
//! area: false, with a failure about theEntity. A void inside, or crossing the outline, is
//! kept. Up to 16 points of each void are classified, so the cost is linear in the size of
//! the outline.
MIROLIFC_EXPORT bool IFCGGeom_SortOutVoids (const Base_Vector<Handle (Geom_Curve)>& theOuter,
                                            Base_Vector<Base_Vector<Handle (Geom_Curve)>>& theInner,
                                            Base_GeneratorV2& theGenerator,
                                            const boost::intrusive_ptr<Base_HandledObject>& theEntity);

}
}

#endif

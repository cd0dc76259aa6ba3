#ifndef IFCGGeom_HalfSpace_HeaderFile
#define IFCGGeom_HalfSpace_HeaderFile

#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

class IFCG_DriverDispatcher;
class IFCSchema_IfcHalfSpaceSolid;
class IFCSchema_IfcPolygonalBoundedHalfSpace;

//! The handler of IfcHalfSpaceSolid: the half-space on the material side of the base plane,
//! bounded across the plane by a rectangle 10 % larger on each side than the box of the
//! operand it will be cut from (the box of the IFCGTopo_HalfSpaceCreationContext it was
//! pasted with). Without a box (outside a boolean, or a void box) it fails.
MIROLIFC_EXPORT void IFCGGeom_ConvertHalfSpaceSolid (IFCG_DriverDispatcher& theDispatcher,
                                                     const IFCSchema_IfcHalfSpaceSolid& theEntity);

//! The handler of IfcPolygonalBoundedHalfSpace: the boundary, projected onto the base plane
//! along Position's Z axis, extruded along that axis towards the material side far enough to
//! pass the operand's box by 10 % of its extent across the plane. Without a box it fails.
MIROLIFC_EXPORT void IFCGGeom_ConvertPolygonalBoundedHalfSpace (IFCG_DriverDispatcher& theDispatcher,
                                                                const IFCSchema_IfcPolygonalBoundedHalfSpace& theEntity);

}
}

#endif

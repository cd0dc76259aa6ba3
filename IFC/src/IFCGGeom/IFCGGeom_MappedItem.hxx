#ifndef IFCGGeom_MappedItem_HeaderFile
#define IFCGGeom_MappedItem_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <gp_Trsf.hxx>

namespace mirol {
namespace internal {

//! The transformation that takes coordinates of the mapped representation of
//! theItem to the coordinates in which theItem stands: P o O, where O is the
//! mapping operator (MappingTarget: rotation by its axes, uniform scaling by Scale,
//! then translation by LocalOrigin x theCoef; the identity unless it is a 3D
//! operator) and P the placement of the map's MappingOrigin (a 2D origin is taken
//! in the XY plane; an empty one, or a null MappingSource, is the standard axes).
//!
//! Throws Standard_Failure: "Missing attribute: LocalOrigin" for a 3D operator
//! without it; "Invalid transformation operator" when an axis of the operator has no
//! length left once projected, or Scale is 0 or not finite; and what
//! IFCGGeom_Helper::Convert3DPlacement throws for the MappingOrigin.
MIROLIFC_EXPORT gp_Trsf ConvertTransformationOperator (const IFCSchema_IfcMappedItem& theItem, double theCoef);

}
}

#endif

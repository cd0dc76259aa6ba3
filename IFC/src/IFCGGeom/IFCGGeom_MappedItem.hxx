#ifndef IFCGGeom_MappedItem_HeaderFile
#define IFCGGeom_MappedItem_HeaderFile

#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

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

//! The shape of a mapped item: the items of its mapped representation, each pasted
//! through theGenerator with a fresh driver context, gathered (the one shape itself, a
//! compound of several, a null shape when there are no items) and placed by
//! ConvertTransformationOperator with the generator's UnitCoef(). A rigid transformation
//! becomes the shape's location (the items' shapes stay shared); a scaling or mirroring
//! one gives a transformed copy, so no shape carries a scaled location.
//!
//! An item that does not convert to a shape reports "Failed to convert an item of mapped
//! representation" on theSource; when none converts, or the map or its representation is
//! missing, "Failed to convert a mapped item" is reported and the answer is false. What
//! ConvertTransformationOperator throws passes to the caller.
class IFCGGeom_MappedItem
{
public:
  static bool MakeShape (const IFCSchema_IfcMappedItem& theItem, Base_GeneratorV2& theGenerator,
                         const boost::intrusive_ptr<Base_HandledObject>& theSource, TopoDS_Shape& theShape);
};

}
}

#endif

#ifndef IFCGGeom_MappedItem_HeaderFile
#define IFCGGeom_MappedItem_HeaderFile

#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <TopoDS_Shape.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>
#include <gp_XYZ.hxx>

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

//! The scales of theItem's operator along its own axes, relative to its Scale: (1,
//! Scale2 / Scale, Scale3 / Scale) for an IfcCartesianTransformationOperator3DnonUniform
//! (an absent Scale2 or Scale3 is Scale), (1, 1, 1) for any other operator. The whole
//! mapping is ConvertTransformationOperator o diag (these scales): the geometry of the
//! mapped representation is scaled along its own axes first. Throws Standard_Failure
//! "Invalid transformation operator" for a scale that is 0 or not finite.
MIROLIFC_EXPORT gp_XYZ ConvertNonUniformScales (const IFCSchema_IfcMappedItem& theItem);

//! True when theScales (of ConvertNonUniformScales) scale nothing.
MIROLIFC_EXPORT bool IsUniform (const gp_XYZ& theScales);

//! The general transformation theTrsf o diag (theScales).
MIROLIFC_EXPORT gp_GTrsf MakeMappingGTrsf (const gp_Trsf& theTrsf, const gp_XYZ& theScales);

//! A copy of theShape transformed by theGTrsf (BRepBuilderAPI_GTransform); null when the
//! transformation fails.
MIROLIFC_EXPORT TopoDS_Shape TransformShape (const TopoDS_Shape& theShape, const gp_GTrsf& theGTrsf);

//! The shape of a mapped item: the items of its mapped representation, each pasted
//! through theGenerator with a fresh driver context, gathered (the one shape itself, a
//! compound of several, a null shape when there are no items) and placed by
//! ConvertTransformationOperator with the generator's UnitCoef(), after the non-uniform
//! scales of ConvertNonUniformScales (a transformed copy). A rigid transformation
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

/*
 * Turns a mapped item, a representation reused at another place, into one shape. MakeShape pastes
 * the items of the representation through the generator, gathers their shapes, then takes the
 * placement from ConvertTransformationOperator and the extra scales per axis from
 * ConvertNonUniformScales. The extra scales have to be applied before the placement, since they
 * act along the map's own axes. A rigid placement becomes a location on shared geometry, while
 * scaling or mirroring costs a copy. The operator and scale conversions signal bad data by
 * throwing Standard_Failure, whereas MakeShape reports failed items on the source object.
 */
#include <IFCGGeom_MappedItem.hxx>

#include <IFCGGeom_Helper.hxx>
#include <IFCSchema_IfcAxis2Placement.hxx>
#include <IFCSchema_IfcAxis2Placement2D.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcCartesianTransformationOperator3D.hxx>
#include <IFCSchema_IfcCartesianTransformationOperator3DnonUniform.hxx>
#include <IFCSchema_IfcDirection.hxx>
#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFCSchema_IfcRepresentationMap.hxx>
#include <IFCG_Paste.hxx>

#include <Base_GeneratorV2.hxx>

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_HShape.hxx>

#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! The bounds of the magnitude of an operator's Scale.
constexpr double THE_MIN_SCALE = 1e-6;
constexpr double THE_MAX_SCALE = 1e6;

//! The direction an optional attribute holds; null when absent or empty.
const IFCSchema_IfcDirection* OptionalDirection (const boost::optional<IFCSchema_IfcDirectionHandle>& theDirection)
{
  return theDirection ? theDirection->get() : nullptr;
}

//! theVector normalised; throws when it has (next to) no length. The vectors passed
//! are what is left of unit vectors after projection, so the bound is an angle.
gp_Dir Projected (const gp_XYZ& theVector)
{
  // The test is negated so that a NaN length throws as well, since NaN fails the comparison.
  if (!(theVector.Modulus() > Precision::Angular())) {
    throw Standard_Failure ("Invalid transformation operator");
  }
  return gp_Dir (theVector);
}

//! O = M o S o R of a 3D operator.
gp_Trsf OperatorTransformation (const IFCSchema_IfcCartesianTransformationOperator3D& theOperator, double theCoef)
{
  if (!theOperator.LocalOrigin) {
    throw Standard_Failure ("Missing attribute: LocalOrigin");
  }
  const IFCSchema_IfcDirection* anAxis1 = OptionalDirection (theOperator.Axis1);
  const IFCSchema_IfcDirection* anAxis2 = OptionalDirection (theOperator.Axis2);
  const IFCSchema_IfcDirection* anAxis3 = OptionalDirection (theOperator.Axis3);

  // Z is fixed first and taken as given; X and Y are then adjusted to it, so Axis3 wins where the
  // axes are not perpendicular.
  const gp_Dir aZ = anAxis3 ? IFCGGeom_Helper::Convert3DDirection (*anAxis3) : gp::DZ();
  gp_Dir anX0 = gp::DX();
  if (anAxis1) {
    anX0 = IFCGGeom_Helper::Convert3DDirection (*anAxis1);
  } else if (aZ.Angle (gp::DX()) <= 1e-12) {
    anX0 = gp::DY();
  }
  // Removing the part along Z leaves X perpendicular to it: with Z = (0, 0, 1), an Axis1 of (1, 0,
  // 1) gives X = (1, 0, 0).
  const gp_Dir anX = Projected (anX0.XYZ() - aZ.XYZ() * anX0.Dot (aZ));
  const gp_Dir anY0 = anAxis2 ? IFCGGeom_Helper::Convert3DDirection (*anAxis2) : gp::DY();
  // Y loses its parts along Z and X but keeps its own side, as it does not come from a cross
  // product. With the standard X and Z, an Axis2 of (0, -1, 0) stays (0, -1, 0), which makes the
  // frame left-handed and aRotation a mirroring matrix.
  const gp_Dir anY = Projected (anY0.XYZ() - aZ.XYZ() * anY0.Dot (aZ) - anX.XYZ() * anY0.Dot (anX));

  double aScale = 1.0;
  if (theOperator.Scale) {
    // A negative Scale such as -2 is accepted, because the bounds test only its magnitude.
    aScale = *theOperator.Scale;
    // Beyond these bounds a mapped shape's coordinates are no longer usable numbers.
    if (!std::isfinite (aScale) || std::abs (aScale) < THE_MIN_SCALE || std::abs (aScale) > THE_MAX_SCALE) {
      throw Standard_Failure ("Invalid transformation operator");
    }
  }

  gp_Trsf aRotation;
  aRotation.SetValues (anX.X(), anY.X(), aZ.X(), 0.0,
                       anX.Y(), anY.Y(), aZ.Y(), 0.0,
                       anX.Z(), anY.Z(), aZ.Z(), 0.0);
  gp_Trsf aScaling;
  if (aScale != 1.0) {
    aScaling.SetScale (gp::Origin(), aScale);
  }
  gp_Trsf aResult;
  // Multiply appends on the right, and the rightmost factor acts first on a point: rotation,
  // scaling, translation. LocalOrigin is therefore not multiplied by Scale; only theCoef applies
  // to it.
  aResult.SetTranslation (gp_Vec (IFCGGeom_Helper::Convert3DPoint (*theOperator.LocalOrigin, theCoef).XYZ()));
  aResult.Multiply (aScaling);
  aResult.Multiply (aRotation);
  return aResult;
}

//! True when theTrsf changes no point: exactly the identity matrix and no translation.
bool IsIdentity (const gp_Trsf& theTrsf)
{
  for (int aRow = 1; aRow <= 3; ++aRow) {
    for (int aCol = 1; aCol <= 4; ++aCol) {
      // Value includes the scale factor, so a pure scaling fails the test too. The comparison is
      // exact: even a tiny displacement is still applied.
      if (theTrsf.Value (aRow, aCol) != (aRow == aCol ? 1.0 : 0.0)) {
        return false;
      }
    }
  }
  return true;
}

//! P: from the MappingOrigin frame to global coordinates.
gp_Trsf OriginTransformation (const IFCSchema_IfcRepresentationMap& theMap, double theCoef)
{
  gp_Ax2 aFrame;
  if (const IFCSchema_IfcAxis2Placement3DHandle aPlacement = theMap.MappingOrigin.IfcAxis2Placement3D()) {
    aFrame = IFCGGeom_Helper::Convert3DPlacement (*aPlacement, theCoef);
  } else if (const IFCSchema_IfcAxis2Placement2DHandle aPlacement2d = theMap.MappingOrigin.IfcAxis2Placement2D()) {
    const gp_Ax22d anAx = IFCGGeom_Helper::Convert2DPlacement (*aPlacement2d, theCoef);
    aFrame = gp_Ax2 (gp_Pnt (anAx.Location().X(), anAx.Location().Y(), 0.0), gp::DZ(),
                     gp_Dir (anAx.XDirection().X(), anAx.XDirection().Y(), 0.0));
  } else {
    return gp_Trsf();
  }
  gp_Trsf aResult;
  // This converts coordinates in aFrame to global ones, not the reverse: with aFrame unrotated at
  // (10, 0, 0), the local origin goes to (10, 0, 0).
  aResult.SetTransformation (gp_Ax3 (aFrame), gp_Ax3());
  return aResult;
}

}

gp_Trsf ConvertTransformationOperator (const IFCSchema_IfcMappedItem& theItem, double theCoef)
{
  gp_Trsf anOperator;
  if (const auto* anOperator3d =
          dynamic_cast<const IFCSchema_IfcCartesianTransformationOperator3D*> (theItem.MappingTarget.get())) {
    anOperator = OperatorTransformation (*anOperator3d, theCoef);
  }
  if (!theItem.MappingSource) {
    return anOperator;
  }
  // The operator acts first, the origin placement second. With theCoef 1, Scale 2, LocalOrigin (5,
  // 0, 0) and an unrotated MappingOrigin at (10, 0, 0), the point (1, 0, 0) goes to 2, then 7,
  // then 17 along X.
  gp_Trsf aResult = OriginTransformation (*theItem.MappingSource, theCoef);
  aResult.Multiply (anOperator);
  return aResult;
}

gp_XYZ ConvertNonUniformScales (const IFCSchema_IfcMappedItem& theItem)
{
  const auto* anOperator =
      dynamic_cast<const IFCSchema_IfcCartesianTransformationOperator3DnonUniform*> (theItem.MappingTarget.get());
  if (!anOperator) {
    return gp_XYZ (1.0, 1.0, 1.0);
  }
  const double aScale = anOperator->Scale ? *anOperator->Scale : 1.0;
  // The ratio is taken against Scale because ConvertTransformationOperator already applies Scale
  // itself. With Scale 2, Scale2 6 and no Scale3 the result is (1, 3, 1), and the whole mapping
  // scales by 2, 6 and 2.
  auto aRatio = [aScale] (const boost::optional<double>& theScale) {
    if (!theScale) {
      return 1.0;
    }
    if (!std::isfinite (*theScale) || std::abs (*theScale) <= gp::Resolution() || std::abs (aScale) <= gp::Resolution()) {
      throw Standard_Failure ("Invalid transformation operator");
    }
    return *theScale / aScale;
  };
  return gp_XYZ (1.0, aRatio (anOperator->Scale2), aRatio (anOperator->Scale3));
}

bool IsUniform (const gp_XYZ& theScales)
{
  // Exact comparison is enough: an absent scale yields the literal 1, and a Scale2 equal to Scale
  // divides to exactly 1.
  return theScales.X() == 1.0 && theScales.Y() == 1.0 && theScales.Z() == 1.0;
}

gp_GTrsf MakeMappingGTrsf (const gp_Trsf& theTrsf, const gp_XYZ& theScales)
{
  gp_GTrsf aScaling;
  aScaling.SetValue (1, 1, theScales.X());
  aScaling.SetValue (2, 2, theScales.Y());
  aScaling.SetValue (3, 3, theScales.Z());
  gp_GTrsf aResult (theTrsf);
  aResult.Multiply (aScaling);
  return aResult;
}

TopoDS_Shape TransformShape (const TopoDS_Shape& theShape, const gp_GTrsf& theGTrsf)
{
  try {
    BRepBuilderAPI_GTransform aTransform (theShape, theGTrsf, Standard_True);
    if (!aTransform.IsDone()) {
      return TopoDS_Shape();
    }
    return aTransform.Shape();
  } catch (const Standard_Failure&) {
    return TopoDS_Shape();
  }
}

bool IFCGGeom_MappedItem::MakeShape (const IFCSchema_IfcMappedItem& theItem, Base_GeneratorV2& theGenerator,
                                     const boost::intrusive_ptr<Base_HandledObject>& theSource, TopoDS_Shape& theShape)
{
  if (!theItem.MappingSource || !theItem.MappingSource->MappedRepresentation) {
    AddFailMessage (theGenerator, theSource, "Failed to convert a mapped item");
    return false;
  }
  const auto& anItems = theItem.MappingSource->MappedRepresentation->Items;
  std::vector<TopoDS_Shape> aShapes;
  aShapes.reserve (anItems.size());
  bool isAnyConverted = false;
  for (const IFCSchema_IfcRepresentationItemHandle& anItem : anItems) {
    // Declared inside the loop, so a failed paste cannot leave the previous item's result behind.
    // A result of another class, such as a curve array, fails the down-cast and counts as not
    // converted.
    Handle (Standard_Transient) aResult;
    const Handle (TopoDS_HShape) aShape =
        PasteEntity (theGenerator, anItem, aResult) ? Handle (TopoDS_HShape)::DownCast (aResult) : nullptr;
    if (aShape.IsNull()) {
      AddFailMessage (theGenerator, theSource, "Failed to convert an item of mapped representation");
      continue;
    }
    isAnyConverted = true;
    // An item that converts to nothing (a nested mapped item without items) adds nothing.
    if (!aShape->Shape().IsNull()) {
      aShapes.push_back (aShape->Shape());
    }
  }
  // A partial failure is tolerated: its messages stay and the converted items go on. An empty list
  // is no failure and ends in a null shape.
  if (!anItems.empty() && !isAnyConverted) {
    AddFailMessage (theGenerator, theSource, "Failed to convert a mapped item");
    return false;
  }

  TopoDS_Shape aShape;
  if (aShapes.size() == 1) {
    aShape = aShapes.front();
  } else if (aShapes.size() > 1) {
    TopoDS_Compound aCompound;
    TopoDS_Builder aBuilder;
    aBuilder.MakeCompound (aCompound);
    for (const TopoDS_Shape& anItemShape : aShapes) {
      aBuilder.Add (aCompound, anItemShape);
    }
    aShape = aCompound;
  }

  // Evaluated even when aShape is null, so an invalid operator throws for an empty representation
  // as well.
  const gp_Trsf aTrsf = ConvertTransformationOperator (theItem, theGenerator.UnitCoef());
  const gp_XYZ aScales = ConvertNonUniformScales (theItem);
  if (!aShape.IsNull() && !IsUniform (aScales)) {
    // Scaled along the map's own axes first, on a copy; placed as below.
    aShape = TransformShape (aShape, MakeMappingGTrsf (gp_Trsf(), aScales));
    if (aShape.IsNull()) {
      AddFailMessage (theGenerator, theSource, "Failed to convert a mapped item");
      return false;
    }
  }
  if (!aShape.IsNull()) {
    // A scale factor off by rounding, up to ScalePrec, still counts as rigid; a mirror of unit
    // size does not.
    const bool isRigid =
        std::abs (aTrsf.ScaleFactor() - 1.0) <= TopLoc_Location::ScalePrec() && !aTrsf.IsNegative();
    if (isRigid) {
      // An identity mapping leaves the shape as it is (an identity location would still
      // make it differ from the item's shape).
      if (!IsIdentity (aTrsf)) {
        // aShape is a separate value, so Move changes only its own location, adding the mapping
        // after any location the shape already had; the item's stored shape stays where it is.
        aShape.Move (TopLoc_Location (aTrsf));
      }
    } else {
      // A location may not scale or mirror: the geometry itself is transformed, on a copy.
      BRepBuilderAPI_Transform aTransform (aShape, aTrsf, Standard_True);
      if (!aTransform.IsDone() || aTransform.Shape().IsNull()) {
        AddFailMessage (theGenerator, theSource, "Failed to convert a mapped item");
        return false;
      }
      aShape = aTransform.Shape();
    }
  }
  // theShape is written only here, so on a false answer or a throw it keeps the caller's value.
  theShape = aShape;
  return true;
}

}
}

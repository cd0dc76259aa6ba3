#ifndef IFCGGeom_SimpleProfiles_HeaderFile
#define IFCGGeom_SimpleProfiles_HeaderFile

#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCSchema_Forward.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! The profile results of the parameterised rectangle, circle and ellipse profiles and of
//! the derived profile. Lengths are multiplied by theCoef (the generator's UnitCoef()). The
//! dimensions are taken as they are: zero or negative widths go into the outline, and what
//! Open CASCADE refuses (coinciding segment ends, a negative ellipse axis) is thrown.

//! IfcRectangleProfileDef, IfcRoundedRectangleProfileDef (corners rounded by RoundingRadius)
//! and IfcRectangleHollowProfileDef (outer corners rounded by OuterFilletRadius, one inner
//! loop WallThickness inside, rounded by InnerFilletRadius): the outlines of
//! MakeRectangleCurves around the origin, then placed on the profile's Position.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertRectangleProfile (const IFCSchema_IfcRectangleProfileDef& theProfile,
                                                                   double theCoef);

//! IfcCircleProfileDef and IfcCircleHollowProfileDef: full circles about +Z on the profile's
//! Position. Null (no result, no message) for a radius below 1e-7, and for a hollow circle
//! whose inner radius is below 1e-7 or above the outer radius.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertCircleProfile (const IFCSchema_IfcCircleProfileDef& theProfile,
                                                                double theCoef);

//! IfcEllipseProfileDef: one ellipse centred on the origin, its major axis along local X when
//! SemiAxis1 >= SemiAxis2 and along local Y otherwise, placed on the profile's Position.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertEllipseProfile (const IFCSchema_IfcEllipseProfileDef& theProfile,
                                                                 double theCoef);

//! IfcDerivedProfileDef: copies of the curves of the parent profile (pasted through
//! theGenerator) moved by the 2D operator (its axes, its uniform Scale, then LocalOrigin).
//! The parent's own result is left as it is. On failure reports about theEntity ("Missing
//! attribute: Operator", "Missing attribute: LocalOrigin", "Failed to convert the parent
//! profile") and answers null.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertDerivedProfile (Base_GeneratorV2& theGenerator,
                                                                 const IFCSchema_IfcDerivedProfileDef& theProfile,
                                                                 const boost::intrusive_ptr<Base_HandledObject>& theEntity);

//! The transformation of a 2D operator as a derived profile applies it: the linear map of
//! its axes, the uniform Scale (1 when absent), then the translation by LocalOrigin times
//! theCoef. theOperator.LocalOrigin must not be null.
MIROLIFC_EXPORT gp_Trsf ConvertProfileOperator (const IFCSchema_IfcCartesianTransformationOperator2D& theOperator,
                                                double theCoef);

}
}

#endif

#ifndef IFCWGGeom_Helper_HeaderFile
#define IFCWGGeom_Helper_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCWG_Helper.hxx>

#include <NCollection_Array1.hxx>
#include <NCollection_Array2.hxx>
#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Dir.hxx>
#include <gp_Dir2d.hxx>
#include <gp_Lin2d.hxx>
#include <gp_Pnt.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_Binder;
class Base_GDriverContext;
class Base_GeneratorV2;

// Open CASCADE values as IFC entities. Lengths are divided by theCoef (model length =
// file length times coef); directions and ratios are written as they are.

MIROLIFC_EXPORT IFCSchema_IfcCartesianPointHandle ConvertCartesianPoint (const gp_Pnt& thePoint, double theCoef);
MIROLIFC_EXPORT IFCSchema_IfcDirectionHandle ConvertDirection (const gp_Dir& theDirection);
//! A 2D vector of magnitude 1.
MIROLIFC_EXPORT IFCSchema_IfcVectorHandle ConvertVector (const gp_Dir2d& theDirection);
MIROLIFC_EXPORT IFCSchema_IfcLineHandle ConvertLine2d (const gp_Lin2d& theLine, double theCoef);
MIROLIFC_EXPORT IFCSchema_IfcAxis2Placement3DHandle ConvertAxis2Placement3D (const gp_Ax2& theAxes, double theCoef);
MIROLIFC_EXPORT IFCSchema_IfcAxis2Placement2DHandle ConvertAxis2Placement2D (const gp_Ax22d& theAxes, double theCoef);
MIROLIFC_EXPORT IFCSchema_IfcAxis1PlacementHandle ConvertAxis1Placement (const gp_Ax1& theAxis, double theCoef);
//! A parameter value, unscaled.
MIROLIFC_EXPORT boost::intrusive_ptr<IFCSchema_BaseEntity> MakeParameterValue (double theValue);

MIROLIFC_EXPORT Base_Vector<double> ToRealVector (const NCollection_Array1<double>& theArray);
MIROLIFC_EXPORT Base_Vector<std::int32_t> ToIntegerVector (const NCollection_Array1<int>& theArray);
MIROLIFC_EXPORT Base_Vector<Base_Vector<double>> ToRealMatrix (const NCollection_Array2<double>& theArray);

//! Converts a nested curve through theGenerator. False leaves theCurve as it was (the
//! curve could not be converted); true puts the IfcCurve in theCurve. A result that is
//! not an IfcCurve answers false with theCurve null.
MIROLIFC_EXPORT bool PasteCurve (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject,
                                 IFCSchema_IfcCurveHandle& theCurve);
//! The same with the caller's binder and driver context (whose generator is set).
MIROLIFC_EXPORT bool PasteCurveWithBinder (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject,
                                           IFCSchema_IfcCurveHandle& theCurve, boost::intrusive_ptr<Base_Binder>& theBinder,
                                           Base_GDriverContext& theContext);
//! A nested surface, with the caller's driver context (whose generator is set).
MIROLIFC_EXPORT bool PasteSurface (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject,
                                   IFCSchema_IfcSurfaceHandle& theSurface, Base_GDriverContext& theContext);
//! Attaches theText to theObject as a failure.
MIROLIFC_EXPORT void ReportFailure (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject,
                                    const char* theText);

}
}

#endif

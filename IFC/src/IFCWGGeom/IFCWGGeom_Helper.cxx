/*
 * Turns Open CASCADE points, axes and number arrays into new IFC entities and plain vectors, and
 * converts nested curves and surfaces for drivers that need them as parts. The geometric builders
 * stack up: placements and lines are put together from the point, direction and vector builders.
 * The paste functions all go through PasteAs, which runs the generator's Paste, unwraps the result
 * and accepts it if it has the wanted IFC class. Nothing is stored here; what lasts between calls
 * lives in the generator or in the binder and context a caller hands in. After a false answer the
 * caller can record the reason with ReportFailure.
 */
#include <IFCWGGeom_Helper.hxx>

#include <Base_Binder.hxx>
#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWG_Helper.hxx>

#include <gp.hxx>

namespace mirol {
namespace internal {

namespace {

// Takes coordinates that the caller has already divided by the coefficient; dividing here as well
// would scale them twice.
IFCSchema_IfcCartesianPointHandle Point2d (double theX, double theY)
{
  IFCSchema_IfcCartesianPointHandle aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
  aPoint->Coordinates = { theX, theY };
  return aPoint;
}

IFCSchema_IfcDirectionHandle Direction2d (double theX, double theY)
{
  IFCSchema_IfcDirectionHandle aDirection = MakeEntity<IFCSchema_IfcDirection>();
  aDirection->DirectionRatios = { theX, theY };
  return aDirection;
}

//! The entity of a paste result, as class T; null when it is none.
template <class T>
boost::intrusive_ptr<T> EntityOf (const Handle (Standard_Transient)& theResult)
{
  const Handle (Base_HandledObjectTransientWrapper) aWrapper = Handle (Base_HandledObjectTransientWrapper)::DownCast (theResult);
  // A null result and a result of some other transient class both end here, since DownCast gives
  // null for either.
  if (aWrapper.IsNull()) {
    return boost::intrusive_ptr<T>();
  }
  // The dynamic cast gives null when the wrapped object is an entity of another class, which
  // PasteAs reports as false.
  return boost::dynamic_pointer_cast<T> (aWrapper->Object());
}

// Fails in two ways. If Paste fails, theEntity keeps its old value because the result went to a
// local; if the result is not a T, theEntity is overwritten with null.
template <class T>
bool PasteAs (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject, boost::intrusive_ptr<T>& theEntity,
              boost::intrusive_ptr<Base_Binder>& theBinder, Base_GDriverContext& theContext)
{
  Handle (Standard_Transient) aResult;
  if (!theGenerator.Impl().Paste (theObject, aResult, theBinder, theContext, true)) {
    return false;
  }
  theEntity = EntityOf<T> (aResult);
  return static_cast<bool> (theEntity);
}

}

// theCoef must not be zero. With 1000, a point at (1500, 0, 250) is written as (1.5, 0, 0.25).
IFCSchema_IfcCartesianPointHandle ConvertCartesianPoint (const gp_Pnt& thePoint, double theCoef)
{
  return CreateCartesianPoint (thePoint.X() / theCoef, thePoint.Y() / theCoef, thePoint.Z() / theCoef);
}

IFCSchema_IfcDirectionHandle ConvertDirection (const gp_Dir& theDirection)
{
  return CreateDirection (theDirection.X(), theDirection.Y(), theDirection.Z());
}

IFCSchema_IfcVectorHandle ConvertVector (const gp_Dir2d& theDirection)
{
  IFCSchema_IfcVectorHandle aVector = MakeEntity<IFCSchema_IfcVector>();
  aVector->Orientation = Direction2d (theDirection.X(), theDirection.Y());
  // The direction is a unit vector and the length is carried by the magnitude alone; 1 makes one
  // parameter step on a line equal one file length unit.
  aVector->Magnitude = 1.0;
  return aVector;
}

IFCSchema_IfcLineHandle ConvertLine2d (const gp_Lin2d& theLine, double theCoef)
{
  const gp_Pnt2d& aLocation = theLine.Location();
  return CreateLine (Point2d (aLocation.X() / theCoef, aLocation.Y() / theCoef), ConvertVector (theLine.Direction()));
}

IFCSchema_IfcAxis2Placement3DHandle ConvertAxis2Placement3D (const gp_Ax2& theAxes, double theCoef)
{
  IFCSchema_IfcAxis2Placement3DHandle aPlacement = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
  aPlacement->Location = ConvertCartesianPoint (theAxes.Location(), theCoef);
  // The main direction becomes Axis and the X direction RefDirection. The Y direction needs no
  // field: gp_Ax2 is right-handed, so Y follows from the other two.
  aPlacement->Axis = ConvertDirection (theAxes.Direction());
  aPlacement->RefDirection = ConvertDirection (theAxes.XDirection());
  return aPlacement;
}

IFCSchema_IfcAxis2Placement2DHandle ConvertAxis2Placement2D (const gp_Ax22d& theAxes, double theCoef)
{
  IFCSchema_IfcAxis2Placement2DHandle aPlacement = MakeEntity<IFCSchema_IfcAxis2Placement2D>();
  const gp_Pnt2d& aLocation = theAxes.Location();
  aPlacement->Location = Point2d (aLocation.X() / theCoef, aLocation.Y() / theCoef);
  aPlacement->RefDirection = Direction2d (theAxes.XDirection().X(), theAxes.XDirection().Y());
  return aPlacement;
}

IFCSchema_IfcAxis1PlacementHandle ConvertAxis1Placement (const gp_Ax1& theAxis, double theCoef)
{
  IFCSchema_IfcAxis1PlacementHandle aPlacement = MakeEntity<IFCSchema_IfcAxis1Placement>();
  aPlacement->Location = ConvertCartesianPoint (theAxis.Location(), theCoef);
  aPlacement->Axis = ConvertDirection (theAxis.Direction());
  return aPlacement;
}

// Returned as the base entity class. The value is stored as given, so the caller must first divide
// by the scale of the curve, as the trimmed curve driver does.
boost::intrusive_ptr<IFCSchema_BaseEntity> MakeParameterValue (double theValue)
{
  IFCSchema_IfcParameterValueEntityHandle aValue = MakeEntity<IFCSchema_IfcParameterValueEntity>();
  aValue->Value() = theValue;
  return aValue;
}

namespace {

//! The values of theArray in index order.
template <class TheValue, class TheItem>
Base_Vector<TheValue> ToVector (const NCollection_Array1<TheItem>& theArray)
{
  Base_Vector<TheValue> aList;
  // Keeps a negative count away from reserve: bounds 1 and -1 would give -1, which turns into a
  // huge number when cast to size_t.
  if (theArray.Upper() < theArray.Lower()) {
    return aList;
  }
  aList.reserve (static_cast<std::size_t> (theArray.Upper() - theArray.Lower() + 1));
  // The array may start at any index while the vector starts at 0: bounds 1 to 4 give four items,
  // with item 1 at index 0.
  for (int i = theArray.Lower(); i <= theArray.Upper(); ++i) {
    aList.push_back (theArray.Value (i));
  }
  return aList;
}

}

Base_Vector<double> ToRealVector (const NCollection_Array1<double>& theArray)
{
  return ToVector<double> (theArray);
}

Base_Vector<std::int32_t> ToIntegerVector (const NCollection_Array1<int>& theArray)
{
  return ToVector<std::int32_t> (theArray);
}

// The first index of theArray selects the row. For surface weights that is U, the same layout as
// the control points.
Base_Vector<Base_Vector<double>> ToRealMatrix (const NCollection_Array2<double>& theArray)
{
  Base_Vector<Base_Vector<double>> aRows;
  if (theArray.UpperRow() < theArray.LowerRow()) {
    return aRows;
  }
  aRows.reserve (static_cast<std::size_t> (theArray.UpperRow() - theArray.LowerRow() + 1));
  for (int i = theArray.LowerRow(); i <= theArray.UpperRow(); ++i) {
    Base_Vector<double> aRow;
    // With no columns the reserve is skipped and the loop below does not run, so an empty row is
    // added and the row count still matches the array.
    if (theArray.UpperCol() >= theArray.LowerCol()) {
      aRow.reserve (static_cast<std::size_t> (theArray.UpperCol() - theArray.LowerCol() + 1));
    }
    for (int j = theArray.LowerCol(); j <= theArray.UpperCol(); ++j) {
      aRow.push_back (theArray.Value (i, j));
    }
    aRows.push_back (std::move (aRow));
  }
  return aRows;
}

// For callers that need neither the binder nor a special context: both are made here and dropped
// on return.
bool PasteCurve (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject, IFCSchema_IfcCurveHandle& theCurve)
{
  Base_GDriverContext aContext (theGenerator);
  boost::intrusive_ptr<Base_Binder> aBinder;
  return PasteAs (theGenerator, theObject, theCurve, aBinder, aContext);
}

bool PasteCurveWithBinder (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject,
                           IFCSchema_IfcCurveHandle& theCurve, boost::intrusive_ptr<Base_Binder>& theBinder,
                           Base_GDriverContext& theContext)
{
  // Drivers read the generator, and through it the unit coefficient, from the context, so it has
  // to be set before the paste.
  theContext.SetGenerator (&theGenerator);
  return PasteAs (theGenerator, theObject, theCurve, theBinder, theContext);
}

// The caller's context travels on to the nested surface, so a face range held in an
// IFCWGGeom_SurfaceDriverContext reaches its driver. The binder is dropped on return.
bool PasteSurface (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject,
                   IFCSchema_IfcSurfaceHandle& theSurface, Base_GDriverContext& theContext)
{
  theContext.SetGenerator (&theGenerator);
  boost::intrusive_ptr<Base_Binder> aBinder;
  return PasteAs (theGenerator, theObject, theSurface, aBinder, theContext);
}

void ReportFailure (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject, const char* theText)
{
  // The message stays in a local so that the text from Get() is alive during the AddMessage call.
  Message_Msg aMessage = theGenerator.tr (theText);
  theGenerator.Impl().AddMessage (theObject, Message_Fail, aMessage.Get());
}

}
}

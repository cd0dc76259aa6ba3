// Geometry handlers: boolean results.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_Boolean.hxx>

#include <IFCSchema_IfcBooleanClippingResult.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>

namespace mirol {
namespace internal {

// Result() is not assigned here: the converter receives the dispatcher itself and has to deliver
// through it.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBooleanResult& theEntity)
{
  IFCGGeom_ConvertBooleanResult (*this, theEntity);
  return false;
}

// Clipping results take the same route as general booleans, with no separate handling here.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBooleanClippingResult& theEntity)
{
  IFCGGeom_ConvertBooleanResult (*this, theEntity);
  return false;
}

}
}

// Geometry handlers: simple and derived profiles.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcCircleHollowProfileDef.hxx>
#include <IFCSchema_IfcCircleProfileDef.hxx>
#include <IFCSchema_IfcDerivedProfileDef.hxx>
#include <IFCSchema_IfcEllipseProfileDef.hxx>
#include <IFCSchema_IfcRectangleHollowProfileDef.hxx>
#include <IFCSchema_IfcRectangleProfileDef.hxx>
#include <IFCSchema_IfcRoundedRectangleProfileDef.hxx>

namespace mirol {
namespace internal {

// Handlers for circle, rectangle, ellipse and derived profiles. They answer false and leave
// Result() untouched, so a parent that pastes one of these profiles gets an empty handle.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCircleProfileDef& /*theEntity*/)
{
  return false;
}

// The hollow circle is a subtype of the circle profile in the schema; dispatch by exact class
// keeps the two handlers apart.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCircleHollowProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRectangleProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRectangleHollowProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRoundedRectangleProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcEllipseProfileDef& /*theEntity*/)
{
  return false;
}

// The parent profile is not pasted here, so its handler is not run through this one.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcDerivedProfileDef& /*theEntity*/)
{
  return false;
}

}
}

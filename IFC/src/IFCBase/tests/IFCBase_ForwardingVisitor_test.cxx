#include <IFCBase_ForwardingVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcExtrudedAreaSolid.hxx>
#include <IFCSchema_IfcMaterial.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

using namespace mirol::internal;

struct Stop
{
};

//! Lists a plain class, a group carrying a value and a group with an empty tag, the
//! classes of a solid's chain apart; notes each Enter and answers as told.
class Recorder
  : public IFCBase_ForwardingVisitor<Recorder, IFCBase_VoidEntityVisitor<1>,
                                     IFCSchema_IfcExtrudedAreaSolid,
                                     IFCBase_ForwardAs<std::integral_constant<int, 7>, IFCSchema_IfcSweptAreaSolid,
                                                       IFCSchema_IfcSolidModel>,
                                     IFCBase_ForwardAs<Stop, IFCSchema_IfcGeometricRepresentationItem>>
{
public:
  explicit Recorder (bool theClimb) : myClimb (theClimb) {}

  bool Enter (const IFCSchema_IfcExtrudedAreaSolid&)
  {
    myLog += "extruded ";
    return myClimb;
  }
  bool Enter (const IFCSchema_IfcSweptAreaSolid&, std::integral_constant<int, 7> theTag)
  {
    myLog += "swept:" + std::to_string (theTag.value) + " ";
    return true;
  }
  bool Enter (const IFCSchema_IfcSolidModel&, std::integral_constant<int, 7> theTag)
  {
    myLog += "solid:" + std::to_string (theTag.value) + " ";
    return true;
  }
  bool Enter (const IFCSchema_IfcRepresentationItem&, Stop)
  {
    myLog += "stop ";
    return false;
  }
  std::string myLog;

private:
  bool myClimb;
};

TEST (IFCBase_ForwardingVisitor, EachListedClassGoesToItsEnterFromTheMostDerivedUp)
{
  const auto aSolid = MakeEntity<IFCSchema_IfcExtrudedAreaSolid>();
  const auto aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
  const auto aMaterial = MakeEntity<IFCSchema_IfcMaterial>();
  const struct
  {
    const IFCSchema_BaseEntity* Entity;
    bool Climb;
    const char* Log;
  } aCases[] = {
    {aSolid.get(), true, "extruded swept:7 solid:7 stop "}, // an Enter answering false ends the climb
    {aSolid.get(), false, "extruded "},
    {aPoint.get(), true, "stop "}, // a point is a geometric representation item
    {aMaterial.get(), true, ""},    // no listed class: the base answers
  };
  for (const auto& aCase : aCases) {
    Recorder aRecorder (aCase.Climb);
    aCase.Entity->Accept (aRecorder, true);
    EXPECT_EQ (aRecorder.myLog, aCase.Log) << aCase.Log;
  }
}

}

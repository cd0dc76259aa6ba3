// The bodies of one part converted on eight threads at once give the texts of the serial
// conversion, and share the part's item-style map safely.

#include "IFCWGTopo_BodyRun.hxx"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace mirol;
using namespace mirol::internal;

namespace {

// A location, not a rewritten copy: shapes moved by it go on sharing the geometry of the shape
// they come from, so several bodies below rest on the same faces and edges.
TopLoc_Location Translation (double x)
{
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (x, 0, 0));
  return TopLoc_Location (aTrsf);
}

//! The texts of every item of every body of theRepresentation, each body by a converter
//! of its own, on theThreads threads (1: in order on this thread).
std::vector<std::string> ConvertBodies (const ModelData_BRepRepresentation& theRepresentation,
                                        const std::shared_ptr<IFCModelWG_PartConverterContext>& thePart, int theThreads)
{
  const ModelData_BodyList aBodies = theRepresentation.Get();
  // One slot for each body, sized before any thread starts. A slot is written by the one thread
  // that took its index, so the vector needs no lock, and the order stays that of the bodies
  // whichever thread ends first.
  std::vector<std::vector<IFCSchema_IfcRepresentationItemHandle>> anItems (aBodies.Size());
  auto aConvert = [&] (std::size_t i) {
    IFCWGTopo_BodyConverter aConverter (Base_ProgressStatus(), aBodies.Element (i), theRepresentation, thePart);
    aConverter.Convert();
    anItems[i] = aConverter.Items();
  };
  if (theThreads == 1) {
    for (std::size_t i = 0; i < aBodies.Size(); ++i) {
      aConvert (i);
    }
  } else {
    // The post-increment hands out each index once. Every thread also takes one index past the end
    // and stops there: with 16 bodies and 8 threads the counter ends at 24.
    std::atomic<std::size_t> aNext (0);
    std::vector<std::thread> aThreads;
    for (int t = 0; t < theThreads; ++t) {
      aThreads.emplace_back ([&] {
        for (std::size_t i = aNext++; i < aBodies.Size(); i = aNext++) {
          aConvert (i);
        }
      });
    }
    // The threads use the locals of this function by reference, so they must all end before the
    // items are read and the locals go; destroying a thread still joinable would terminate the
    // program.
    for (std::thread& aThread : aThreads) {
      aThread.join();
    }
  }
  std::vector<std::string> aTexts;
  for (const auto& aList : anItems) {
    std::string aText;
    for (const auto& anItem : aList) {
      aText += IFCWGGeom_Text (anItem);
    }
    aTexts.push_back (aText);
  }
  return aTexts;
}

}

TEST (IFCWGTopo_BodyConverterParallel, EightThreadsGiveTheSerialText)
{
  const TopoDS_Shape aBox = TopExp_Explorer (BRepPrimAPI_MakeBox (10, 10, 10).Shape(), TopAbs_SOLID).Current();
  const TopoDS_Shape aCylinder = TopExp_Explorer (BRepPrimAPI_MakeCylinder (3, 10).Shape(), TopAbs_SOLID).Current();
  // The sphere reaches from 3 to 7 on each axis, inside the box, so the cut leaves a closed
  // cavity.
  const TopoDS_Shape aCavity =
    BRepAlgoAPI_Cut (aBox, BRepPrimAPI_MakeSphere (gp_Pnt (5, 5, 5), 2).Shape()).Shape();
  const TopoDS_Compound aPair = IFCWGTopo_Compound ({ aBox, aCylinder.Moved (Translation (20)) });
  const TopoDS_Shape aShapes[] = { aBox, aCylinder, aCavity, aPair };
  for (const bool isParallelSwitch : { false, true }) {
    ModelData_BRepRepresentation aRepresentation;
    for (int i = 0; i < 16; ++i) {
      const ModelData_Shape aBody = aRepresentation.Add (aShapes[i % 4].Moved (Translation (100.0 * i)));
      // Bodies 0, 3, 6, 9, 12 and 15 get the same colour, so several converters ask for the same
      // style at once.
      if (i % 3 == 0) {
        aRepresentation.SetAppearance (aBody, ModelData_Appearance (ModelData_Color (0.f, 0.f, 1.f, 1.f)));
      }
    }
    const auto aSerialPart = IFCWGTopo_MakePart (Base_LU_Millimeter, 1.0, isParallelSwitch);
    const std::vector<std::string> aSerial = ConvertBodies (aRepresentation, aSerialPart, 1);
    // Two empty texts are equal, so without this check the comparison below would pass even if
    // nothing were converted.
    for (const std::string& aText : aSerial) {
      ASSERT_FALSE (aText.empty());
    }
    // A part is made for each round, so that the threads do not find the styles left by the serial
    // run or by the round before.
    for (int aRound = 0; aRound < 2; ++aRound) {
      const auto aPart = IFCWGTopo_MakePart (Base_LU_Millimeter, 1.0, isParallelSwitch);
      EXPECT_EQ (ConvertBodies (aRepresentation, aPart, 8), aSerial) << isParallelSwitch;
      EXPECT_EQ (aPart->myItemStyles.size(), aSerialPart->myItemStyles.size());
    }
  }
}

// Two exports that share the process-wide entities (the default placement, the identity
// operator), written from two threads at once.

#include <IFCWG_Helper.hxx>

#include <IFCModelWG_Contexts.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <thread>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! A builder with theCount mapped items over the shared operator and placement, each in
//! its own representation; more entities than the other builder, so that ranks differ.
std::shared_ptr<IFCWG_ModelBuilder> MappedItems (int theCount)
{
  IFC_WriterParametersImpl aParameters;
  // Contexts, units, owner history and project are made anew for each builder. What two builders
  // have in common comes from DefaultAxis2Placement3D and IdentityTransformationOperator below.
  const IFCModelWG_Contexts aContexts (aParameters);
  const auto aHistory = CreateOwnerHistory (Base_String ("me"), Base_String ("Org"), true, IFC_WriterParameters::IFC4);
  auto aBuilder = std::make_shared<IFCWG_ModelBuilder>();
  aBuilder->AddEntity (CreateProject ({ aContexts.myContext }, aContexts.myUnits, aHistory));
  for (int i = 0; i < theCount; ++i) {
    // Each item has its own point, source representation and map, so the number of entities grows
    // with theCount while the placement and the operator stay the same.
    const auto aPoint = CreateCartesianPoint (i, 0., 0.);
    const auto aSource = CreateShapeRepresentation (aContexts.myContext, Base_String ("Body"), Base_String ("PointCloud"), { aPoint });
    const auto aMap = CreateRepresentationMap (IFCSchema_IfcAxis2Placement (DefaultAxis2Placement3D()), aSource);
    aBuilder->AddEntity (CreateShapeRepresentation (aContexts.myContext, Base_String ("Body"),
                                                    Base_String ("MappedRepresentation"),
                                                    { CreateMappedItem (aMap, IdentityTransformationOperator()) }));
  }
  return aBuilder;
}

//! Empty when every reference resolves and the references of mapped items, maps and
//! operators reach instances of the right class; else the first fault. (Parsed by hand:
//! the texts hold no '#' but in references.)
std::string CheckReferences (const std::string& theText)
{
  // All instances are collected before any reference is looked up, since a STEP instance may refer
  // to one that is written later.
  std::map<std::string, std::string> aKeywords; // #n -> keyword
  std::map<std::string, std::string> aBodies;
  std::istringstream aLines (theText);
  for (std::string aLine; std::getline (aLines, aLine);) {
    const std::size_t anEquals = aLine.find ('=');
    const std::size_t anOpen = aLine.find ('(');
    // Keeps lines with one instance each and skips the rest, such as the header.
    // "#12=IFCDIRECTION((1.,0.));" gives the name "#12", the keyword "IFCDIRECTION" and the body
    // "((1.,0.));".
    if (aLine.empty() || aLine[0] != '#' || anEquals == std::string::npos || anOpen == std::string::npos
        || anOpen < anEquals) {
      continue;
    }
    const std::string aName = aLine.substr (0, anEquals);
    aKeywords[aName] = aLine.substr (anEquals + 1, anOpen - anEquals - 1);
    aBodies[aName] = aLine.substr (anOpen);
  }
  // Without this an empty text would pass, as the loop below would have nothing to check.
  if (aKeywords.empty()) {
    return "no instances";
  }
  for (const auto& anEntry : aBodies) {
    std::vector<std::string> aRefs;
    const std::string& aBody = anEntry.second;
    for (std::size_t i = aBody.find ('#'); i != std::string::npos; i = aBody.find ('#', i + 1)) {
      std::size_t j = i + 1;
      while (j < aBody.size() && aBody[j] >= '0' && aBody[j] <= '9') {
        ++j;
      }
      const std::string aRef = aBody.substr (i, j - i);
      // Tested before the operator[] below, which would insert an empty keyword for a missing name
      // and let later references to it pass.
      if (!aKeywords.count (aRef)) {
        return anEntry.first + " refers to missing " + aRef;
      }
      // Keeps the keyword reached, not the name, in the order of the attributes. Unset attributes
      // leave no entry, so the positions tested below count references only.
      aRefs.push_back (aKeywords[aRef]);
    }
    const std::string& aKeyword = aKeywords[anEntry.first];
    if (aKeyword == "IFCMAPPEDITEM"
        && (aRefs.size() != 2 || aRefs[0] != "IFCREPRESENTATIONMAP" || aRefs[1] != "IFCCARTESIANTRANSFORMATIONOPERATOR3D")) {
      return anEntry.first + " is a mapped item over the wrong instances";
    }
    if (aKeyword == "IFCREPRESENTATIONMAP" && (aRefs.empty() || aRefs[0] != "IFCAXIS2PLACEMENT3D")) {
      return anEntry.first + " is a map from the wrong origin";
    }
    // The four references are Axis1, Axis2, the local origin and Axis3, in the order of the
    // schema; the scale is a number and adds none.
    if (aKeyword == "IFCCARTESIANTRANSFORMATIONOPERATOR3D"
        && (aRefs.size() != 4 || aRefs[0] != "IFCDIRECTION" || aRefs[2] != "IFCCARTESIANPOINT" || aRefs[3] != "IFCDIRECTION")) {
      return anEntry.first + " is an operator over the wrong instances";
    }
  }
  return std::string();
}

}

TEST (IFCWM_FileWriterParallel, ExportsSharingEntitiesWrittenAtOnce)
{
  // The different sizes give the shared entities different ranks in the two exports. A rank taken
  // from the other export would then lead to a missing instance or to one of another class, which
  // CheckReferences reports.
  const std::shared_ptr<IFCWG_ModelBuilder> aBuilders[2] = { MappedItems (3), MappedItems (40) };
  std::string aFaults[2];
  std::vector<std::thread> aPool;
  for (int t = 0; t < 2; ++t) {
    // t is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below. Each thread touches only its own
    // builder and its own entry of aFaults, so these need no lock.
    aPool.emplace_back ([&, t] {
      IFC_WriterParameters aParameters;
      aParameters.Version() = t == 0 ? IFC_WriterParameters::IFC4 : IFC_WriterParameters::IFC2X3;
      // Many rounds give the two writers many chances to overlap; a thread stops at its first
      // fault and keeps its text.
      for (int aRound = 0; aRound < 100 && aFaults[t].empty(); ++aRound) {
        std::ostringstream aStream;
        if (!IFCWM_FileWriter::Write (*aBuilders[t], aParameters, aStream)) {
          aFaults[t] = "write failed";
          break;
        }
        aFaults[t] = CheckReferences (aStream.str());
      }
    });
  }
  // Both threads must have ended before the faults are read.
  for (std::thread& aThread : aPool) {
    aThread.join();
  }
  EXPECT_EQ (aFaults[0], "");
  EXPECT_EQ (aFaults[1], "");
}

#ifndef IFCGGeom_TestData_HeaderFile
#define IFCGGeom_TestData_HeaderFile

#include "../../IFCRM/tests/IFCRM_TestFiles.hxx"

#include <Base_GeneratorV2.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TCollection_AsciiString.hxx>
#include <TopoDS_HShape.hxx>

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! IFCRM_ReadData with a file name of its own per process: CTest runs the tests of
//! several executables at once, and the file names of IFCRM_ReadData repeat in every
//! process, so parallel runs would read each other's fixtures.
inline std::shared_ptr<IFCBase_Model> IFCGGeom_ReadData (const std::string& theSchema, const std::string& theData)
{
  InitDrivers();
  static std::atomic<int> aCounter (0);
  IFCRM_TestFile aFile ("geom_" + std::to_string (::getpid()) + "_" + std::to_string (++aCounter),
                        IFCRM_TestHeader (theSchema), theData);
  IFCRM_Parser aParser;
  if (!aParser.Parse (Base_UTF16String (aFile.Path().c_str()))) {
    return nullptr;
  }
  return aParser.Model();
}

//! A generator as a conversion makes one, with theUnitCoef as its length factor.
inline boost::shared_ptr<Base_GeneratorV2> IFCGGeom_MakeGenerator (double theUnitCoef)
{
  return IFCG_GeneratorHelper::Create (Base_UTF16String ("test"), std::make_shared<IFC_ReaderParametersImpl>(),
                                       nullptr, 1e-7, theUnitCoef, 1.0);
}

//! "#rank: text" of every message of theGenerator, in the order they were attached.
inline std::vector<std::string> IFCGGeom_Messages (const Base_GeneratorV2& theGenerator)
{
  std::vector<std::string> aTexts;
  for (const Base_GeneratorV2::Message& aMessage : theGenerator.Messages()) {
    const auto* anEntity = dynamic_cast<const P21Schema_BaseEntity*> (aMessage.Source.get());
    aTexts.push_back ("#" + std::to_string (anEntity ? anEntity->Rank() : 0) + ": " +
                      TCollection_AsciiString (aMessage.Text).ToCString());
  }
  return aTexts;
}

//! What one paste of an instance gave.
struct IFCGGeom_Pasted
{
  bool IsPasted = false;
  Handle (Standard_Transient) Result;
  TopoDS_Shape Shape; //!< the shape of a TopoDS_HShape result
  std::vector<std::string> Messages;
};

//! Pastes instance #theRank of theModel through theGenerator.
inline IFCGGeom_Pasted IFCGGeom_Paste (Base_GeneratorV2& theGenerator, const std::shared_ptr<IFCBase_Model>& theModel,
                                       std::uint64_t theRank)
{
  IFCGGeom_Pasted aPasted;
  const auto anEntry = theModel->Entities().find (theRank);
  const boost::intrusive_ptr<Base_HandledObject> anEntity =
      anEntry == theModel->Entities().end() ? nullptr : anEntry->Entity;
  aPasted.IsPasted = PasteEntity (theGenerator, anEntity, aPasted.Result);
  if (const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aPasted.Result)) {
    aPasted.Shape = aShape->Shape();
  }
  aPasted.Messages = IFCGGeom_Messages (theGenerator);
  return aPasted;
}

//! Pastes instance #theRank of theData (IFC4) through a new generator with theUnitCoef.
inline IFCGGeom_Pasted IFCGGeom_Paste (const std::string& theData, std::uint64_t theRank, double theUnitCoef = 1.0)
{
  const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadData ("IFC4", theData);
  if (!aModel) {
    return IFCGGeom_Pasted();
  }
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCGGeom_MakeGenerator (theUnitCoef);
  return IFCGGeom_Paste (*aGenerator, aModel, theRank);
}

inline double IFCGGeom_Volume (const TopoDS_Shape& theShape)
{
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  return aProps.Mass();
}

//! The tight bounding box (no tolerance added, no triangulation used).
inline Bnd_Box IFCGGeom_Box (const TopoDS_Shape& theShape)
{
  Bnd_Box aBox;
  BRepBndLib::AddOptimal (theShape, aBox, Standard_False, Standard_False);
  return aBox;
}

}
}

#endif

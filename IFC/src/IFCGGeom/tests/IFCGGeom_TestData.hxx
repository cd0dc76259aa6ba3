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
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_AsciiString.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_HShape.hxx>

#include <gtest/gtest.h>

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

//! The model of theName in the corpus; null when it does not parse.
inline std::shared_ptr<IFCBase_Model> IFCGGeom_ReadCorpusFile (const std::string& theName)
{
  InitDrivers();
  IFCRM_Parser aParser;
  const std::string aPath = std::string (MIROL_CORPUS_DIR) + "/" + theName;
  return aParser.Parse (Base_UTF16String (aPath.c_str())) ? aParser.Model() : nullptr;
}

//! Calls theVisit with the model of each of theFiles of the corpus, under a trace of the
//! file's name; a file that does not parse fails the test and ends the walk.
template <class TheFiles, class TheVisit>
void IFCGGeom_ForEachCorpusModel (const TheFiles& theFiles, TheVisit theVisit)
{
  for (const char* aName : theFiles) {
    SCOPED_TRACE (aName);
    const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadCorpusFile (aName);
    ASSERT_TRUE (aModel);
    theVisit (*aModel);
  }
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

//! Whether theShape has a vertex at thePoint (relative tolerance 1e-9).
inline bool IFCGGeom_HasVertexAt (const TopoDS_Shape& theShape, const gp_Pnt& thePoint)
{
  TopTools_IndexedMapOfShape aMap;
  TopExp::MapShapes (theShape, TopAbs_VERTEX, aMap);
  for (int i = 1; i <= aMap.Extent(); ++i) {
    if (BRep_Tool::Pnt (TopoDS::Vertex (aMap (i))).Distance (thePoint) < 1e-9 * (1.0 + thePoint.XYZ().Modulus())) {
      return true;
    }
  }
  return false;
}

//! The text of the Standard_Failure that theCall throws; empty when it throws none.
template <typename F>
std::string IFCGGeom_FailureText (F theCall)
{
  try {
    theCall();
  } catch (const Standard_Failure& theFailure) {
    return theFailure.GetMessageString();
  }
  return std::string();
}

//! The B-spline of one span over knots 0 and 1 whose poles are thePoles (the Bezier curve of
//! those poles): its degree is one less than their count.
template <class TheCurve, class ThePoles, class ThePoint>
Handle (TheCurve) IFCGGeom_OneSpan (const std::vector<ThePoint>& thePoles)
{
  const int aCount = static_cast<int> (thePoles.size());
  ThePoles aPoles (1, aCount);
  for (int i = 1; i <= aCount; ++i) {
    aPoles (i) = thePoles[i - 1];
  }
  TColStd_Array1OfReal aKnots (1, 2);
  aKnots (1) = 0.0;
  aKnots (2) = 1.0;
  TColStd_Array1OfInteger aMults (1, 2);
  aMults.Init (aCount);
  return new TheCurve (aPoles, aKnots, aMults, aCount - 1);
}

inline Handle (Geom_BSplineCurve) IFCGGeom_OneSpanBSpline (const std::vector<gp_Pnt>& thePoles)
{
  return IFCGGeom_OneSpan<Geom_BSplineCurve, TColgp_Array1OfPnt> (thePoles);
}

inline Handle (Geom2d_BSplineCurve) IFCGGeom_OneSpanBSpline (const std::vector<gp_Pnt2d>& thePoles)
{
  return IFCGGeom_OneSpan<Geom2d_BSplineCurve, TColgp_Array1OfPnt2d> (thePoles);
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

#ifndef IFCGTopo_TestSupport_HeaderFile
#define IFCGTopo_TestSupport_HeaderFile

#include "../../IFCRM/tests/IFCRM_TestFiles.hxx"
#include "IFCGTopo_TestShapes.hxx"

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_Surface.hxx>
#include <Base_GDriverApplier.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCBase_Model.hxx>
#include <IFCG_DriverApplier.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <IFCG_ParallelFor.hxx>

#include <TCollection_AsciiString.hxx>

#include <boost/make_shared.hpp>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt.hxx>
#include <gp_XY.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace mirol {
namespace internal {

//! An entity model read from DATA records, with its entities by instance number.
class TopoTest_Model
{
public:
  explicit TopoTest_Model (const std::string& theData, const std::string& theSchema = "IFC4")
  : myModel (Read (theSchema, theData)) {}

  bool IsRead() const { return myModel != nullptr; }

  boost::intrusive_ptr<Base_HandledObject> operator[] (std::uint64_t theRank) const
  {
    const auto& anIndex = myModel->Entities();
    const auto aFound = anIndex.find (theRank);
    return aFound == anIndex.end() ? nullptr : boost::intrusive_ptr<Base_HandledObject> (aFound->Entity.get());
  }

  const std::shared_ptr<IFCBase_Model>& Model() const { return myModel; }

private:
  //! Reads theData through a file of its own: test programs run side by side, so the file
  //! name carries the process id.
  static std::shared_ptr<IFCBase_Model> Read (const std::string& theSchema, const std::string& theData)
  {
    InitDrivers();
    static std::atomic<int> aCounter {0};
    const IFCRM_TestFile aFile ("topo_" + std::to_string (getpid()) + "_" + std::to_string (++aCounter),
                                IFCRM_TestHeader (theSchema), theData);
    IFCRM_Parser aParser;
    return aParser.Parse (Base_UTF16String (aFile.Path().c_str())) ? aParser.Model() : nullptr;
  }

  std::shared_ptr<IFCBase_Model> myModel;
};

//! A generator of lengths in theUnitCoef millimetres per file unit.
inline boost::shared_ptr<Base_GeneratorV2> TopoTest_Generator (double theUnitCoef = 1.0)
{
  return IFCG_GeneratorHelper::Create (Base_UTF16String ("test"), std::make_shared<IFC_ReaderParametersImpl>(), nullptr,
                                       1e-7, theUnitCoef, 1.0);
}

//! Answers prepared curve and surface results for chosen entities and hands every other
//! entity to the module's driver.
class TopoTest_PreparedApplier : public Base_GDriverApplier<boost::intrusive_ptr<Base_HandledObject>>
{
public:
  void Prepare (const boost::intrusive_ptr<Base_HandledObject>& theEntity, const Handle(Standard_Transient)& theResult)
  {
    myPrepared[theEntity.get()] = theResult;
  }
  void Prepare (const boost::intrusive_ptr<Base_HandledObject>& theEntity, const Handle(Geom_Curve)& theCurve)
  {
    Prepare (theEntity, Handle(Standard_Transient) (new BaseGGeom_Curve (theCurve)));
  }
  void Prepare (const boost::intrusive_ptr<Base_HandledObject>& theEntity, const Handle(Geom_Surface)& theSurface)
  {
    Prepare (theEntity, Handle(Standard_Transient) (new BaseGGeom_Surface (theSurface)));
  }

  void Apply (const boost::intrusive_ptr<Base_HandledObject>& theEntity, Handle(Standard_Transient)& theResult,
              Base_GDriverContext& theContext) override
  {
    const auto aFound = myPrepared.find (theEntity.get());
    if (aFound != myPrepared.end()) {
      theResult = aFound->second;
      return;
    }
    myDriver.Apply (theEntity, theResult, theContext);
  }

private:
  std::map<const Base_HandledObject*, Handle(Standard_Transient)> myPrepared;
  IFCG_DriverApplier myDriver;
};

//! Registers theApplier for every entity pasted through theGenerator.
inline void TopoTest_Register (Base_GeneratorV2& theGenerator, const boost::shared_ptr<TopoTest_PreparedApplier>& theApplier)
{
  theGenerator.Impl().AddHandledObjectMapper (
    theApplier,
    boost::make_shared<Base_ConstantMessageContextProviderV2<boost::intrusive_ptr<Base_HandledObject>>> (TCollection_ExtendedString ("test")));
}

//! The shape pasted from theEntity; null when the paste fails or gives no shape.
inline TopoDS_Shape TopoTest_Paste (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  Handle(Standard_Transient) aResult;
  if (!PasteEntity (theGenerator, theEntity, aResult)) {
    return TopoDS_Shape();
  }
  const Handle(TopoDS_HShape) aShape = Handle(TopoDS_HShape)::DownCast (aResult);
  return aShape.IsNull() ? TopoDS_Shape() : aShape->Shape();
}

inline std::string TopoTest_Text (const Base_GeneratorV2::Message& theMessage)
{
  return TCollection_AsciiString (theMessage.Text).ToCString();
}

//! The texts of the messages attached through theGenerator, in order, joined by "|".
inline std::string TopoTest_Messages (const Base_GeneratorV2& theGenerator)
{
  std::string aTexts;
  for (const auto& aMessage : theGenerator.Messages()) {
    if (!aTexts.empty()) {
      aTexts += "|";
    }
    aTexts += TopoTest_Text (aMessage);
  }
  return aTexts;
}

//! Pastes theEntity (instance theRank) through theGenerator and checks the messages that it
//! attaches (theMessages, joined by "|") and that a shape comes exactly when theHasShape.
//! The shape when one was expected, else null: the case has nothing more to check.
inline TopoDS_Shape TopoTest_PasteCase (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                        std::uint64_t theRank, const char* theMessages, bool theHasShape)
{
  const TopoDS_Shape aShape = TopoTest_Paste (theGenerator, theEntity);
  EXPECT_EQ (TopoTest_Messages (theGenerator), theMessages) << theRank;
  EXPECT_EQ (aShape.IsNull(), !theHasShape) << theRank;
  return theHasShape ? aShape : TopoDS_Shape();
}

//! Checks that each edge of theShape that lies on two faces is used there once forward and
//! once reversed; theShared counts those edges, theOthers the edges on another number of faces.
inline void TopoTest_ExpectOppositeUses (const TopoDS_Shape& theShape, int& theShared, int& theOthers)
{
  theShared = 0;
  theOthers = 0;
  TopTools_IndexedDataMapOfShapeListOfShape aFacesOfEdges;
  TopExp::MapShapesAndAncestors (theShape, TopAbs_EDGE, TopAbs_FACE, aFacesOfEdges);
  for (int i = 1; i <= aFacesOfEdges.Extent(); ++i) {
    if (aFacesOfEdges (i).Extent() != 2) {
      ++theOthers;
      continue;
    }
    ++theShared;
    std::vector<TopAbs_Orientation> anOrientations;
    for (const TopoDS_Shape& aFace : aFacesOfEdges (i)) {
      for (TopExp_Explorer anEdge (aFace, TopAbs_EDGE); anEdge.More(); anEdge.Next()) {
        if (anEdge.Current().IsSame (aFacesOfEdges.FindKey (i))) {
          anOrientations.push_back (anEdge.Current().Orientation());
        }
      }
    }
    ASSERT_EQ (anOrientations.size(), 2u);
    EXPECT_NE (anOrientations[0], anOrientations[1]);
  }
}

//! What a solid of planar faces gains over its flat form when the vertex at theRaised was
//! lifted by theHeight along +Z: over every triangle round the vertex, a third of the height
//! times the triangle's area seen along Z (faces of more corners are taken as walls).
inline double TopoTest_RaisedCornerVolume (const TopoDS_Shape& theShape, const gp_Pnt& theRaised, double theHeight)
{
  double aVolume = 0.0;
  TopTools_IndexedMapOfShape aFaces;
  TopExp::MapShapes (theShape, TopAbs_FACE, aFaces);
  for (int i = 1; i <= aFaces.Extent(); ++i) {
    TopTools_IndexedMapOfShape aCorners;
    TopExp::MapShapes (aFaces (i), TopAbs_VERTEX, aCorners);
    if (aCorners.Extent() != 3) {
      continue;
    }
    gp_Pnt aPoints[3];
    bool isRound = false;
    for (int k = 0; k < 3; ++k) {
      aPoints[k] = BRep_Tool::Pnt (TopoDS::Vertex (aCorners (k + 1)));
      isRound = isRound || aPoints[k].Distance (theRaised) < 1e-6;
    }
    if (isRound) {
      const gp_XY a (aPoints[1].X() - aPoints[0].X(), aPoints[1].Y() - aPoints[0].Y());
      const gp_XY b (aPoints[2].X() - aPoints[0].X(), aPoints[2].Y() - aPoints[0].Y());
      aVolume += std::fabs (a.Crossed (b)) / 2.0 * theHeight / 3.0;
    }
  }
  return aVolume;
}

}
}

#endif

#ifndef IFCWGTopo_BodyRun_HeaderFile
#define IFCWGTopo_BodyRun_HeaderFile

// One body of a part converted by the body converter, its written text and its read-back
// through the read side; and single shapes pasted through a body's generator with a
// chosen faceted flag; the small shape builders the tests share.

#include "../../IFCWGGeom/tests/IFCWGGeom_RoundTrip.hxx"

#include <Base_GeneratorImplV2.hxx>
#include <Base_RWInfo.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCWGTopo_BodyConverter.hxx>
#include <IFCWGTopo_GeneratorContext.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>
#include <IFCWGTopo_ShapeHelper.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Body.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace mirol {
namespace internal {

inline std::shared_ptr<IFCModelWG_PartConverterContext> IFCWGTopo_MakePart (Base_LengthUnit theUnit = Base_LU_Millimeter,
                                                                             double theAngleCoef = 1.0,
                                                                             bool theParallel = false)
{
  IFCWGTopo_GeneratorHelper::GetTransientDrivers();
  IFCWGTopo_GeneratorHelper::GetTransientBinderFactories();
  IFCWGTopo_GeneratorHelper::GetShapeDrivers();
  IFCWGTopo_GeneratorHelper::GetShapeBinderFactories();
  const auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
  aParameters->SetLengthUnit (theUnit);
  aParameters->SetAngleCoef (theAngleCoef);
  aParameters->SetParallelProcessing (theParallel);
  return std::make_shared<IFCModelWG_PartConverterContext> (MakeEntity<IFCSchema_IfcGeometricRepresentationContext>(),
                                                            Base_UTF16String ("Part"), aParameters,
                                                            std::shared_ptr<Base_RWInfo>());
}

inline std::vector<std::string> IFCWGTopo_Texts (const std::vector<Base_GeneratorV2::Message>& theMessages)
{
  std::vector<std::string> aTexts;
  for (const Base_GeneratorV2::Message& aMessage : theMessages) {
    aTexts.push_back (TCollection_AsciiString (aMessage.Text).ToCString());
  }
  return aTexts;
}

//! The sub-shapes of theType of theShape, in the explorer's order.
inline std::vector<TopoDS_Shape> IFCWGTopo_Children (const TopoDS_Shape& theShape, TopAbs_ShapeEnum theType)
{
  std::vector<TopoDS_Shape> aShapes;
  for (TopExp_Explorer anExplorer (theShape, theType); anExplorer.More(); anExplorer.Next()) {
    aShapes.push_back (anExplorer.Current());
  }
  return aShapes;
}

//! A new shape made by theMake (a compound, shell or solid) holding theParts as given (not
//! checked).
template <class TheShape>
TheShape IFCWGTopo_Assemble (void (TopoDS_Builder::*theMake) (TheShape&) const, const std::vector<TopoDS_Shape>& theParts)
{
  BRep_Builder aBuilder;
  TheShape aShape;
  (aBuilder.*theMake) (aShape);
  for (const TopoDS_Shape& aPart : theParts) {
    aBuilder.Add (aShape, aPart);
  }
  return aShape;
}

inline TopoDS_Shell IFCWGTopo_Shell (const std::vector<TopoDS_Shape>& theFaces)
{
  return IFCWGTopo_Assemble (&TopoDS_Builder::MakeShell, theFaces);
}

inline TopoDS_Solid IFCWGTopo_Solid (const std::vector<TopoDS_Shape>& theShells)
{
  return IFCWGTopo_Assemble (&TopoDS_Builder::MakeSolid, theShells);
}

inline TopoDS_Compound IFCWGTopo_Compound (const std::vector<TopoDS_Shape>& theShapes)
{
  return IFCWGTopo_Assemble (&TopoDS_Builder::MakeCompound, theShapes);
}

//! A face without surface, bounded by the first wire of theFace.
inline TopoDS_Face IFCWGTopo_SurfacelessFace (const TopoDS_Shape& theFace)
{
  BRep_Builder aBuilder;
  TopoDS_Face aFace;
  aBuilder.MakeFace (aFace);
  aBuilder.Add (aFace, IFCWGTopo_Children (theFace, TopAbs_WIRE).front());
  return aFace;
}

//! How often theKeyword followed by "(" occurs in theText.
inline int IFCWGTopo_Count (const std::string& theText, const std::string& theKeyword)
{
  int aCount = 0;
  const std::string aKey = "=" + theKeyword + "(";
  for (std::size_t aPos = theText.find (aKey); aPos != std::string::npos; aPos = theText.find (aKey, aPos + 1)) {
    ++aCount;
  }
  return aCount;
}

//! A shape measured as a user would: validity, volume, area, box.
struct IFCWGTopo_Measure
{
  bool Valid = false;
  double Volume = 0.0;
  double Area = 0.0;
  Bnd_Box Box;

  explicit IFCWGTopo_Measure (const TopoDS_Shape& theShape)
  {
    if (theShape.IsNull()) {
      return;
    }
    Valid = BRepCheck_Analyzer (theShape).IsValid();
    GProp_GProps aVolume, anArea;
    BRepGProp::VolumeProperties (theShape, aVolume);
    BRepGProp::SurfaceProperties (theShape, anArea);
    Volume = aVolume.Mass();
    Area = anArea.Mass();
    BRepBndLib::AddOptimal (theShape, Box, Standard_False, Standard_False);
  }
};

//! A part with one representation holding theShape as its one body.
struct IFCWGTopo_BodyRun
{
  std::shared_ptr<IFCModelWG_PartConverterContext> Part;
  ModelData_BRepRepresentation Representation;
  ModelData_Body Body;
  std::unique_ptr<IFCWGTopo_BodyConverter> Converter;

  explicit IFCWGTopo_BodyRun (const TopoDS_Shape& theShape, Base_LengthUnit theUnit = Base_LU_Millimeter,
                              double theAngleCoef = 1.0, bool theParallel = false)
  : Part (IFCWGTopo_MakePart (theUnit, theAngleCoef, theParallel))
  {
    Representation.Add (theShape);
    Body = Representation.Get().Element (0);
  }

  //! Converts the body (after the test has set appearances) and answers its first item.
  IFCSchema_IfcRepresentationItemHandle Convert()
  {
    Converter.reset (new IFCWGTopo_BodyConverter (Base_ProgressStatus(), Body, Representation, Part));
    Converter->Convert();
    return Converter->Item();
  }

  std::vector<std::string> Messages() const
  {
    std::vector<Base_GeneratorV2::Message> aMessages;
    for (const auto& aGenerator : Converter->Generators()) {
      const auto aList = aGenerator->Messages();
      aMessages.insert (aMessages.end(), aList.begin(), aList.end());
    }
    return IFCWGTopo_Texts (aMessages);
  }

  //! The written text of item theIndex.
  std::string Text (std::size_t theIndex = 0) const
  {
    return theIndex < Converter->Items().size() ? IFCWGGeom_Text (Converter->Items()[theIndex]) : std::string();
  }

  double UnitCoef() const { return Part->myParameters->UnitCoef(); }
  double AngleCoef() const { return Part->myParameters->AngleCoef(); }

  //! Item theIndex written and read back through the read side with the part's factors.
  TopoDS_Shape ReadBack (std::size_t theIndex = 0) const
  {
    const std::string aText = Text (theIndex);
    if (aText.empty()) {
      return TopoDS_Shape();
    }
    IFCGGeom_SurfaceRun aRun (aText, UnitCoef(), AngleCoef());
    const Handle (TopoDS_HShape) aShape = aRun.Paste<TopoDS_HShape> (2);
    return aShape.IsNull() ? TopoDS_Shape() : aShape->Shape();
  }
};

//! Shapes pasted one by one through a body generator whose faceted flag the test sets.
struct IFCWGTopo_DriverRun
{
  std::shared_ptr<IFCModelWG_PartConverterContext> Part;
  ModelData_BRepRepresentation Representation;
  boost::shared_ptr<Base_GeneratorV2> Generator;

  IFCWGTopo_DriverRun (const TopoDS_Shape& theBody, bool theFaceted) : Part (IFCWGTopo_MakePart())
  {
    Representation.Add (theBody);
    Generator = IFCWGTopo_GeneratorHelper::CreateGenerator (Representation, Representation.Get().Element (0), Part);
    static_cast<IFCWGTopo_GeneratorContext*> (Generator->Context().get())->myFaceted = theFaceted ? 1u : 0u;
  }

  template <class T>
  boost::intrusive_ptr<T> Paste (const TopoDS_Shape& theShape)
  {
    return boost::dynamic_pointer_cast<T> (PasteShape (*Generator, theShape));
  }

  std::vector<std::string> Messages() const { return IFCWGTopo_Texts (Generator->Messages()); }
};

}
}

#endif

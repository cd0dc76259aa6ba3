// Styles of converted geometry: what AddShapeStyle and AddSubShapeStyle record, the body
// converter's order of shape, body and part styles, and the styled items of the walk.

#include "../../IFCWGTopo/tests/IFCWGTopo_BodyRun.hxx"

#include <IFCWG_AppearanceHelper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWG_StyledItemsCreator.hxx>
#include <IFCWG_Styles.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_CompSolid.hxx>
#include <TopoDS_Compound.hxx>

#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyPointSet.hxx>

#include <gtest/gtest.h>

#include <array>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Checks which styles conversion records in a part's myItemStyles map, and which styled items are
// then made from such a map. Most tests set appearances on a run's Representation or on a poly
// set, call a style function or Convert, and look the resulting item up through Recorded, which
// has KindOf reduce the style to a kind and a colour. The walk test passes the map on to
// IFCWG_StyledItemsCreator and lets the items accept it as a visitor. The colours use only 0 and
// 1, which float and double both hold exactly, so they can be compared without a tolerance.
const ModelData_Appearance THE_RED (ModelData_Color (1.f, 0.f, 0.f, 1.f));
const ModelData_Appearance THE_GREEN (ModelData_Color (0.f, 1.f, 0.f, 1.f));
const ModelData_Appearance THE_BLUE (ModelData_Color (0.f, 0.f, 1.f, 1.f));

// NoStyle stands for an item without a record as well as for a style that is neither a surface nor
// a curve style.
enum StyleKind
{
  NoStyle,
  Surface,
  Curve
};

// The explorer also finds theShape itself when it already has theType, so a solid asked for its
// solid comes back. There is no More() check: theShape must hold at least one sub-shape of that
// type.
TopoDS_Shape First (const TopoDS_Shape& theShape, TopAbs_ShapeEnum theType)
{
  return TopExp_Explorer (theShape, theType).Current();
}

//! The kind of theStyle and its colour.
StyleKind KindOf (const IFCSchema_IfcPresentationStyleHandle& theStyle, std::array<double, 3>& theColour)
{
  IFCSchema_IfcColourRgbHandle aColour;
  StyleKind aKind = NoStyle;
  // Only the first entry of Styles is read. If it is no shading, the kind is still Surface and the
  // colour falls back to zeros.
  if (const auto aSurface = boost::dynamic_pointer_cast<IFCSchema_IfcSurfaceStyle> (theStyle)) {
    const auto aRendering = boost::dynamic_pointer_cast<IFCSchema_IfcSurfaceStyleShading> (aSurface->Styles.at (0).Entity());
    aColour = aRendering ? aRendering->SurfaceColour : nullptr;
    aKind = Surface;
  } else if (const auto aCurve = boost::dynamic_pointer_cast<IFCSchema_IfcCurveStyle> (theStyle)) {
    aColour = boost::dynamic_pointer_cast<IFCSchema_IfcColourRgb> (aCurve->CurveColour->Entity());
    aKind = Curve;
  }
  // A missing colour reads as black. The tests expect colours with one component at 1, so the
  // fallback cannot pass for a match.
  theColour = aColour ? std::array<double, 3> { aColour->Red, aColour->Green, aColour->Blue } : std::array<double, 3> {};
  return aKind;
}

//! The style recorded for theItem, its kind and colour.
StyleKind Recorded (const IFCModelWG_PartConverterContext& thePart, const IFCSchema_IfcRepresentationItemHandle& theItem,
                    std::array<double, 3>& theColour)
{
  const auto aFound = thePart.myItemStyles.find (theItem);
  // Cleared before the result is known, because callers reuse one array and would otherwise see
  // the colour of an earlier lookup when nothing is recorded.
  theColour = {};
  return aFound == thePart.myItemStyles.end() ? NoStyle : KindOf (aFound->second, theColour);
}

IFCSchema_IfcRepresentationItemHandle NewItem()
{
  // The class does not matter here, the item only serves as a key of the style map. Each call
  // makes a new entity, so the records of different cases stay apart.
  return MakeEntity<IFCSchema_IfcCartesianPoint>();
}

}

TEST (IFCWG_Styles, ShapeStyleByKind)
{
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (1, 1, 1).Shape();
  BRep_Builder aBuilder;
  TopoDS_Compound anEmpty, anEdges;
  aBuilder.MakeCompound (anEmpty);
  aBuilder.MakeCompound (anEdges);
  // The compound holds nothing but an edge, so its expected curve style has to come from its
  // content, not from its own shape type.
  aBuilder.Add (anEdges, First (aBox, TopAbs_EDGE));
  TopoDS_CompSolid aCompSolid;
  aBuilder.MakeCompSolid (aCompSolid);
  // The compound solid does hold a solid, yet the table expects no style for it: unlike the
  // compound above, it is not styled by its content.
  aBuilder.Add (aCompSolid, First (aBox, TopAbs_SOLID));
  struct Case
  {
    const char* Name;
    TopoDS_Shape Shape;
    StyleKind Kind;
  };
  // Solids, shells and faces are to give a surface style, wires and edges a curve style, and a
  // vertex none even though it has an appearance.
  const Case aCases[] = {
    { "solid", First (aBox, TopAbs_SOLID), Surface },   { "shell", First (aBox, TopAbs_SHELL), Surface },
    { "face", First (aBox, TopAbs_FACE), Surface },     { "wire", First (aBox, TopAbs_WIRE), Curve },
    { "edge", First (aBox, TopAbs_EDGE), Curve },       { "vertex", First (aBox, TopAbs_VERTEX), NoStyle },
    { "compound solid", aCompSolid, NoStyle },          { "compound of an edge", anEdges, Curve },
    { "empty compound", anEmpty, NoStyle },
  };
  for (const Case& aCase : aCases) {
    // A new run for each case, so that no appearance or record of the case before is left. The
    // run's body stays the box; the case's shape only has to be known to the Representation.
    IFCWGTopo_DriverRun aRun (aBox, false);
    aRun.Representation.SetAppearance (aCase.Shape, THE_BLUE);
    const auto anItem = NewItem();
    AddShapeStyle (aCase.Shape, anItem, *aRun.Generator);
    std::array<double, 3> aColour;
    EXPECT_EQ (Recorded (*aRun.Part, anItem, aColour), aCase.Kind) << aCase.Name;
    if (aCase.Kind != NoStyle) {
      EXPECT_EQ (aColour, (std::array<double, 3> { 0.0, 0.0, 1.0 })) << aCase.Name;
    }
    // Without appearance nothing is recorded.
    const auto anOther = NewItem();
    // The face belongs to a newly built box and shares no geometry with the case's shape, so the
    // blue set above must not be found for it.
    AddShapeStyle (First (BRepPrimAPI_MakeBox (2, 2, 2).Shape(), TopAbs_FACE), anOther, *aRun.Generator);
    EXPECT_EQ (aRun.Part->myItemStyles.count (anOther), 0u) << aCase.Name;
  }
  // The sub-shape form leaves the body's own shape to the body converter.
  IFCWGTopo_DriverRun aRun (aBox, false);
  aRun.Representation.SetAppearance (aBox, THE_BLUE);
  const auto aBodyItem = NewItem();
  AddSubShapeStyle (aBox, aBodyItem, *aRun.Generator);
  EXPECT_EQ (aRun.Part->myItemStyles.count (aBodyItem), 0u);
  // Reversed() keeps the underlying geometry and changes the orientation only. The appearance set
  // on aBox must therefore still be found, while the shape no longer counts as the body's own, and
  // a record is made.
  AddSubShapeStyle (aBox.Reversed(), aBodyItem, *aRun.Generator);
  EXPECT_EQ (aRun.Part->myItemStyles.count (aBodyItem), 1u) << "another orientation is another shape";
}

TEST (IFCWG_Styles, BodyStylesShapeBodyPart)
{
  const TopoDS_Shape aCylinder = BRepPrimAPI_MakeCylinder (1, 1).Shape();
  const TopoDS_Shape aSolid = First (aCylinder, TopAbs_SOLID);
  const TopoDS_Shape aFace = First (aCylinder, TopAbs_FACE);
  // Gives the part its red both as an appearance and as a ready surface style, so the two agree
  // whichever one a body's style is taken from.
  auto aWithPart = [] (IFCWGTopo_BodyRun& theRun) {
    theRun.Part->myAppearance = THE_RED;
    theRun.Part->myStyle = IFCWG_AppearanceHelper::CreateSurfaceStyle (THE_RED);
  };
  std::array<double, 3> aColour;
  {
    // The body's appearance wins over the part's; a face keeps its own.
    IFCWGTopo_BodyRun aRun (aSolid);
    aWithPart (aRun);
    // With red on the part, blue on the body and green on one face, the body's item must come out
    // blue and red must not appear at all.
    aRun.Representation.SetAppearance (aSolid, THE_BLUE);
    aRun.Representation.SetAppearance (aFace, THE_GREEN);
    const auto anItem = aRun.Convert();
    ASSERT_TRUE (anItem);
    EXPECT_EQ (Recorded (*aRun.Part, anItem, aColour), Surface);
    EXPECT_EQ (aColour, (std::array<double, 3> { 0.0, 0.0, 1.0 }));
    int aGreen = 0;
    // Convert returns the body's item only, so the face's record is searched by class. The total
    // of two below also shows that the cylinder's other two faces, which have no appearance, get
    // no record of their own.
    for (const auto& aRecord : aRun.Part->myItemStyles) {
      if (boost::dynamic_pointer_cast<IFCSchema_IfcAdvancedFace> (aRecord.first)) {
        ++aGreen;
        EXPECT_EQ (KindOf (aRecord.second, aColour), Surface);
        EXPECT_EQ (aColour, (std::array<double, 3> { 0.0, 1.0, 0.0 }));
      }
    }
    EXPECT_EQ (aGreen, 1);
    EXPECT_EQ (aRun.Part->myItemStyles.size(), 2u);
  }
  {
    // The part's style alone; the same entity for every body.
    IFCWGTopo_BodyRun aRun (aSolid);
    aWithPart (aRun);
    const auto anItem = aRun.Convert();
    const auto aFound = aRun.Part->myItemStyles.find (anItem);
    ASSERT_NE (aFound, aRun.Part->myItemStyles.end());
    // Compares the handles, not the colours: an equal but newly made style would fail here.
    EXPECT_EQ (aFound->second, aRun.Part->myStyle);
  }
  {
    // A wireframe body gets a curve style of the part's colour, an acorn body none.
    IFCWGTopo_BodyRun aWires (BRepBuilderAPI_MakeEdge (gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0)).Shape());
    aWithPart (aWires);
    // Convert runs while the arguments are evaluated, so its records are in the map before
    // Recorded searches it. The part's ready style is a surface style, which is why a curve style
    // has to be made for the edge.
    EXPECT_EQ (Recorded (*aWires.Part, aWires.Convert(), aColour), Curve);
    EXPECT_EQ (aColour, (std::array<double, 3> { 1.0, 0.0, 0.0 }));
    IFCWGTopo_BodyRun anAcorn (BRepBuilderAPI_MakeVertex (gp_Pnt (0, 0, 0)).Shape());
    aWithPart (anAcorn);
    // The vertex now has both a part style and an appearance of its own, and still nothing may be
    // recorded.
    anAcorn.Representation.SetAppearance (anAcorn.Body.Shape(), THE_BLUE);
    ASSERT_TRUE (anAcorn.Convert());
    EXPECT_TRUE (anAcorn.Part->myItemStyles.empty());
  }
  {
    // Without any appearance nothing is recorded.
    IFCWGTopo_BodyRun aRun (aSolid);
    ASSERT_TRUE (aRun.Convert());
    EXPECT_TRUE (aRun.Part->myItemStyles.empty());
  }
}

TEST (IFCWG_Styles, StyledItemsOfTheWalk)
{
  {
    // An advanced B-rep with its body's style and one face's: one styled item each,
    // although the face is entered as IfcAdvancedFace and as IfcFaceSurface.
    const TopoDS_Shape aCylinder = First (BRepPrimAPI_MakeCylinder (1, 1).Shape(), TopAbs_SOLID);
    IFCWGTopo_BodyRun aRun (aCylinder);
    aRun.Representation.SetAppearance (aCylinder, THE_BLUE);
    aRun.Representation.SetAppearance (First (aCylinder, TopAbs_FACE), THE_GREEN);
    const auto anItem = aRun.Convert();
    ASSERT_TRUE (anItem);
    const auto aRepresentation = CreateShapeRepresentation (aRun.Part->myContext, Base_String ("Body"),
                                                            Base_String ("AdvancedBrep"),
                                                            Base_Vector<IFCSchema_IfcRepresentationItemHandle> { anItem });
    IFCWG_StyledItemsCreator aCreator (aRun.Part->myItemStyles);
    aRepresentation->Accept (aCreator, true);
    // The second walk meets the same items again and must add nothing to the two styled items of
    // the first.
    aRepresentation->Accept (aCreator, true);
    const auto& aStyled = aCreator.StyledItems();
    ASSERT_EQ (aStyled.size(), 2u);
    // The order follows the walk: the body's item is met before the faces below it.
    EXPECT_EQ (*aStyled[0]->Item, anItem);
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcAdvancedFace> (*aStyled[1]->Item));
    for (const auto& anEntry : aStyled) {
      ASSERT_EQ (anEntry->Styles.size(), 1u);
      EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcPresentationStyleAssignment> (anEntry->Styles[0].Entity()));
    }
  }
  {
    // A faceted B-rep: a plain IfcFace with a style gives no styled item.
    const TopoDS_Shape aBox = First (BRepPrimAPI_MakeBox (1, 1, 1).Shape(), TopAbs_SOLID);
    IFCWGTopo_BodyRun aRun (aBox);
    aRun.Representation.SetAppearance (First (aBox, TopAbs_FACE), THE_GREEN);
    const auto anItem = aRun.Convert();
    ASSERT_TRUE (anItem);
    // Makes sure the face's style was recorded, so that the empty result below comes from the
    // creator and not from a missing record.
    EXPECT_EQ (aRun.Part->myItemStyles.size(), 1u);
    IFCWG_StyledItemsCreator aCreator (aRun.Part->myItemStyles);
    CreateShapeRepresentation (aRun.Part->myContext, Base_String ("Body"), Base_String ("Brep"),
                               Base_Vector<IFCSchema_IfcRepresentationItemHandle> { anItem })
      ->Accept (aCreator, true);
    EXPECT_TRUE (aCreator.StyledItems().empty());
  }
  {
    // A styled curve set of three polylines: the set and each polyline.
    IFCModelWG_PartConverterContext::ItemStyleMap aStyles;
    IFCSchema_IfcGeometricCurveSetHandle aSet = MakeEntity<IFCSchema_IfcGeometricCurveSet>();
    for (int i = 0; i < 3; ++i) {
      aSet->Elements.emplace_back();
      aSet->Elements.back().SetEntity (MakeEntity<IFCSchema_IfcPolyline>());
    }
    const auto aStyle = IFCWG_AppearanceHelper::CreateCurveStyle (THE_BLUE);
    // Only the set has an entry in the map; the polylines can get their style from nowhere but the
    // set.
    aStyles.insert (std::make_pair (IFCSchema_IfcRepresentationItemHandle (aSet), aStyle));
    IFCWG_StyledItemsCreator aCreator (aStyles);
    aSet->Accept (aCreator, true);
    const auto& aStyled = aCreator.StyledItems();
    // One item for the set and one for each of its three polylines, the set first.
    ASSERT_EQ (aStyled.size(), 4u);
    EXPECT_EQ (*aStyled[0]->Item, aSet);
    for (std::size_t i = 0; i < 4; ++i) {
      const auto anAssignment =
        boost::dynamic_pointer_cast<IFCSchema_IfcPresentationStyleAssignment> (aStyled[i]->Styles.at (0).Entity());
      ASSERT_TRUE (anAssignment);
      EXPECT_EQ (anAssignment->Styles.at (0).Entity(), aStyle) << i;
      if (i > 0) {
        // The set takes index 0, so styled item 1 belongs to Elements[0] and item 3 to
        // Elements[2]. Raw pointers are compared because the handles differ in type.
        EXPECT_EQ ((*aStyled[i]->Item).get(), aSet->Elements[i - 1].Entity().get());
      }
    }
  }
}

TEST (IFCWG_Styles, PolyStyles)
{
  // One part serves all the cases below, so their order matters: the case without any style has to
  // run before myStyle is set.
  const auto aPart = IFCWGTopo_MakePart();
  std::array<double, 3> aColour;
  // Without a part style and without an appearance of its own: nothing.
  ModelData_PolyPointSet aPoints ({ gp_XYZ (0, 0, 0) });
  const auto aBare = NewItem();
  AddPolyStyle (*aPart, aPoints, aBare);
  EXPECT_EQ (aPart->myItemStyles.count (aBare), 0u);
  // The part's style for a set without appearance.
  aPart->myStyle = IFCWG_AppearanceHelper::CreateSurfaceStyle (THE_RED);
  const auto aPartStyled = NewItem();
  AddPolyStyle (*aPart, aPoints, aPartStyled);
  EXPECT_EQ (aPart->myItemStyles.find (aPartStyled)->second, aPart->myStyle);
  // Its own appearance: a curve style for polylines, a surface style otherwise.
  ModelData_PolyLineSet aLines;
  aLines.AddPolyLine ({ gp_XYZ (0, 0, 0), gp_XYZ (1, 0, 0) });
  aLines.SetAppearance (THE_BLUE);
  aPoints.SetAppearance (THE_GREEN);
  const auto aLineItem = NewItem(), aPointItem = NewItem();
  AddPolyStyle (*aPart, aLines, aLineItem);
  // The part's red style is still set here, so green shows that a set's own appearance goes before
  // the part's style.
  AddPolyStyle (*aPart, aPoints, aPointItem);
  EXPECT_EQ (Recorded (*aPart, aLineItem, aColour), Curve);
  EXPECT_EQ (aColour, (std::array<double, 3> { 0.0, 0.0, 1.0 }));
  EXPECT_EQ (Recorded (*aPart, aPointItem, aColour), Surface);
  EXPECT_EQ (aColour, (std::array<double, 3> { 0.0, 1.0, 0.0 }));
}

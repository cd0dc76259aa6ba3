/*
 * Derives surface or curve styles for converted shapes from their appearance and kind.
 * AddShapeStyle reaches both the representation and the part's style map through the generator's
 * context; AddSubShapeStyle first sifts out the body's shape, then forwards to it.
 */
#include <IFCWG_Styles.hxx>

#include <Base_GeneratorV2.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCWGTopo_GeneratorContext.hxx>
#include <IFCWG_AppearanceHelper.hxx>

#include <TopoDS_Iterator.hxx>

namespace mirol {
namespace internal {

namespace {

//! The kind that decides the style: a compound counts as its first child (followed down
//! through nested compounds); an empty compound has no kind (TopAbs_SHAPE).
TopAbs_ShapeEnum StyleKind (const TopoDS_Shape& theShape)
{
  // A compound holding a compound whose first child is an edge ends as TopAbs_EDGE, and so gets a
  // curve style.
  TopoDS_Shape aShape = theShape;
  while (aShape.ShapeType() == TopAbs_COMPOUND) {
    TopoDS_Iterator anIter (aShape);
    if (!anIter.More()) {
      return TopAbs_SHAPE;
    }
    aShape = anIter.Value();
  }
  return aShape.ShapeType();
}

}

void AddShapeStyle (const TopoDS_Shape& theShape, const IFCSchema_IfcRepresentationItemHandle& theItem,
                    Base_GeneratorV2& theGenerator)
{
  auto* aContext = dynamic_cast<IFCWGTopo_GeneratorContext*> (theGenerator.Context().get());
  if (aContext == nullptr || !aContext->myPartContext || !theItem || theShape.IsNull()) {
    return;
  }
  // The appearance is looked up for theShape itself, even for a compound; the first child only
  // settles the kind of style.
  const ModelData_Appearance anAppearance = aContext->myRepresentation.Appearance (theShape);
  if (anAppearance.IsNull()) {
    return;
  }
  IFCSchema_IfcPresentationStyleHandle aStyle;
  switch (StyleKind (theShape)) {
    case TopAbs_SOLID:
    case TopAbs_SHELL:
    case TopAbs_FACE:
      aStyle = IFCWG_AppearanceHelper::CreateSurfaceStyle (anAppearance);
      break;
    case TopAbs_WIRE:
    case TopAbs_EDGE:
      aStyle = IFCWG_AppearanceHelper::CreateCurveStyle (anAppearance);
      break;
    // Vertices, compsolids and empty compounds end here with a null style, so nothing is inserted.
    default:
      break;
  }
  if (aStyle) {
    aContext->myPartContext->myItemStyles.insert (std::make_pair (theItem, aStyle));
  }
}

void AddSubShapeStyle (const TopoDS_Shape& theShape, const IFCSchema_IfcRepresentationItemHandle& theItem,
                       Base_GeneratorV2& theGenerator)
{
  auto* aContext = dynamic_cast<IFCWGTopo_GeneratorContext*> (theGenerator.Context().get());
  if (aContext == nullptr) {
    return;
  }
  const TopoDS_Shape& aBody = aContext->myBody.Shape();
  // IsEqual also compares location and orientation, so the body's shape reversed or moved still
  // counts as a sub-shape.
  if (aBody.IsNull() || !aBody.IsEqual (theShape)) {
    AddShapeStyle (theShape, theItem, theGenerator);
  }
}

}
}

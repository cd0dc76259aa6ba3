/*
 * Turns one body's shape into IFC representation items with their styles, and reports what does
 * not convert as messages of a generator. Convert resets the state, makes the body's own generator
 * and guards ConvertBody, which converts a single shape by its body type or hands a compound or
 * compsolid to ConvertContents. There each solid gets a generator of its own, while free sheets,
 * wires and vertices share the body's. Prepare fills the generator's context for the shape about
 * to be converted. Record collects the items and enters their styles in the shared part context.
 */
#include <IFCWGTopo_BodyConverter.hxx>

#include <Algo_Curve.hxx>
#include <Algo_Shape.hxx>
#include <Base_GeneratorHelper.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWGTopo_GeneratorContext.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>
#include <IFCWGTopo_ShapeHelper.hxx>
#include <IFCWG_AppearanceHelper.hxx>
#include <IFCWG_Styles.hxx>
#include <IFC_WriterParametersImpl.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Body.hxx>

#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>

#include <exception>
#include <new>

namespace mirol {
namespace internal {

namespace {

//! True when theEdge's 3D curve is a line (or a trimmed line).
bool IsStraight (const TopoDS_Edge& theEdge)
{
  double aFirst = 0.0, aLast = 0.0;
  Handle (Geom_Curve) aCurve = BRep_Tool::Curve (theEdge, aFirst, aLast);
  if (const auto* aTrimmed = dynamic_cast<const Geom_TrimmedCurve*> (aCurve.get())) {
    aCurve = aTrimmed->BasisCurve();
  }
  return !aCurve.IsNull() && aCurve->DynamicType() == STANDARD_TYPE (Geom_Line);
}

//! The straight edges that bound theShape's faces on cylinders, into theSeams; the seam of a
//! whole cylinder (an edge used twice by its face) stays a line.
void CollectCylinderSeams (const TopoDS_Shape& theShape, TopTools_MapOfShape& theSeams)
{
  for (TopExp_Explorer aFaces (theShape, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    const TopoDS_Face& aFace = TopoDS::Face (aFaces.Current());
    if (BRepAdaptor_Surface (aFace, Standard_False).GetType() != GeomAbs_Cylinder) {
      continue;
    }
    for (TopExp_Explorer anEdges (aFace, TopAbs_EDGE); anEdges.More(); anEdges.Next()) {
      const TopoDS_Edge& anEdge = TopoDS::Edge (anEdges.Current());
      // A degenerated edge has no 3D curve to test, and IsClosed is true for an edge that is the
      // seam of this face.
      if (!BRep_Tool::Degenerated (anEdge) && !BRep_Tool::IsClosed (anEdge, aFace) && IsStraight (anEdge)) {
        // The map ignores orientation, so an edge between two half cylinders, met once from each
        // face, is held once.
        theSeams.Add (anEdge);
      }
    }
  }
}

// The cast is unchecked: the generator must have a context, and it must be an
// IFCWGTopo_GeneratorContext.
IFCWGTopo_GeneratorContext& BodyContext (Base_GeneratorV2& theGenerator)
{
  return *static_cast<IFCWGTopo_GeneratorContext*> (theGenerator.Context().get());
}

//! The sub-shapes of theShape of type theType that lie in no shape of type theAvoid.
std::vector<TopoDS_Shape> FreeShapes (const TopoDS_Shape& theShape, TopAbs_ShapeEnum theType, TopAbs_ShapeEnum theAvoid)
{
  // A sub-shape shared by several parents is visited once for each, so the list can hold it more
  // than once.
  std::vector<TopoDS_Shape> aShapes;
  for (TopExp_Explorer anExplorer (theShape, theType, theAvoid); anExplorer.More(); anExplorer.Next()) {
    aShapes.push_back (anExplorer.Current());
  }
  return aShapes;
}

//! One edge's curve for a curve set: the edge's 3D curve over its range. Messages go to theParent.
IFCSchema_IfcCurveHandle ConvertEdgeCurve (Base_GeneratorV2& theGenerator, const TopoDS_Edge& theEdge,
                                           const TopoDS_Shape& theParent, int theNumber)
{
  double aFirst = 0.0, aLast = 0.0;
  Handle (Geom_Curve) aCurve = BRep_Tool::Curve (theEdge, aFirst, aLast);
  if (aCurve.IsNull()) {
    ReportFailure (theGenerator, theParent, "Edge does not have 3D curve");
    return nullptr;
  }
  // The curve and its range are handed over together and used further as the call leaves them; the
  // message is a note, and the conversion goes on.
  if (Algo_Curve::PreprocessCurve (aCurve, aFirst, aLast)) {
    ReportFailure (theGenerator, theParent, "Curve has been preprocessed");
  }
  Handle (Geom_TrimmedCurve) aTrimmed;
  try {
    // The constructor throws when the range is empty or leaves a curve that is not periodic. The
    // empty handler leaves aTrimmed null, and the test below reports the edge by its number. The
    // last argument brings the range of a periodic curve into its period.
    aTrimmed = new Geom_TrimmedCurve (aCurve, aFirst, aLast, Standard_True, Standard_True);
  } catch (const Standard_Failure&) {
  }
  IFCSchema_IfcCurveHandle anEntity;
  if (aTrimmed.IsNull() || !PasteCurve (theGenerator, aTrimmed, anEntity)) {
    ReportFailure (theGenerator, theParent, "Failed to convert edge %d", theNumber);
    return nullptr;
  }
  return anEntity;
}

//! The curve set of theShape's wires and free edges; null when none converts.
IFCSchema_IfcRepresentationItemHandle ConvertWireframe (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape)
{
  Base_Vector<IFCSchema_IfcGeometricSetSelect> aCurves;
  auto anAppend = [&aCurves] (const IFCSchema_IfcCurveHandle& theCurve) {
    aCurves.emplace_back();
    aCurves.back().SetEntity (theCurve);
  };
  for (TopExp_Explorer aWires (theShape, TopAbs_WIRE); aWires.More(); aWires.Next()) {
    const TopoDS_Shape& aWire = aWires.Current();
    Base_Vector<IFCSchema_IfcSegmentHandle> aSegments;
    // Counts from 1 in each wire and includes edges that fail, so a message names the edge's
    // place: if the second of three fails, it says edge 2 and the other two are still written.
    int aNumber = 0;
    for (TopExp_Explorer anEdges (aWire, TopAbs_EDGE); anEdges.More(); anEdges.Next()) {
      const TopoDS_Edge& anEdge = TopoDS::Edge (anEdges.Current());
      const IFCSchema_IfcCurveHandle aCurve = ConvertEdgeCurve (theGenerator, anEdge, aWire, ++aNumber);
      if (!aCurve) {
        continue;
      }
      IFCSchema_IfcCompositeCurveSegmentHandle aSegment = MakeEntity<IFCSchema_IfcCompositeCurveSegment>();
      aSegment->Transition = IFCSchema_IfcTransitionCode::CONTINUOUS;
      // The curve runs along the edge's geometry, so an edge that the wire uses reversed is marked
      // as running against it.
      aSegment->SameSense = anEdge.Orientation() == TopAbs_FORWARD;
      aSegment->ParentCurve = aCurve;
      aSegments.push_back (aSegment);
    }
    if (!aSegments.empty()) {
      IFCSchema_IfcCompositeCurveHandle aComposite = MakeEntity<IFCSchema_IfcCompositeCurve>();
      aComposite->Segments = std::move (aSegments);
      // U stands for unknown: whether the curve crosses itself is not examined.
      aComposite->SelfIntersect = IFCSchema_IfcLogical::U;
      anAppend (aComposite);
    }
  }
  int aNumber = 0;
  // Leaving out edges under wires keeps those from being written a second time.
  for (TopExp_Explorer anEdges (theShape, TopAbs_EDGE, TopAbs_WIRE); anEdges.More(); anEdges.Next()) {
    const IFCSchema_IfcCurveHandle aCurve =
      ConvertEdgeCurve (theGenerator, TopoDS::Edge (anEdges.Current()), theShape, ++aNumber);
    if (aCurve) {
      anAppend (aCurve);
    }
  }
  if (aCurves.empty()) {
    return nullptr;
  }
  IFCSchema_IfcGeometricCurveSetHandle aSet = MakeEntity<IFCSchema_IfcGeometricCurveSet>();
  aSet->Elements = std::move (aCurves);
  return aSet;
}

//! The surface model of theShape's shells and free faces; null when none converts.
//! Messages go to theBody.
IFCSchema_IfcRepresentationItemHandle ConvertSheet (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape,
                                                    const TopoDS_Shape& theBody)
{
  Base_Vector<IFCSchema_IfcShell> aBoundary;
  const IFCWGTopo_GeneratorContext& aContext = BodyContext (theGenerator);
  const Algo_Shape::PlanarLoopsFinder aLoops = [&aContext] (const TopoDS_Face& theFace, Algo_Shape::PlanarLoops& theLoops) {
    return FindPlanarLoops (aContext, theFace, theLoops);
  };
  int aNumber = 0;
  for (TopExp_Explorer aShells (theShape, TopAbs_SHELL); aShells.More(); aShells.Next()) {
    ++aNumber;
    // A connected face set covers both open and closed shells, so either result of the paste
    // passes the cast. A failed paste or another type gives null, and the loop goes on with the
    // next shell.
    const auto aShell = boost::dynamic_pointer_cast<IFCSchema_IfcConnectedFaceSet> (
      PasteShape (theGenerator, Algo_Shape::OutwardIfClosed (TopoDS::Shell (aShells.Current()), aLoops)));
    if (!aShell) {
      ReportFailure (theGenerator, theBody, "Failed to convert shell %d", aNumber);
      continue;
    }
    aBoundary.emplace_back();
    aBoundary.back().SetEntity (aShell);
  }
  aNumber = 0;
  for (TopExp_Explorer aFaces (theShape, TopAbs_FACE, TopAbs_SHELL); aFaces.More(); aFaces.Next()) {
    ++aNumber;
    const auto aFace = boost::dynamic_pointer_cast<IFCSchema_IfcFace> (PasteShape (theGenerator, aFaces.Current()));
    if (!aFace) {
      ReportFailure (theGenerator, theBody, "Failed to convert  face %d", aNumber);
      continue;
    }
    // A face of its own is written as an open shell of one face (a connected face set
    // that the boundary of a surface model accepts).
    IFCSchema_IfcOpenShellHandle aSet = MakeEntity<IFCSchema_IfcOpenShell>();
    aSet->CfsFaces.push_back (aFace);
    aBoundary.emplace_back();
    aBoundary.back().SetEntity (aSet);
  }
  if (aBoundary.empty()) {
    return nullptr;
  }
  IFCSchema_IfcShellBasedSurfaceModelHandle aModel = MakeEntity<IFCSchema_IfcShellBasedSurfaceModel>();
  aModel->SbsmBoundary = std::move (aBoundary);
  return aModel;
}

//! The point of a vertex; null when it does not convert.
IFCSchema_IfcRepresentationItemHandle ConvertAcorn (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theVertex)
{
  const auto aVertex = boost::dynamic_pointer_cast<IFCSchema_IfcVertexPoint> (PasteShape (theGenerator, theVertex));
  // A vertex's geometry can be another kind of point, and the cast then gives null.
  return aVertex ? boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (aVertex->VertexGeometry)
                 : IFCSchema_IfcRepresentationItemHandle();
}

}

IFCWGTopo_BodyConverter::IFCWGTopo_BodyConverter (const Base_ProgressStatus& theProgress, const ModelData_Body& theBody,
                                                  const ModelData_BRepRepresentation& theRepresentation,
                                                  const std::shared_ptr<IFCModelWG_PartConverterContext>& thePart)
: myProgress (theProgress),
  myBody (theBody),
  myRepresentation (theRepresentation),
  myPartContext (thePart)
{
}

IFCWGTopo_BodyConverter::~IFCWGTopo_BodyConverter() {}

boost::shared_ptr<Base_GeneratorV2> IFCWGTopo_BodyConverter::NewGenerator (const ModelData_Body& theBody)
{
  boost::shared_ptr<Base_GeneratorV2> aGenerator =
    IFCWGTopo_GeneratorHelper::CreateGenerator (myRepresentation, theBody, myPartContext);
  aGenerator->ProgressStatus() = myProgress;
  // Kept even when its shape fails later, as the failure message is held in the generator.
  myGenerators.push_back (aGenerator);
  return aGenerator;
}

void IFCWGTopo_BodyConverter::Prepare (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, bool theFaceted)
{
  IFCWGTopo_GeneratorContext& aContext = BodyContext (theGenerator);
  if (theFaceted) {
    // The value 1 needs both the request and a success of FindFaceLoops; asking alone does not
    // make a shape faceted.
    aContext.myFaceted = FindFaceLoops (aContext, theShape) ? 1u : 0u;
  } else {
    aContext.myFaceted = 0u;
    // The body's generator can serve several shapes in turn, so the loops and seams of the
    // previous one must go.
    aContext.myFaceLoops.Clear();
  }
  aContext.myCylinderSeams.Clear();
  if (aContext.myFaceted != 1) {
    CollectCylinderSeams (theShape, aContext.myCylinderSeams);
  }
  if (myPartContext->myParameters && myPartContext->myParameters->ParallelProcessing()) {
    // Comes last, so the context is complete before concurrent work on the shape starts.
    Base_GeneratorHelper::ApplyConcurrentConversion (theGenerator, theShape);
  }
}

// Keeps the item and offers it styles from the narrowest source to the widest: the shape's own,
// then the body's, then the part's. theShape is null for an item gathered from several loose
// shapes, which has no single shape to take a style from.
void IFCWGTopo_BodyConverter::Record (const IFCSchema_IfcRepresentationItemHandle& theItem,
                                      const TopoDS_Shape& theShape, Base_GeneratorV2& theGenerator, int theType)
{
  myItems.push_back (theItem);
  if (!theShape.IsNull()) {
    AddShapeStyle (theShape, theItem, theGenerator);
  }
  // When theShape is the body itself, AddShapeStyle has dealt with it and this step is skipped. A
  // solid of a compound, or a null shape, differs from the body and gets here; a vertex is left
  // out.
  if (theType != ModelData_Body::Acorn && !myBody.Shape().IsNull() && !myBody.Shape().ToOCC().IsEqual (theShape)) {
    // An item made of part of the body's content: the body's own appearance next.
    const ModelData_Appearance anAppearance = myRepresentation.Appearance (myBody.Shape());
    const IFCSchema_IfcPresentationStyleHandle aStyle = theType == ModelData_Body::Wireframe
                                                          ? IFCWG_AppearanceHelper::CreateCurveStyle (anAppearance)
                                                          : IFCWG_AppearanceHelper::CreateSurfaceStyle (anAppearance);
    if (aStyle) {
      myPartContext->myItemStyles.insert (std::make_pair (theItem, aStyle));
    }
  }
  if (!myPartContext->myAppearance.IsNull()) {
    IFCSchema_IfcPresentationStyleHandle aStyle;
    // Curves need a curve style of their own; sheets and solids share the part's ready style, and
    // for a vertex aStyle stays null.
    if (theType == ModelData_Body::Wireframe) {
      aStyle = IFCWG_AppearanceHelper::CreateCurveStyle (myPartContext->myAppearance);
    } else if (theType == ModelData_Body::Sheet || theType == ModelData_Body::Solid) {
      aStyle = myPartContext->myStyle;
    }
    if (aStyle) {
      myPartContext->myItemStyles.insert (std::make_pair (theItem, aStyle));
    }
  }
}

void IFCWGTopo_BodyConverter::Convert()
{
  // Clears the results of an earlier call; the generator made next is then the first in
  // myGenerators.
  myItem.reset();
  myItems.clear();
  myGenerators.clear();
  myGenerator = NewGenerator (myBody);
  Base_GeneratorV2& aGenerator = *myGenerator;
  const TopoDS_Shape& aBody = myBody.Shape();
  // The drivers' exceptions become messages inside the generator; one of the steps here
  // (preprocessing, topology walks) ends the body with a message, never the caller's loop.
  try {
    // The order of the handlers matters: both out-of-memory types derive from the general types
    // caught after them, and would otherwise end as messages instead of reaching the caller.
    ConvertBody();
  } catch (const Standard_OutOfMemory&) {
    throw;
  } catch (const Standard_Failure& theFailure) {
    // Items recorded before the exception are dropped, so the body does not come out in part.
    myItems.clear();
    const char* aText = theFailure.GetMessageString();
    ReportFailure (aGenerator, aBody, aText != nullptr && *aText != '\0' ? aText : theFailure.DynamicType()->Name());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& theError) {
    myItems.clear();
    ReportFailure (aGenerator, aBody, theError.what());
  }
  // Also reached after a caught exception, so the body then has two messages: the particular one
  // and this.
  if (myItems.empty()) {
    ReportFailure (aGenerator, aBody, "Failed to convert body contents");
    return;
  }
  // The first item stands for the body; a compound can leave more in myItems.
  myItem = myItems.front();
}

void IFCWGTopo_BodyConverter::ConvertBody()
{
  Base_GeneratorV2& aGenerator = *myGenerator;
  const TopoDS_Shape& aBody = myBody.Shape();
  // The simplified shape is converted, while messages and styles go to the body's original shape.
  const TopoDS_Shape aShape = Algo_Shape::TrySimplify (aBody);
  const ModelData_Body::BodyTypeEnum aType = myBody.BodyType();

  // The kind of the simplified shape decides, before the body type is looked at. A null shape
  // passes both branches by, and Convert reports the empty result.
  if (!aShape.IsNull() && (aShape.ShapeType() == TopAbs_COMPOUND || aShape.ShapeType() == TopAbs_COMPSOLID)) {
    ConvertContents (aShape);
  } else if (!aShape.IsNull()) {
    IFCSchema_IfcRepresentationItemHandle anItem;
    switch (aType) {
      case ModelData_Body::Solid:
        Prepare (aGenerator, aShape, true);
        anItem = boost::dynamic_pointer_cast<IFCSchema_IfcManifoldSolidBrep> (PasteShape (aGenerator, aShape));
        if (!anItem) {
          ReportFailure (aGenerator, aBody, "Failed to convert solid body");
        }
        break;
      case ModelData_Body::Acorn:
        Prepare (aGenerator, aShape, false);
        if (!PasteShape (aGenerator, aShape)) {
          ReportFailure (aGenerator, aBody, "Failed to convert acorn body");
        } else {
          anItem = ConvertAcorn (aGenerator, aShape);
        }
        break;
      case ModelData_Body::Sheet:
        Prepare (aGenerator, aShape, true);
        anItem = ConvertSheet (aGenerator, aShape, aBody);
        break;
      case ModelData_Body::Wireframe:
        Prepare (aGenerator, aShape, false);
        anItem = ConvertWireframe (aGenerator, aShape);
        break;
      default:
        break;
    }
    if (anItem) {
      Record (anItem, aBody, aGenerator, aType);
    }
  }
}

void IFCWGTopo_BodyConverter::ConvertContents (const TopoDS_Shape& theShape)
{
  // Each solid with a generator of its own.
  for (TopExp_Explorer aSolids (theShape, TopAbs_SOLID); aSolids.More(); aSolids.Next()) {
    const TopoDS_Shape& aSolid = aSolids.Current();
    // Faceting and seams are kept in the generator's context, so one of its own lets a solid be
    // faceted while its neighbour is not, and its messages stay with it.
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = NewGenerator (ModelData_Body (aSolid));
    Prepare (*aGenerator, aSolid, true);
    const IFCSchema_IfcRepresentationItemHandle anItem =
      boost::dynamic_pointer_cast<IFCSchema_IfcManifoldSolidBrep> (PasteShape (*aGenerator, aSolid));
    if (!anItem) {
      ReportFailure (*aGenerator, aSolid, "Failed to convert solid body");
      continue;
    }
    Record (anItem, aSolid, *aGenerator, ModelData_Body::Solid);
  }
  Base_GeneratorV2& aGenerator = *myGenerator;
  // Shells and faces outside solids.
  std::vector<TopoDS_Shape> aSheets = FreeShapes (theShape, TopAbs_SHELL, TopAbs_SOLID);
  // Loose faces join the free shells: a compound of one solid, one shell and one face gives a
  // solid item and one surface model with two shells.
  for (const TopoDS_Shape& aFace : FreeShapes (theShape, TopAbs_FACE, TopAbs_SHELL)) {
    aSheets.push_back (aFace);
  }
  if (!aSheets.empty()) {
    const TopoDS_Compound aSheet = Algo_Shape::MakeCompound (aSheets);
    Prepare (aGenerator, aSheet, true);
    if (const IFCSchema_IfcRepresentationItemHandle anItem = ConvertSheet (aGenerator, aSheet, myBody.Shape())) {
      Record (anItem, TopoDS_Shape(), aGenerator, ModelData_Body::Sheet);
    }
  }
  // Wires and edges outside faces.
  std::vector<TopoDS_Shape> aWires = FreeShapes (theShape, TopAbs_WIRE, TopAbs_FACE);
  for (const TopoDS_Shape& anEdge : FreeShapes (theShape, TopAbs_EDGE, TopAbs_WIRE)) {
    aWires.push_back (anEdge);
  }
  if (!aWires.empty()) {
    if (const IFCSchema_IfcRepresentationItemHandle anItem = ConvertWireframe (aGenerator, Algo_Shape::MakeCompound (aWires))) {
      Record (anItem, TopoDS_Shape(), aGenerator, ModelData_Body::Wireframe);
    }
  }
  // Vertices outside edges.
  for (const TopoDS_Shape& aVertex : FreeShapes (theShape, TopAbs_VERTEX, TopAbs_EDGE)) {
    // Each vertex becomes an item of its own, unlike the sheets and wires, which are gathered into
    // one item per kind.
    if (const IFCSchema_IfcRepresentationItemHandle anItem = ConvertAcorn (aGenerator, aVertex)) {
      Record (anItem, aVertex, aGenerator, ModelData_Body::Acorn);
    } else {
      ReportFailure (aGenerator, aVertex, "Failed to convert acorn body");
    }
  }
}

}
}

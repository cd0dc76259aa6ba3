/*
 * Builds the IFC entities of an export. The creators make a new entity through MakeEntity, fill
 * the attributes their arguments supply and return its handle; larger ones are composed from
 * smaller ones, as placements are from points and directions. The default placement and the
 * identity operator are the exceptions: each is made once and shared by all callers until the
 * process ends. List arguments are copied, while the entities their handles refer to stay shared.
 * Handle arguments are not checked for null here, and lengths are stored as given except where a
 * factor is passed in.
 */
#include <IFCWG_Helper.hxx>

#include <Base_Helper.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <gp_Mat.hxx>
#include <gp_XYZ.hxx>

#include <ctime>

namespace mirol {
namespace internal {

namespace {

// The result has its own storage, so later additions to the source list do not reach the entity
// that holds the copy. Handles in both lists still refer to the same entities.
template <class T>
Base_Vector<T> Copy (const Base_Vector<T>& theList)
{
  return Base_Vector<T> (theList.begin(), theList.end());
}

//! A new entity of type Entity whose list attribute theList (declared on Entity or on one
//! of its supertypes) holds a copy of theItems.
template <class Entity, class Owner, class List, class T>
boost::intrusive_ptr<Entity> MakeWithList (List Owner::*theList, const Base_Vector<T>& theItems)
{
  // Owner is deduced apart from Entity because a pointer to an inherited member has the type of
  // the class that declares the member. With a single template parameter, a list declared on a
  // supertype would not match.
  boost::intrusive_ptr<Entity> anEntity = MakeEntity<Entity>();
  (*anEntity).*theList = Copy (theItems);
  return anEntity;
}

Base_String Text (const char* theText)
{
  return Base_String (theText);
}

// These three strings end up in the application entity of CreateOwnerHistory, where they are also
// joined into its full name.
const char* const THE_PRODUCT = "Quillmark";
const char* const THE_VERSION = "3.24.20";
const char* const THE_MAKER_ADDRESS = "https://quillmark.example.org";

}

// Coordinates are not scaled, so the caller converts them to the file's length unit first, as
// CreatePlacementFromTransformation does. Three values are always written, which makes this a 3D
// point.
IFCSchema_IfcCartesianPointHandle CreateCartesianPoint (double theX, double theY, double theZ)
{
  IFCSchema_IfcCartesianPointHandle aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
  aPoint->Coordinates = { theX, theY, theZ };
  return aPoint;
}

// The ratios are kept as passed and not normalised: (0, 0, 2) stays (0, 0, 2). Only the direction
// has a meaning in IFC, not the length.
IFCSchema_IfcDirectionHandle CreateDirection (double theX, double theY, double theZ)
{
  IFCSchema_IfcDirectionHandle aDirection = MakeEntity<IFCSchema_IfcDirection>();
  aDirection->DirectionRatios = { theX, theY, theZ };
  return aDirection;
}

IFCSchema_IfcAxis2Placement3DHandle DefaultAxis2Placement3D()
{
  // Kept until the process ends and never destroyed: a static handle could be released
  // after the statics that entity destruction relies on.
  static const IFCSchema_IfcAxis2Placement3DHandle* const aPlacement = [] {
    // All callers get this one entity, so changing it through a returned handle changes it for
    // everyone. It also outlives a single export: a rank left on it would make
    // IFCWG_EntityAppender skip it in the next one, which is why ranks have to be reset.
    IFCSchema_IfcAxis2Placement3DHandle anAxes = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
    anAxes->Location = CreateCartesianPoint (0.0, 0.0, 0.0);
    anAxes->Axis = CreateDirection (0.0, 0.0, 1.0);
    anAxes->RefDirection = CreateDirection (1.0, 0.0, 0.0);
    return new IFCSchema_IfcAxis2Placement3DHandle (anAxes);
  }();
  return *aPlacement;
}

// The line's parametrisation comes from theVector, whose magnitude sets the length of one
// parameter step: with magnitude 2, parameter 3 lies 6 from thePoint. Trims passed to
// CreateTrimmedCurve must be computed for that same vector.
IFCSchema_IfcLineHandle CreateLine (const IFCSchema_IfcCartesianPointHandle& thePoint, const IFCSchema_IfcVectorHandle& theVector)
{
  IFCSchema_IfcLineHandle aLine = MakeEntity<IFCSchema_IfcLine>();
  aLine->Pnt = thePoint;
  aLine->Dir = theVector;
  return aLine;
}

IFCSchema_IfcTrimmedCurveHandle CreateTrimmedCurve (const IFCSchema_IfcCurveHandle& theBasis,
                                                    const IFCSchema_IfcTrimmingSelect& theTrim1,
                                                    const IFCSchema_IfcTrimmingSelect& theTrim2)
{
  IFCSchema_IfcTrimmedCurveHandle aCurve = MakeEntity<IFCSchema_IfcTrimmedCurve>();
  aCurve->BasisCurve = theBasis;
  aCurve->Trim1.push_back (theTrim1);
  aCurve->Trim2.push_back (theTrim2);
  // The curve runs from theTrim1 to theTrim2 along the basis curve's own direction, so trims 0 and
  // 5 on a line give the piece from 0 up to 5. The preference below is fixed to PARAMETER, so
  // callers should supply the trims as parameter values.
  aCurve->SenseAgreement = true;
  aCurve->MasterRepresentation = IFCSchema_IfcTrimmingPreference::PARAMETER;
  return aCurve;
}

// theType is not checked. IFC requires CURVE for a profile used by the two swept surface creators
// below, whereas AREA describes a filled section.
IFCSchema_IfcArbitraryOpenProfileDefHandle CreateArbitraryOpenProfileDef (const IFCSchema_IfcBoundedCurveHandle& theCurve,
                                                                          IFCSchema_IfcProfileTypeEnum theType)
{
  IFCSchema_IfcArbitraryOpenProfileDefHandle aProfile = MakeEntity<IFCSchema_IfcArbitraryOpenProfileDef>();
  aProfile->ProfileType = theType;
  aProfile->Curve = theCurve;
  return aProfile;
}

// Accepts any curve, unlike the open profile, which takes a bounded one. Whether theCurve really
// closes is for the caller to ensure.
IFCSchema_IfcArbitraryClosedProfileDefHandle CreateArbitraryClosedProfileDef (const IFCSchema_IfcCurveHandle& theCurve,
                                                                              IFCSchema_IfcProfileTypeEnum theType)
{
  IFCSchema_IfcArbitraryClosedProfileDefHandle aProfile = MakeEntity<IFCSchema_IfcArbitraryClosedProfileDef>();
  aProfile->ProfileType = theType;
  aProfile->OuterCurve = theCurve;
  return aProfile;
}

// With boost::none as thePosition the attribute stays absent, and the axis and profile are then
// read directly in the coordinates of the surrounding representation. When a position is given,
// both are relative to it.
IFCSchema_IfcSurfaceOfRevolutionHandle
CreateSurfaceOfRevolution (const IFCSchema_IfcAxis1PlacementHandle& theAxis, const IFCSchema_IfcProfileDefHandle& theProfile,
                           const boost::optional<IFCSchema_IfcAxis2Placement3DHandle>& thePosition)
{
  IFCSchema_IfcSurfaceOfRevolutionHandle aSurface = MakeEntity<IFCSchema_IfcSurfaceOfRevolution>();
  aSurface->AxisPosition = theAxis;
  aSurface->SweptCurve = theProfile;
  aSurface->Position = thePosition;
  return aSurface;
}

IFCSchema_IfcSurfaceOfLinearExtrusionHandle
CreateSurfaceOfLinearExtrusion (const IFCSchema_IfcDirectionHandle& theDirection, const IFCSchema_IfcProfileDefHandle& theProfile,
                                double theDepth, const boost::optional<IFCSchema_IfcAxis2Placement3DHandle>& thePosition)
{
  IFCSchema_IfcSurfaceOfLinearExtrusionHandle aSurface = MakeEntity<IFCSchema_IfcSurfaceOfLinearExtrusion>();
  aSurface->ExtrudedDirection = theDirection;
  aSurface->SweptCurve = theProfile;
  // The depth alone sets how far the profile is swept, because the magnitude of the direction does
  // not count. It must be positive and in the file's length unit; a sweep the other way needs a
  // reversed direction.
  aSurface->Depth = theDepth;
  aSurface->Position = thePosition;
  return aSurface;
}

IFCSchema_IfcVertexPointHandle CreateVertexPoint (const IFCSchema_IfcPointHandle& thePoint)
{
  IFCSchema_IfcVertexPointHandle aVertex = MakeEntity<IFCSchema_IfcVertexPoint>();
  aVertex->VertexGeometry = thePoint;
  return aVertex;
}

// The underlying edge is shared, not copied, so two faces can use it in opposite senses. With
// theOrientation false, an edge from A to B is walked from B to A.
IFCSchema_IfcOrientedEdgeHandle CreateOrientedEdge (const IFCSchema_IfcEdgeHandle& theEdge, bool theOrientation)
{
  IFCSchema_IfcOrientedEdgeHandle anEdge = MakeEntity<IFCSchema_IfcOrientedEdge>();
  anEdge->EdgeElement = theEdge;
  anEdge->Orientation = theOrientation;
  return anEdge;
}

// The order of theEdges is kept and matters: taken with its orientation, each edge has to start
// where the previous one ends, and the last has to lead back to the first. Nothing here sorts or
// checks them.
IFCSchema_IfcEdgeLoopHandle CreateEdgeLoop (const Base_Vector<IFCSchema_IfcOrientedEdgeHandle>& theEdges)
{
  return MakeWithList<IFCSchema_IfcEdgeLoop> (&IFCSchema_IfcEdgeLoop::EdgeList, theEdges);
}

// Closure is not tested here; the caller picks this or CreateOpenShell according to what the faces
// form.
IFCSchema_IfcClosedShellHandle CreateClosedShell (const Base_Vector<IFCSchema_IfcFaceHandle>& theFaces)
{
  return MakeWithList<IFCSchema_IfcClosedShell> (&IFCSchema_IfcClosedShell::CfsFaces, theFaces);
}

IFCSchema_IfcOpenShellHandle CreateOpenShell (const Base_Vector<IFCSchema_IfcFaceHandle>& theFaces)
{
  return MakeWithList<IFCSchema_IfcOpenShell> (&IFCSchema_IfcOpenShell::CfsFaces, theFaces);
}

// The loop closes by itself from the last point to the first, so the first point must not be
// repeated: a square is passed as four points, not five.
IFCSchema_IfcPolyLoopHandle CreatePolyLoop (const Base_Vector<IFCSchema_IfcCartesianPointHandle>& thePoints)
{
  return MakeWithList<IFCSchema_IfcPolyLoop> (&IFCSchema_IfcPolyLoop::Polygon, thePoints);
}

IFCSchema_IfcFaceHandle CreateFace (const IFCSchema_IfcFaceBoundHandle& theBound)
{
  IFCSchema_IfcFaceHandle aFace = MakeEntity<IFCSchema_IfcFace>();
  // Only one bound is added. A face with holes needs its further bounds appended to Bounds by the
  // caller.
  aFace->Bounds.push_back (theBound);
  return aFace;
}

// The identifier and type are independent optionals, and boost::none leaves the attribute absent.
// theContext is shared by handle, so many representations can refer to one context.
IFCSchema_IfcShapeRepresentationHandle
CreateShapeRepresentation (const IFCSchema_IfcRepresentationContextHandle& theContext,
                           const boost::optional<Base_String>& theIdentifier, const boost::optional<Base_String>& theType,
                           const Base_Vector<IFCSchema_IfcRepresentationItemHandle>& theItems)
{
  IFCSchema_IfcShapeRepresentationHandle aRepresentation = MakeEntity<IFCSchema_IfcShapeRepresentation>();
  aRepresentation->ContextOfItems = theContext;
  aRepresentation->RepresentationIdentifier = theIdentifier;
  aRepresentation->RepresentationType = theType;
  aRepresentation->Items = Copy (theItems);
  return aRepresentation;
}

IFCSchema_IfcStyledItemHandle CreateStyledItem (const boost::optional<IFCSchema_IfcRepresentationItemHandle>& theItem,
                                                const IFCSchema_IfcPresentationStyleHandle& theStyle)
{
  // The style is not attached directly: it goes into an assignment and the assignment into the
  // styled item. With boost::none as theItem the result names no geometry, the form used for the
  // style of a material in CreateMaterialDefinitionRepresentation.
  IFCSchema_IfcPresentationStyleAssignmentHandle anAssignment = MakeEntity<IFCSchema_IfcPresentationStyleAssignment>();
  anAssignment->Styles.emplace_back (theStyle);
  IFCSchema_IfcStyledItemHandle aStyled = MakeEntity<IFCSchema_IfcStyledItem>();
  aStyled->Item = theItem;
  aStyled->Styles.emplace_back (anAssignment);
  return aStyled;
}

// The reflectance method is not set here, so the caller has to do it, as IFCWG_AppearanceHelper
// does with BLINN. An absent transparency differs from 0, which is written out as a value.
IFCSchema_IfcSurfaceStyleRenderingHandle CreateSurfaceStyleRendering (const IFCSchema_IfcColourRgbHandle& theColour,
                                                                      const boost::optional<double>& theTransparency)
{
  IFCSchema_IfcSurfaceStyleRenderingHandle aRendering = MakeEntity<IFCSchema_IfcSurfaceStyleRendering>();
  aRendering->SurfaceColour = theColour;
  aRendering->Transparency = theTransparency;
  return aRendering;
}

IFCSchema_IfcPropertySingleValueHandle CreatePropertySingleValue (const Base_String& theName,
                                                                  const boost::optional<IFCSchema_IfcValue>& theValue,
                                                                  const boost::optional<IFCSchema_IfcUnit>& theUnit,
                                                                  const boost::optional<Base_String>& theDescription)
{
  IFCSchema_IfcPropertySingleValueHandle aProperty = MakeEntity<IFCSchema_IfcPropertySingleValue>();
  aProperty->Name = theName;
  aProperty->NominalValue = theValue;
  aProperty->Unit = theUnit;
  // The description goes to the attribute called Specification, here and in CreateComplexProperty.
  // An absent theUnit leaves the value to be read in the project's units.
  aProperty->Specification = theDescription;
  return aProperty;
}

IFCSchema_IfcComplexPropertyHandle CreateComplexProperty (const Base_Vector<IFCSchema_IfcPropertyHandle>& theProperties,
                                                          const Base_String& theName,
                                                          const boost::optional<Base_String>& theDescription)
{
  IFCSchema_IfcComplexPropertyHandle aProperty = MakeEntity<IFCSchema_IfcComplexProperty>();
  aProperty->HasProperties = Copy (theProperties);
  aProperty->Name = theName;
  aProperty->Specification = theDescription;
  return aProperty;
}

// The properties may be single values or complex ones, since the list holds handles of their
// common supertype. The list should not be empty, as IFC asks for at least one property in a set.
IFCSchema_IfcPropertySetHandle CreatePropertySet (const Base_Vector<IFCSchema_IfcPropertyHandle>& theProperties,
                                                  const boost::optional<Base_String>& theName,
                                                  const IFCSchema_IfcOwnerHistoryHandle& theHistory)
{
  IFCSchema_IfcPropertySetHandle aSet = MakeEntity<IFCSchema_IfcPropertySet>();
  aSet->HasProperties = Copy (theProperties);
  aSet->Name = theName;
  aSet->OwnerHistory = theHistory;
  return aSet;
}

IFCSchema_IfcRelDefinesByPropertiesHandle CreateRelDefinesByProperties (const IFCSchema_IfcObjectDefinitionHandle& theObject,
                                                                        const IFCSchema_IfcPropertySetDefinitionSelect& theDefinition,
                                                                        const IFCSchema_IfcOwnerHistoryHandle& theHistory)
{
  IFCSchema_IfcRelDefinesByPropertiesHandle aRelation = MakeEntity<IFCSchema_IfcRelDefinesByProperties>();
  // One relation links one object to one definition. To let several objects share a property set,
  // the caller adds them to RelatedObjects.
  aRelation->RelatedObjects.push_back (theObject);
  aRelation->RelatingPropertyDefinition = theDefinition;
  aRelation->OwnerHistory = theHistory;
  return aRelation;
}

// Units and contexts are global to the file, so lengths handed to the other creators must already
// be in the length unit found in theUnits.
IFCSchema_IfcProjectHandle CreateProject (const Base_Vector<IFCSchema_IfcRepresentationContextHandle>& theContexts,
                                          const IFCSchema_IfcUnitAssignmentHandle& theUnits,
                                          const IFCSchema_IfcOwnerHistoryHandle& theHistory)
{
  IFCSchema_IfcProjectHandle aProject = MakeEntity<IFCSchema_IfcProject>();
  aProject->RepresentationContexts = Copy (theContexts);
  aProject->UnitsInContext = theUnits;
  aProject->OwnerHistory = theHistory;
  return aProject;
}

IFCSchema_IfcRelAggregatesHandle CreateRelAggregates (const boost::optional<Base_String>& theName,
                                                      const IFCSchema_IfcObjectDefinitionHandle& theRelating,
                                                      const IFCSchema_IfcOwnerHistoryHandle& theHistory)
{
  IFCSchema_IfcRelAggregatesHandle aRelation = MakeEntity<IFCSchema_IfcRelAggregates>();
  aRelation->Name = theName;
  // Only the whole is set here. The parts are left for the caller to add to the relation's
  // RelatedObjects.
  aRelation->RelatingObject = theRelating;
  aRelation->OwnerHistory = theHistory;
  return aRelation;
}

IFCSchema_IfcRelContainedInSpatialStructureHandle
CreateRelContainedInSpatialStructure (const boost::intrusive_ptr<IFCSchema_BaseEntity>& theStructure,
                                      const IFCSchema_IfcOwnerHistoryHandle& theHistory)
{
  IFCSchema_IfcRelContainedInSpatialStructureHandle aRelation = MakeEntity<IFCSchema_IfcRelContainedInSpatialStructure>();
  // The structure comes in as a general entity handle. The cast gives null for an entity that is
  // not a spatial element, and the relation is still returned, so the caller must pass a spatial
  // one. The contained elements are added afterwards through SetRelatedElements.
  aRelation->RelatingStructure = boost::dynamic_pointer_cast<IFCSchema_IfcSpatialElement> (theStructure);
  aRelation->OwnerHistory = theHistory;
  return aRelation;
}

void SetRelatedElements (const IFCSchema_IfcRelContainedInSpatialStructureHandle& theRelation,
                         const Base_Vector<IFCSchema_IfcProductHandle>& theElements)
{
  // Passing the relation's own list back in is recognised by its address and needs no copy.
  // Otherwise the previous elements are replaced, not extended; an empty list clears them.
  if (&theRelation->RelatedElements != &theElements) {
    theRelation->RelatedElements = Copy (theElements);
  }
}

IFCSchema_IfcRelAssociatesMaterialHandle CreateRelAssociatesMaterial (const IFCSchema_IfcMaterialSelect& theMaterial,
                                                                      const Base_Vector<IFCSchema_IfcDefinitionSelect>& theObjects,
                                                                      const IFCSchema_IfcOwnerHistoryHandle& theHistory)
{
  IFCSchema_IfcRelAssociatesMaterialHandle aRelation = MakeEntity<IFCSchema_IfcRelAssociatesMaterial>();
  aRelation->RelatingMaterial = theMaterial;
  aRelation->RelatedObjects = Copy (theObjects);
  aRelation->OwnerHistory = theHistory;
  return aRelation;
}

// Several mapped items can share one theSource and so reuse its geometry, each placed by its own
// theTarget. IdentityTransformationOperator supplies a target that leaves the geometry where it
// is.
IFCSchema_IfcMappedItemHandle CreateMappedItem (const IFCSchema_IfcRepresentationMapHandle& theSource,
                                                const IFCSchema_IfcCartesianTransformationOperatorHandle& theTarget)
{
  IFCSchema_IfcMappedItemHandle anItem = MakeEntity<IFCSchema_IfcMappedItem>();
  anItem->MappingSource = theSource;
  anItem->MappingTarget = theTarget;
  return anItem;
}

// theOrigin is the frame in the mapped representation that a mapped item's target operator carries
// to its new place. With the default placement as origin, the operator acts on the coordinates as
// they are.
IFCSchema_IfcRepresentationMapHandle CreateRepresentationMap (const IFCSchema_IfcAxis2Placement& theOrigin,
                                                              const IFCSchema_IfcRepresentationHandle& theRepresentation)
{
  IFCSchema_IfcRepresentationMapHandle aMap = MakeEntity<IFCSchema_IfcRepresentationMap>();
  aMap->MappingOrigin = theOrigin;
  aMap->MappedRepresentation = theRepresentation;
  return aMap;
}

IFCSchema_IfcProductDefinitionShapeHandle CreateProductDefinitionShape (const Base_Vector<IFCSchema_IfcRepresentationHandle>& theRepresentations)
{
  return MakeWithList<IFCSchema_IfcProductDefinitionShape> (&IFCSchema_IfcProductDefinitionShape::Representations, theRepresentations);
}

IFCSchema_IfcMaterialDefinitionRepresentationHandle
CreateMaterialDefinitionRepresentation (const IFCSchema_IfcRepresentationContextHandle& theContext,
                                        const IFCSchema_IfcStyledItemHandle& theItem, const IFCSchema_IfcMaterialHandle& theMaterial)
{
  // The style reaches the material in two steps: the styled item goes into a styled
  // representation, and that into the representation tied to theMaterial. theContext must be one
  // that belongs to the project, as for a shape representation.
  IFCSchema_IfcStyledRepresentationHandle aStyled = MakeEntity<IFCSchema_IfcStyledRepresentation>();
  aStyled->ContextOfItems = theContext;
  aStyled->Items.emplace_back (theItem);
  IFCSchema_IfcMaterialDefinitionRepresentationHandle aRepresentation =
    MakeEntity<IFCSchema_IfcMaterialDefinitionRepresentation>();
  aRepresentation->Representations.emplace_back (aStyled);
  aRepresentation->RepresentedMaterial = theMaterial;
  return aRepresentation;
}

IFCSchema_IfcOwnerHistoryHandle CreateOwnerHistory (const Base_String& thePerson, const Base_String& theOrganization,
                                                    bool theNoTimestamp, IFC_WriterVersion::VersionType theVersion)
{
  IFCSchema_IfcPersonHandle aPerson = MakeEntity<IFCSchema_IfcPerson>();
  aPerson->Identification = thePerson;
  AssignEmptyOptionalString (aPerson->FamilyName);
  AssignEmptyOptionalString (aPerson->GivenName);

  IFCSchema_IfcOrganizationHandle anOwner = MakeEntity<IFCSchema_IfcOrganization>();
  anOwner->Name = theOrganization;

  IFCSchema_IfcPersonAndOrganizationHandle aUser = MakeEntity<IFCSchema_IfcPersonAndOrganization>();
  aUser->ThePerson = aPerson;
  aUser->TheOrganization = anOwner;

  // The developer is a separate organization from the user's, so the owning user and the owning
  // application do not share an entity.
  IFCSchema_IfcOrganizationHandle aDeveloper = MakeEntity<IFCSchema_IfcOrganization>();
  aDeveloper->Name = Text (THE_PRODUCT);

  IFCSchema_IfcApplicationHandle anApplication = MakeEntity<IFCSchema_IfcApplication>();
  anApplication->ApplicationDeveloper = aDeveloper;
  anApplication->Version = Text (THE_VERSION);
  anApplication->ApplicationFullName =
    Text (THE_PRODUCT) + Text (" ") + Text (THE_VERSION) + Text (" (") + Text (THE_MAKER_ADDRESS) + Text (")");
  anApplication->ApplicationIdentifier = Text (THE_PRODUCT);

  IFCSchema_IfcOwnerHistoryHandle aHistory = MakeEntity<IFCSchema_IfcOwnerHistory>();
  aHistory->OwningUser = aUser;
  aHistory->OwningApplication = anApplication;
  // The enumeration of IFC2X3 has no NOTDEFINED, so that version gets NOCHANGE; writing NOTDEFINED
  // there would give a value outside its schema.
  aHistory->ChangeAction = theVersion == IFC_WriterVersion::IFC2X3 ? IFCSchema_IfcChangeActionEnum::NOCHANGE
                                                                    : IFCSchema_IfcChangeActionEnum::NOTDEFINED;
  // With theNoTimestamp the clock is not read and CreationDate keeps what MakeEntity gave it, so
  // the output does not vary with the time of the export.
  if (!theNoTimestamp) {
    const long long aNow = static_cast<long long> (std::time (nullptr));
    // The timestamp attribute is a 32-bit integer. The remainder lies between -2147483646 and
    // 2147483646, and adding the divisor to a negative one makes it positive, so the cast cannot
    // overflow. A time of 2147483648 becomes 1.
    long long aDate = aNow % 2147483647LL;
    if (aDate < 0) {
      aDate += 2147483647LL;
    }
    aHistory->CreationDate = static_cast<std::int32_t> (aDate);
  }
  return aHistory;
}

// Contexts and units.

IFCSchema_IfcGeometricRepresentationContextHandle CreateModelContext()
{
  IFCSchema_IfcGeometricRepresentationContextHandle aContext = MakeEntity<IFCSchema_IfcGeometricRepresentationContext>();
  aContext->ContextType = Text ("Model");
  aContext->CoordinateSpaceDimension = 3;
  aContext->Precision = 1e-7;
  // Uses the shared default placement, so contexts made here refer to one and the same entity for
  // their world coordinate system.
  aContext->WorldCoordinateSystem.SetEntity (DefaultAxis2Placement3D());
  return aContext;
}

namespace {

// boost::none as thePrefix means the plain unit: METRE without a prefix is the metre, with MILLI
// the millimetre.
IFCSchema_IfcSIUnitHandle MakeSIUnit (IFCSchema_IfcUnitEnum theType, IFCSchema_IfcSIUnitName theName,
                                      const boost::optional<IFCSchema_IfcSIPrefix>& thePrefix)
{
  IFCSchema_IfcSIUnitHandle aUnit = MakeEntity<IFCSchema_IfcSIUnit>();
  aUnit->UnitType = theType;
  aUnit->Name = theName;
  aUnit->Prefix = thePrefix;
  return aUnit;
}

// Covers just the units that have no SI form. The codes 0, 1, 2, 6, 7 and 8 are missing because
// CreateLengthUnit turns them into SI units before a name is needed.
const char* LengthUnitName (int theValue)
{
  switch (theValue) {
    case 3: return "INCH";
    case 4: return "FOOT";
    case 5: return "YARD";
    case 9: return "MIL";
    case 10: return "MILE";
    default: return "";
  }
}

}

IFCSchema_IfcNamedUnitHandle CreateLengthUnit (Base_LengthUnit theUnit)
{
  using Prefix = IFCSchema_IfcSIPrefix;
  boost::optional<Prefix> aPrefix;
  // Decides between the two kinds of unit by the numeric value of Base_LengthUnit, so renumbering
  // that enumeration would break this switch and LengthUnitName together.
  switch (static_cast<int> (theUnit)) {
    case 0: aPrefix = Prefix::MILLI; break;
    case 1: aPrefix = Prefix::CENTI; break;
    // The metre leaves the prefix unset, which is a valid result and not a failure.
    case 2: break;
    case 6: aPrefix = Prefix::MICRO; break;
    case 7: aPrefix = Prefix::DECI; break;
    case 8: aPrefix = Prefix::KILO; break;
    default: return CreateConversionBasedLengthUnit (theUnit);
  }
  return MakeSIUnit (IFCSchema_IfcUnitEnum::LENGTHUNIT, IFCSchema_IfcSIUnitName::METRE, aPrefix);
}

IFCSchema_IfcConversionBasedUnitHandle CreateConversionBasedLengthUnit (Base_LengthUnit theUnit)
{
  IFCSchema_IfcDimensionalExponentsHandle aDimensions = MakeEntity<IFCSchema_IfcDimensionalExponents>();
  // A length has exponent 1 in the length dimension, and no other dimension is set here.
  aDimensions->LengthExponent = 1;

  IFCSchema_IfcLengthMeasureEntityHandle aValue = MakeEntity<IFCSchema_IfcLengthMeasureEntity>();
  // The factor is paired with the millimetre below, so the coefficient has to be the unit's size
  // in millimetres; an inch needs 25.4. Changing the component unit without converting the value
  // would rescale the whole model.
  aValue->Value() = Base_Helper::UnitCoef (theUnit);
  IFCSchema_IfcMeasureWithUnitHandle aFactor = MakeEntity<IFCSchema_IfcMeasureWithUnit>();
  aFactor->ValueComponent.SetEntity (aValue);
  aFactor->UnitComponent.SetEntity (
    MakeSIUnit (IFCSchema_IfcUnitEnum::LENGTHUNIT, IFCSchema_IfcSIUnitName::METRE, IFCSchema_IfcSIPrefix::MILLI));

  IFCSchema_IfcConversionBasedUnitHandle aUnit = MakeEntity<IFCSchema_IfcConversionBasedUnit>();
  aUnit->Dimensions = aDimensions;
  aUnit->UnitType = IFCSchema_IfcUnitEnum::LENGTHUNIT;
  aUnit->Name = Text (LengthUnitName (static_cast<int> (theUnit)));
  aUnit->ConversionFactor = aFactor;
  return aUnit;
}

IFCSchema_IfcDerivedUnitHandle CreateDerivedUnit (const IFCSchema_IfcNamedUnitHandle& theBase, int theExponent)
{
  IFCSchema_IfcDerivedUnitElementHandle anElement = MakeEntity<IFCSchema_IfcDerivedUnitElement>();
  anElement->Unit = theBase;
  // The exponent applies to the base unit with its prefix: a millimetre with exponent 2 gives
  // square millimetres. For exponents other than 2 and 3 the unit type is not set here, so the
  // caller has to choose one.
  anElement->Exponent = theExponent;
  IFCSchema_IfcDerivedUnitHandle aUnit = MakeEntity<IFCSchema_IfcDerivedUnit>();
  aUnit->Elements.push_back (anElement);
  // The area and volume units have no derived-unit type of their own: they are typed
  // as user-defined, with their name in UserDefinedType.
  if (theExponent == 2 || theExponent == 3) {
    aUnit->UnitType = IFCSchema_IfcDerivedUnitEnum::USERDEFINED;
    aUnit->UserDefinedType = Text (theExponent == 2 ? "AREA" : "VOLUME");
  }
  return aUnit;
}

// The area and volume units are built from the same base entity as the length unit, so the three
// cannot disagree. They take the parameter and not myBase, which keeps them independent of the
// order in which the members are declared. Time is in seconds whatever the length unit.
IFCWG_Helper::UnitsPack::UnitsPack (const IFCSchema_IfcNamedUnitHandle& theBase)
: myBase (theBase),
  mySquare (CreateDerivedUnit (theBase, 2)),
  myCube (CreateDerivedUnit (theBase, 3)),
  myTime (MakeSIUnit (IFCSchema_IfcUnitEnum::TIMEUNIT, IFCSchema_IfcSIUnitName::SECOND, boost::none))
{
}

Base_String IFCWG_Helper::UTF16ToString (const Base_UTF16String& theString)
{
  return theString.ToUTF8();
}

IFCSchema_IfcAxis2Placement3DHandle CreatePlacementFromTransformation (const gp_Trsf& theTransformation, double theFactor)
{
  const gp_XYZ& aMove = theTransformation.TranslationPart();
  // This part of a gp_Trsf excludes the scale factor, so a scale in theTransformation does not
  // reach the placement.
  const gp_Mat& aRotation = theTransformation.HVectorialPart();
  // Matrix columns count from 1 and hold the images of the axes: column 3 is the new Z, column 1
  // the new X. A quarter turn about Z gives (0, 0, 1) and (0, 1, 0). Y is not stored, as IFC
  // derives it from the other two.
  const gp_XYZ anAxis = aRotation.Column (3);
  const gp_XYZ aRef = aRotation.Column (1);
  IFCSchema_IfcAxis2Placement3DHandle aPlacement = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
  // theFactor is the size of the file's unit in model units and must not be 0: a move of 254 with
  // factor 25.4 is written as 10. The directions below have no length unit and are not divided.
  aPlacement->Location = CreateCartesianPoint (aMove.X() / theFactor, aMove.Y() / theFactor, aMove.Z() / theFactor);
  aPlacement->Axis = CreateDirection (anAxis.X(), anAxis.Y(), anAxis.Z());
  aPlacement->RefDirection = CreateDirection (aRef.X(), aRef.Y(), aRef.Z());
  return aPlacement;
}

IFCSchema_IfcCartesianTransformationOperator3DHandle IdentityTransformationOperator()
{
  // Kept until the process ends and never destroyed (as the default placement).
  static const IFCSchema_IfcCartesianTransformationOperator3DHandle* const anOperator = [] {
    // Shared by all callers like the default placement, so it must not be modified, and its rank
    // has to be reset between exports. An item that needs a real move or scale requires an
    // operator of its own.
    IFCSchema_IfcCartesianTransformationOperator3DHandle anIdentity =
      MakeEntity<IFCSchema_IfcCartesianTransformationOperator3D>();
    anIdentity->Axis1 = CreateDirection (1., 0., 0.);
    anIdentity->Axis2 = CreateDirection (0., 1., 0.);
    anIdentity->Axis3 = CreateDirection (0., 0., 1.);
    anIdentity->LocalOrigin = CreateCartesianPoint (0., 0., 0.);
    anIdentity->Scale = 1.0;
    return new IFCSchema_IfcCartesianTransformationOperator3DHandle (anIdentity);
  }();
  return *anOperator;
}

}
}

#ifndef IFCWG_Helper_HeaderFile
#define IFCWG_Helper_HeaderFile

#include <Base_LengthUnit.hxx>
#include <Base_String.hxx>
#include <Base_UTF16String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFC_WriterVersion.hxx>

#include <boost/optional.hpp>

#include <gp_Trsf.hxx>

#include <memory>

namespace mirol {
namespace internal {

// Entity construction helpers of the export: each makes one entity (the owner history,
// the styled item and the material representation a few) and sets the attributes that
// every caller sets. Handle arguments are shared, lists copied; nothing is checked.

MIROLIFC_EXPORT IFCSchema_IfcCartesianPointHandle CreateCartesianPoint (double theX, double theY, double theZ);
MIROLIFC_EXPORT IFCSchema_IfcDirectionHandle CreateDirection (double theX, double theY, double theZ);
//! The placement at the origin with the Z axis and the X reference direction, one entity
//! shared by the whole process (a new reference on each call).
MIROLIFC_EXPORT IFCSchema_IfcAxis2Placement3DHandle DefaultAxis2Placement3D();
MIROLIFC_EXPORT IFCSchema_IfcLineHandle CreateLine (const IFCSchema_IfcCartesianPointHandle& thePoint,
                                                    const IFCSchema_IfcVectorHandle& theVector);
MIROLIFC_EXPORT IFCSchema_IfcTrimmedCurveHandle CreateTrimmedCurve (const IFCSchema_IfcCurveHandle& theBasis,
                                                                    const IFCSchema_IfcTrimmingSelect& theTrim1,
                                                                    const IFCSchema_IfcTrimmingSelect& theTrim2);
MIROLIFC_EXPORT IFCSchema_IfcArbitraryOpenProfileDefHandle
CreateArbitraryOpenProfileDef (const IFCSchema_IfcBoundedCurveHandle& theCurve, IFCSchema_IfcProfileTypeEnum theType);
MIROLIFC_EXPORT IFCSchema_IfcArbitraryClosedProfileDefHandle
CreateArbitraryClosedProfileDef (const IFCSchema_IfcCurveHandle& theCurve, IFCSchema_IfcProfileTypeEnum theType);
MIROLIFC_EXPORT IFCSchema_IfcSurfaceOfRevolutionHandle
CreateSurfaceOfRevolution (const IFCSchema_IfcAxis1PlacementHandle& theAxis, const IFCSchema_IfcProfileDefHandle& theProfile,
                           const boost::optional<IFCSchema_IfcAxis2Placement3DHandle>& thePosition);
MIROLIFC_EXPORT IFCSchema_IfcSurfaceOfLinearExtrusionHandle
CreateSurfaceOfLinearExtrusion (const IFCSchema_IfcDirectionHandle& theDirection,
                                const IFCSchema_IfcProfileDefHandle& theProfile, double theDepth,
                                const boost::optional<IFCSchema_IfcAxis2Placement3DHandle>& thePosition);
MIROLIFC_EXPORT IFCSchema_IfcVertexPointHandle CreateVertexPoint (const IFCSchema_IfcPointHandle& thePoint);
MIROLIFC_EXPORT IFCSchema_IfcOrientedEdgeHandle CreateOrientedEdge (const IFCSchema_IfcEdgeHandle& theEdge,
                                                                    bool theOrientation);
MIROLIFC_EXPORT IFCSchema_IfcEdgeLoopHandle CreateEdgeLoop (const Base_Vector<IFCSchema_IfcOrientedEdgeHandle>& theEdges);
MIROLIFC_EXPORT IFCSchema_IfcClosedShellHandle CreateClosedShell (const Base_Vector<IFCSchema_IfcFaceHandle>& theFaces);
MIROLIFC_EXPORT IFCSchema_IfcOpenShellHandle CreateOpenShell (const Base_Vector<IFCSchema_IfcFaceHandle>& theFaces);
MIROLIFC_EXPORT IFCSchema_IfcPolyLoopHandle CreatePolyLoop (const Base_Vector<IFCSchema_IfcCartesianPointHandle>& thePoints);
MIROLIFC_EXPORT IFCSchema_IfcFaceHandle CreateFace (const IFCSchema_IfcFaceBoundHandle& theBound);
MIROLIFC_EXPORT IFCSchema_IfcShapeRepresentationHandle
CreateShapeRepresentation (const IFCSchema_IfcRepresentationContextHandle& theContext,
                           const boost::optional<Base_String>& theIdentifier, const boost::optional<Base_String>& theType,
                           const Base_Vector<IFCSchema_IfcRepresentationItemHandle>& theItems);
//! The style is wrapped in one new IfcPresentationStyleAssignment.
MIROLIFC_EXPORT IFCSchema_IfcStyledItemHandle
CreateStyledItem (const boost::optional<IFCSchema_IfcRepresentationItemHandle>& theItem,
                  const IFCSchema_IfcPresentationStyleHandle& theStyle);
MIROLIFC_EXPORT IFCSchema_IfcSurfaceStyleRenderingHandle
CreateSurfaceStyleRendering (const IFCSchema_IfcColourRgbHandle& theColour, const boost::optional<double>& theTransparency);
MIROLIFC_EXPORT IFCSchema_IfcPropertySingleValueHandle
CreatePropertySingleValue (const Base_String& theName, const boost::optional<IFCSchema_IfcValue>& theValue,
                           const boost::optional<IFCSchema_IfcUnit>& theUnit,
                           const boost::optional<Base_String>& theDescription);
MIROLIFC_EXPORT IFCSchema_IfcComplexPropertyHandle
CreateComplexProperty (const Base_Vector<IFCSchema_IfcPropertyHandle>& theProperties, const Base_String& theName,
                       const boost::optional<Base_String>& theDescription);
MIROLIFC_EXPORT IFCSchema_IfcPropertySetHandle
CreatePropertySet (const Base_Vector<IFCSchema_IfcPropertyHandle>& theProperties, const boost::optional<Base_String>& theName,
                   const IFCSchema_IfcOwnerHistoryHandle& theHistory);
MIROLIFC_EXPORT IFCSchema_IfcRelDefinesByPropertiesHandle
CreateRelDefinesByProperties (const IFCSchema_IfcObjectDefinitionHandle& theObject,
                              const IFCSchema_IfcPropertySetDefinitionSelect& theDefinition,
                              const IFCSchema_IfcOwnerHistoryHandle& theHistory);
MIROLIFC_EXPORT IFCSchema_IfcProjectHandle
CreateProject (const Base_Vector<IFCSchema_IfcRepresentationContextHandle>& theContexts,
               const IFCSchema_IfcUnitAssignmentHandle& theUnits, const IFCSchema_IfcOwnerHistoryHandle& theHistory);
MIROLIFC_EXPORT IFCSchema_IfcRelAggregatesHandle CreateRelAggregates (const boost::optional<Base_String>& theName,
                                                                      const IFCSchema_IfcObjectDefinitionHandle& theRelating,
                                                                      const IFCSchema_IfcOwnerHistoryHandle& theHistory);
//! RelatingStructure is theStructure when it is a spatial element, else null.
MIROLIFC_EXPORT IFCSchema_IfcRelContainedInSpatialStructureHandle
CreateRelContainedInSpatialStructure (const boost::intrusive_ptr<IFCSchema_BaseEntity>& theStructure,
                                      const IFCSchema_IfcOwnerHistoryHandle& theHistory);
MIROLIFC_EXPORT void SetRelatedElements (const IFCSchema_IfcRelContainedInSpatialStructureHandle& theRelation,
                                         const Base_Vector<IFCSchema_IfcProductHandle>& theElements);
MIROLIFC_EXPORT IFCSchema_IfcRelAssociatesMaterialHandle
CreateRelAssociatesMaterial (const IFCSchema_IfcMaterialSelect& theMaterial,
                             const Base_Vector<IFCSchema_IfcDefinitionSelect>& theObjects,
                             const IFCSchema_IfcOwnerHistoryHandle& theHistory);
MIROLIFC_EXPORT IFCSchema_IfcMappedItemHandle
CreateMappedItem (const IFCSchema_IfcRepresentationMapHandle& theSource,
                  const IFCSchema_IfcCartesianTransformationOperatorHandle& theTarget);
MIROLIFC_EXPORT IFCSchema_IfcRepresentationMapHandle
CreateRepresentationMap (const IFCSchema_IfcAxis2Placement& theOrigin, const IFCSchema_IfcRepresentationHandle& theRepresentation);
MIROLIFC_EXPORT IFCSchema_IfcProductDefinitionShapeHandle
CreateProductDefinitionShape (const Base_Vector<IFCSchema_IfcRepresentationHandle>& theRepresentations);
MIROLIFC_EXPORT IFCSchema_IfcMaterialDefinitionRepresentationHandle
CreateMaterialDefinitionRepresentation (const IFCSchema_IfcRepresentationContextHandle& theContext,
                                        const IFCSchema_IfcStyledItemHandle& theItem,
                                        const IFCSchema_IfcMaterialHandle& theMaterial);
//! The owner history with its person, organisations and application. CreationDate is 0
//! with theNoTimestamp, else the current time in seconds since 1970 modulo 2147483647.
//! ChangeAction is NOTDEFINED, or NOCHANGE for an IFC2X3 file (which lacks NOTDEFINED), so
//! that the writer need not replace a literal it chose itself.
MIROLIFC_EXPORT IFCSchema_IfcOwnerHistoryHandle CreateOwnerHistory (const Base_String& thePerson,
                                                                    const Base_String& theOrganization,
                                                                    bool theNoTimestamp,
                                                                    IFC_WriterVersion::VersionType theVersion);

// Contexts and units.

//! A new "Model" context: 3 dimensions, precision 1e-7, the shared default placement.
MIROLIFC_EXPORT IFCSchema_IfcGeometricRepresentationContextHandle CreateModelContext();
MIROLIFC_EXPORT IFCSchema_IfcNamedUnitHandle CreateLengthUnit (Base_LengthUnit theUnit);
MIROLIFC_EXPORT IFCSchema_IfcConversionBasedUnitHandle CreateConversionBasedLengthUnit (Base_LengthUnit theUnit);
//! A placement at the translation of theTransformation divided by theFactor, with its
//! rotation's third and first columns as Axis and RefDirection; the scale is ignored.
MIROLIFC_EXPORT IFCSchema_IfcAxis2Placement3DHandle CreatePlacementFromTransformation (const gp_Trsf& theTransformation,
                                                                                       double theFactor);
//! One identity operator shared by the whole process (a new reference on each call).
MIROLIFC_EXPORT IFCSchema_IfcCartesianTransformationOperator3DHandle IdentityTransformationOperator();

class MIROLIFC_EXPORT IFCWG_Helper
{
public:
  //! The units of exported property values, made from one length unit.
  class MIROLIFC_EXPORT UnitsPack
  {
  public:
    explicit UnitsPack (const IFCSchema_IfcNamedUnitHandle& theBase);

    IFCSchema_IfcNamedUnitHandle myBase;
    IFCSchema_IfcDerivedUnitHandle mySquare; //!< the area unit
    IFCSchema_IfcDerivedUnitHandle myCube;   //!< the volume unit
    IFCSchema_IfcSIUnitHandle myTime;
  };

  //! The UTF-8 text of theString.
  static Base_String UTF16ToString (const Base_UTF16String& theString);
};

//! The base unit to the power theExponent. Squares are typed as user-defined "AREA",
//! cubes as "VOLUME"; other powers keep the default unit type.
MIROLIFC_EXPORT IFCSchema_IfcDerivedUnitHandle CreateDerivedUnit (const IFCSchema_IfcNamedUnitHandle& theBase,
                                                                  int theExponent);

}
}

#endif

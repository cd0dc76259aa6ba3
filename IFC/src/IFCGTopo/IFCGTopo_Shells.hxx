#ifndef IFCGTopo_Shells_HeaderFile
#define IFCGTopo_Shells_HeaderFile

#include <IFCGTopo_HandlerScope.hxx>
#include <IFCSchema_Forward.hxx>

namespace mirol {
namespace internal {

//! Solids, shells, surface models and geometric sets of IFC topology: the bodies of the
//! dispatcher's handlers for IfcFacetedBrep, IfcAdvancedBrep, IfcAdvancedBrepWithVoids,
//! IfcConnectedFaceSet, IfcOpenShell, IfcClosedShell, IfcFaceBasedSurfaceModel,
//! IfcShellBasedSurfaceModel, IfcGeometricSet and IfcGeometricCurveSet.
class MIROLIFC_EXPORT IFCGTopo_Shells
{
public:
  //! The solid of the outer shell (and of the voids of an IfcAdvancedBrepWithVoids).
  static void ManifoldSolidBrep (const IFCSchema_IfcManifoldSolidBrep& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The unsewn shell of an open or closed shell, the sewn faces of a plain face set.
  static void ConnectedFaceSet (const IFCSchema_IfcConnectedFaceSet& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The compound of the converted face sets.
  static void FaceBasedSurfaceModel (const IFCSchema_IfcFaceBasedSurfaceModel& theEntity,
                                     const IFCGTopo_HandlerScope& theScope);

  //! The compound of the converted shells.
  static void ShellBasedSurfaceModel (const IFCSchema_IfcShellBasedSurfaceModel& theEntity,
                                      const IFCGTopo_HandlerScope& theScope);

  //! The simplified compound of the converted points, curves and surfaces.
  static void GeometricSet (const IFCSchema_IfcGeometricSet& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! theShell oriented so that, added to a solid, it bounds a void (reversed when it
  //! encloses a positive volume as it is).
  static TopoDS_Shape OrientAsVoid (const TopoDS_Shape& theShell);
};

}
}

#endif

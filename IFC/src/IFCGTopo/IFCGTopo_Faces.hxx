#ifndef IFCGTopo_Faces_HeaderFile
#define IFCGTopo_Faces_HeaderFile

#include <IFCGTopo_FaceSurfaceContext.hxx>
#include <IFCGTopo_HandlerScope.hxx>
#include <IFCSchema_Forward.hxx>

#include <TopoDS_Face.hxx>

namespace mirol {
namespace internal {

//! Faces and face bounds of IFC topology: the bodies of the dispatcher's handlers for
//! IfcFace, IfcFaceSurface, IfcAdvancedFace, IfcFaceBound and IfcFaceOuterBound.
class MIROLIFC_EXPORT IFCGTopo_Faces
{
public:
  //! The loop's wire with the orientation of the bound (set, not composed).
  static void FaceBound (const IFCSchema_IfcFaceBound& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The planar face of the outer bound with the other bounds as holes. An outer polygon
  //! that is not planar gives a compound of planar triangles cut round the holes, a
  //! degenerate one an empty compound (MakePolygonFaces); the face sets count them.
  static void Face (const IFCSchema_IfcFace& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The face on FaceSurface bounded by every bound, in list order.
  static void FaceSurface (const IFCSchema_IfcFaceSurface& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The face on FaceSurface bounded by its outer and other bounds, or a naturally bounded
  //! sphere or torus.
  static void AdvancedFace (const IFCSchema_IfcAdvancedFace& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! Gives every edge of theFace's wires its curve on theFace's surface where it lacks one,
  //! so that faces on non-planar surfaces bounded by edges with 3D curves only are valid.
  //! The edges may be shared with faces converted at the same time: the writes are made
  //! under the generator context's tolerance lock. Planar faces are left as they are.
  static void AddCurvesOnSurface (const TopoDS_Face& theFace, Base_GeneratorV2& theGenerator);
};

}
}

#endif

#ifndef IFCGGeom_SweptSolid_HeaderFile
#define IFCGGeom_SweptSolid_HeaderFile

#include <IFCBase_Export.hxx>

#include <TopoDS_Shape.hxx>

namespace mirol {
namespace internal {

class IFCG_DriverDispatcher;
class IFCSchema_IfcExtrudedAreaSolid;
class IFCSchema_IfcRevolvedAreaSolid;
class IFCSchema_IfcSweptAreaSolid;

//! The handlers of the extruded and the revolved area solid: the profile's face
//! (IFCGTopo_Helper::MakeSweepFaceFromProfile) swept in the solid's local frame, then
//! placed by its Position; the solid is stored as a TopoDS_HShape in the dispatcher's
//! result, or a failure is reported about the solid.
class IFCGGeom_SweptSolid
{
public:
  static void Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcExtrudedAreaSolid& theSolid);
  static void Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcRevolvedAreaSolid& theSolid);

  //! theShape placed by the Position of theSolid (lengths times theUnitCoef): moved by
  //! location, its geometry untouched.
  static TopoDS_Shape Place (const TopoDS_Shape& theShape, const IFCSchema_IfcSweptAreaSolid& theSolid,
                             double theUnitCoef);
};

}
}

#endif

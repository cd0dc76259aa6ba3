#ifndef IFCBIMW_ElementConverter_HeaderFile
#define IFCBIMW_ElementConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>
#include <ModelData_BIMForward.hxx>

namespace mirol {
namespace internal {

//! Makes the bare IFC entity of one BIM object: Name (always present, also when empty),
//! the predefined types and the elevations. Owner history, placement, shape and
//! relations are the export converter's.
class MIROLIFC_EXPORT IFCBIMW_ElementConverter
{
public:
  IFCSchema_IfcBeamHandle Convert (const ModelData_BIMBeam& theObject) const;
  IFCSchema_IfcColumnHandle Convert (const ModelData_BIMColumn& theObject) const;
  IFCSchema_IfcDoorHandle Convert (const ModelData_BIMDoor& theObject) const;
  IFCSchema_IfcFurnitureHandle Convert (const ModelData_BIMFurniture& theObject) const;
  IFCSchema_IfcPlateHandle Convert (const ModelData_BIMPlate& theObject) const;
  IFCSchema_IfcRailingHandle Convert (const ModelData_BIMRailing& theObject) const;
  IFCSchema_IfcRoofHandle Convert (const ModelData_BIMRoof& theObject) const;
  IFCSchema_IfcSlabHandle Convert (const ModelData_BIMSlab& theObject) const;
  IFCSchema_IfcStairHandle Convert (const ModelData_BIMStair& theObject) const;
  IFCSchema_IfcWallHandle Convert (const ModelData_BIMWall& theObject) const;
  IFCSchema_IfcWindowHandle Convert (const ModelData_BIMWindow& theObject) const;
  IFCSchema_IfcBuildingElementProxyHandle Convert (const ModelData_BIMCustomGeometryElement& theObject) const;
  IFCSchema_IfcSiteHandle Convert (const ModelData_BIMSite& theObject) const;
  IFCSchema_IfcBuildingHandle Convert (const ModelData_BIMBuilding& theObject) const;
  IFCSchema_IfcBuildingStoreyHandle Convert (const ModelData_BIMStorey& theObject) const;
  //! PredefinedType present as NOTDEFINED: the attribute is mandatory in IFC2X3.
  IFCSchema_IfcElementAssemblyHandle Convert (const ModelData_BIMCompositeElement& theObject) const;
  IFCSchema_IfcMaterialHandle Convert (const ModelData_BIMMaterial& theObject) const;
};

}
}

#endif

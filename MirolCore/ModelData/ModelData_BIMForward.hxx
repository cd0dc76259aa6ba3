#ifndef ModelData_BIMForward_HeaderFile
#define ModelData_BIMForward_HeaderFile

namespace mirol {

//! The classes of BIM objects, declared for headers that only name them.
class ModelData_BIMBeam;
class ModelData_BIMBuilding;
class ModelData_BIMColumn;
class ModelData_BIMCompositeElement;
class ModelData_BIMCustomGeometryElement;
class ModelData_BIMDoor;
class ModelData_BIMFurniture;
class ModelData_BIMMaterial;
class ModelData_BIMPlate;
class ModelData_BIMRailing;
class ModelData_BIMRoof;
class ModelData_BIMSite;
class ModelData_BIMSlab;
class ModelData_BIMStair;
class ModelData_BIMStorey;
class ModelData_BIMWall;
class ModelData_BIMWindow;

}

#endif

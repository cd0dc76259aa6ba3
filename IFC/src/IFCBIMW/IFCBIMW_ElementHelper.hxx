/*
 * Declares a stateless set of static overloads that map model classifications to IFC enumerations.
 * The argument type alone selects the overload, which lets the converter's template call Convert
 * without knowing which element it handles. The model headers are included in full because the
 * parameter types are nested in the element classes, and a nested type cannot be named from a
 * forward declaration.
 */
#ifndef IFCBIMW_ElementHelper_HeaderFile
#define IFCBIMW_ElementHelper_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Enums.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

namespace mirol {
namespace internal {

//! The predefined types of exported elements from the BIM classifications. A value that
//! has no entry (0 included) gives NOTDEFINED; USERDEFINED is never produced.
class MIROLIFC_EXPORT IFCBIMW_ElementHelper
{
public:
  static IFCSchema_IfcBeamTypeEnum Convert (ModelData_BIMBeam::SubType theValue) noexcept;
  static IFCSchema_IfcColumnTypeEnum Convert (ModelData_BIMColumn::SubType theValue) noexcept;
  static IFCSchema_IfcDoorTypeEnum Convert (ModelData_BIMDoor::SubType theValue) noexcept;
  // Doors have two classifications; their distinct parameter types keep this overload apart from
  // the one for the sub-type.
  static IFCSchema_IfcDoorTypeOperationEnum Convert (ModelData_BIMDoor::OperationType theValue) noexcept;
  static IFCSchema_IfcFurnitureTypeEnum Convert (ModelData_BIMFurniture::SubType theValue) noexcept;
  static IFCSchema_IfcPlateTypeEnum Convert (ModelData_BIMPlate::SubType theValue) noexcept;
  static IFCSchema_IfcSlabTypeEnum Convert (ModelData_BIMSlab::SubType theValue) noexcept;
  // Windows too are classified twice: this result goes to PartitioningType, the sub-type's result
  // to PredefinedType.
  static IFCSchema_IfcWindowTypePartitioningEnum Convert (ModelData_BIMWindow::PartitioningType theValue) noexcept;
  static IFCSchema_IfcRoofTypeEnum Convert (ModelData_BIMRoof::SubType theValue) noexcept;
  static IFCSchema_IfcRailingTypeEnum Convert (ModelData_BIMRailing::SubType theValue) noexcept;
  static IFCSchema_IfcStairTypeEnum Convert (ModelData_BIMStair::SubType theValue) noexcept;
  static IFCSchema_IfcWallTypeEnum Convert (ModelData_BIMWall::SubType theValue) noexcept;
  static IFCSchema_IfcWindowTypeEnum Convert (ModelData_BIMWindow::SubType theValue) noexcept;
};

}
}

#endif

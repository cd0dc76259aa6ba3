#ifndef IFCBIM_ElementHelper_HeaderFile
#define IFCBIM_ElementHelper_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Enums.hxx>

#include <cstdint>

namespace mirol {
namespace internal {

//! The fixed tables from IFC enumeration values to the classification values of the BIM
//! element classes (ModelData_BIMWall::SubType and the like). A value without an entry
//! (USERDEFINED and NOTDEFINED included) gives 0.
class MIROLIFC_EXPORT IFCBIM_ElementHelper
{
public:
  static std::int32_t Convert (IFCSchema_IfcBeamTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcColumnTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcDoorTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcDoorTypeOperationEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcFurnitureTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcPlateTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcSlabTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcWindowTypePartitioningEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcRoofTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcRailingTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcStairTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcWallTypeEnum theValue) noexcept;
  static std::int32_t Convert (IFCSchema_IfcWindowTypeEnum theValue) noexcept;
};

}
}

#endif

#ifndef ModelData_BIMFurniture_HeaderFile
#define ModelData_BIMFurniture_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A piece of furniture of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMFurniture : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMFurniture, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 8 in this order.
  enum SubType
  {
    NotDefined = 0,
    Bed = 1,
    Chair,
    Desk,
    FileCabinet,
    Shelf,
    Sofa,
    Table,
    TechnicalCabinet
  };

  //! A new furniture, null until something is set.
  ModelData_BIMFurniture();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif

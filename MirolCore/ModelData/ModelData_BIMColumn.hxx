#ifndef ModelData_BIMColumn_HeaderFile
#define ModelData_BIMColumn_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A column of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMColumn : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMColumn, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 5 in this order.
  enum SubType
  {
    NotDefined = 0,
    Column = 1,
    PierStem,
    PierStemSegment,
    Pilaster,
    StandColumn
  };

  //! A new column, null until something is set.
  ModelData_BIMColumn();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif

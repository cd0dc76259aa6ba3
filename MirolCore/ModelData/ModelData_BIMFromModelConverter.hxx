#ifndef ModelData_BIMFromModelConverter_HeaderFile
#define ModelData_BIMFromModelConverter_HeaderFile

#include <Base_Export.hxx>

namespace mirol {

class Base_ProgressStatus;
class ModelData_BIMModel;
class ModelData_Model;

//! Converts a product-structure model into a BIM model.
class MIROLCORE_EXPORT ModelData_BIMFromModelConverter
{
public:
  //! Fills theTarget from theSource; false when the conversion was cancelled.
  static bool Convert (const ModelData_Model& theSource, ModelData_BIMModel& theTarget,
                       Base_ProgressStatus& theProgress, bool theFlag);
};

}

#endif

#ifndef ModelData_BIMToModelConverter_HeaderFile
#define ModelData_BIMToModelConverter_HeaderFile

#include <Base_Export.hxx>

namespace mirol {

class Base_ProgressStatus;
class ModelData_BIMModel;
class ModelData_Model;

//! Converts a BIM model into a product-structure model.
class MIROLCORE_EXPORT ModelData_BIMToModelConverter
{
public:
  //! Fills theTarget from theSource; theWithProperties also carries the property tables.
  static void Convert (const ModelData_BIMModel& theSource, ModelData_Model& theTarget,
                       Base_ProgressStatus& theProgress, bool theWithProperties);
};

}

#endif

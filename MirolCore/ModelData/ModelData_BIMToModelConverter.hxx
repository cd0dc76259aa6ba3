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
  //! Adds to theTarget one root: an assembly per container (site, building, storey,
  //! composite element) holding an instance of each child's assembly in order, and per
  //! geometry element an assembly holding its geometry roots, instanced with the
  //! element's transformation and its material's appearance. With theWithProperties,
  //! each object's tables go to its instance (the root site's to its assembly) as one
  //! new table of "table name.entry name" entries. A cancelled status stops the
  //! conversion; what was converted stays.
  static void Convert (const ModelData_BIMModel& theSource, ModelData_Model& theTarget,
                       Base_ProgressStatus& theProgress, bool theWithProperties);
};

}

#endif

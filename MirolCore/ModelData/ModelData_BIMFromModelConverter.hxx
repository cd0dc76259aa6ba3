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
  //! Makes theTarget's root a site named after theSource holding one custom geometry
  //! element per root of theSource (the root shared as its geometry, the root's property
  //! table in its library). True when the site is not null and the conversion was not
  //! cancelled; theFlag is not used.
  static bool Convert (const ModelData_Model& theSource, ModelData_BIMModel& theTarget,
                       Base_ProgressStatus& theProgress, bool theFlag);
};

}

#endif

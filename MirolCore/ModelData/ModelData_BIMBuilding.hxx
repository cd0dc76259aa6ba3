#ifndef ModelData_BIMBuilding_HeaderFile
#define ModelData_BIMBuilding_HeaderFile

#include <ModelData_BIMHost.hxx>

namespace mirol {

class ModelData_BIMStorey;

//! A building of a site.
class MIROLCORE_EXPORT ModelData_BIMBuilding : public ModelData_BIMHost
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMBuilding, ModelData_BIMHost)

  //! A new building, null until something is set or added.
  ModelData_BIMBuilding();

  //! Appends theStorey.
  void Add (const ModelData_BIMStorey& theStorey);
};

}

#endif

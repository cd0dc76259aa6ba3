#ifndef ModelData_BIMStorey_HeaderFile
#define ModelData_BIMStorey_HeaderFile

#include <ModelData_BIMHost.hxx>

namespace mirol {

//! A storey of a building.
class MIROLCORE_EXPORT ModelData_BIMStorey : public ModelData_BIMHost
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMStorey, ModelData_BIMHost)

  //! A new storey, null until something is set or added.
  ModelData_BIMStorey();

  //! The elevation as set (0 until then).
  double Elevation() const noexcept;
  void SetElevation (double theElevation);
};

}

#endif

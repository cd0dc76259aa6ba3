#ifndef ModelData_BIMSite_HeaderFile
#define ModelData_BIMSite_HeaderFile

#include <ModelData_BIMHost.hxx>

namespace mirol {

//! The site: the root of a BIM model's spatial structure.
class MIROLCORE_EXPORT ModelData_BIMSite : public ModelData_BIMHost
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMSite, ModelData_BIMHost)

  //! A new site, null until something is set or added.
  ModelData_BIMSite();

  //! The elevation as set (0 until then).
  double Elevation() const noexcept;
  void SetElevation (double theElevation);

  //! Appends theObject.
  void Add (const ModelData_BIMBaseObject& theObject);
};

}

#endif

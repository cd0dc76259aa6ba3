#ifndef ModelData_BIMModel_HeaderFile
#define ModelData_BIMModel_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>

namespace mirol {

//! A BIM model: a handle; copies share the content.
class MIROLCORE_EXPORT ModelData_BIMModel : public Base_PublicObject
{
public:
  //! An empty model.
  ModelData_BIMModel();

  //! Exchanges the contents of the two handles.
  void Swap (ModelData_BIMModel& theOther) noexcept { SwapImpl (theOther); }
};

}

#endif

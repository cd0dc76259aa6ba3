/*
 * Declares the shared record behind a BIM model handle, holding the root site and the property
 * tables that the handle's methods read and change.
 */
#ifndef ModelData_BIMModelImpl_HeaderFile
#define ModelData_BIMModelImpl_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>

namespace mirol {
namespace internal {

//! The content of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMModelImpl : public Base_PublicObjectImpl
{
public:
  ModelData_BIMModelImpl();
  ~ModelData_BIMModelImpl() override;

  ModelData_BIMSite Root;
  ModelData_BIMPropertyLibrary Properties;
};

}
}

#endif

#ifndef ModelData_BIMHost_HeaderFile
#define ModelData_BIMHost_HeaderFile

#include <ModelData_BIMBaseObject.hxx>

#include <cstddef>

namespace mirol {

//! Base of the spatial containers of a BIM model: site, building and storey. Objects are
//! added through the subclasses or the implementation (ModelData_BIMHostImpl).
class MIROLCORE_EXPORT ModelData_BIMHost : public ModelData_BIMBaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMHost, ModelData_BIMBaseObject)

  //! A handle without object.
  ModelData_BIMHost() = default;

  //! The objects that a host holds, in the order added.
  class MIROLCORE_EXPORT ObjectIterator
  {
  public:
    explicit ObjectIterator (const ModelData_BIMHost& theHost);
    bool HasNext() const noexcept;
    ModelData_BIMBaseObject Next();

  private:
    std::shared_ptr<internal::Base_PublicObjectImpl> myHost;
    std::size_t myIndex;
  };
};

}

#endif

#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMModelImpl.hxx>

#include <Base_SharedRecord.hxx>

namespace mirol {

namespace internal {
ModelData_BIMModelImpl::ModelData_BIMModelImpl() = default;
ModelData_BIMModelImpl::~ModelData_BIMModelImpl() = default;
}

ModelData_BIMModel::ModelData_BIMModel()
  : Base_PublicObject (internal::Base_MakeShared<internal::ModelData_BIMModelImpl>())
{
}

}

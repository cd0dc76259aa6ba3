#include <ModelData_Model.hxx>
#include <ModelData_ModelImpl.hxx>

#include <Base_SharedRecord.hxx>

namespace mirol {

namespace internal {
ModelData_ModelImpl::ModelData_ModelImpl (const Base_UTF16String& theName) : myName (theName) {}
ModelData_ModelImpl::~ModelData_ModelImpl() = default;
}

ModelData_Model::ModelData_Model (const Base_UTF16String& theName)
  : Base_PublicObject (internal::Base_MakeShared<internal::ModelData_ModelImpl> (theName))
{
}

internal::ModelData_ModelImpl& ModelData_Model::Content() const noexcept
{
  return *static_cast<internal::ModelData_ModelImpl*> (SharedImpl().get());
}

const Base_UTF16String& ModelData_Model::Name() const noexcept
{
  return Content().Name();
}

void ModelData_Model::SetName (const Base_UTF16String& theName)
{
  Content().SetName (theName);
}

}

/*
 * Implements the model handle, whose methods reach the shared content through Content and read or
 * change the root site and property library there. Accept leaves the whole walk to the root site.
 */
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMModelImpl.hxx>

#include <Base_SharedRecord.hxx>

namespace mirol {

namespace internal {
// Root is built from a handle without object because the default constructor of ModelData_BIMSite
// would create a real site.
ModelData_BIMModelImpl::ModelData_BIMModelImpl() : Root (ModelData_BIMBaseObject()) {}
ModelData_BIMModelImpl::~ModelData_BIMModelImpl() = default;
}

namespace {

internal::ModelData_BIMModelImpl& Content (const Base_PublicObject& theModel) noexcept
{
  return *static_cast<internal::ModelData_BIMModelImpl*> (theModel.SharedImpl().get());
}

}

ModelData_BIMModel::ModelData_BIMModel()
  : Base_PublicObject (internal::Base_MakeShared<internal::ModelData_BIMModelImpl>())
{
}

void ModelData_BIMModel::AddProperties (const ModelData_BIMPropertyLibrary& theLibrary)
{
  Content (*this).Properties.Add (theLibrary);
}

ModelData_BIMPropertyLibrary ModelData_BIMModel::Properties() const
{
  return Content (*this).Properties;
}

void ModelData_BIMModel::SetRoot (const ModelData_BIMSite& theSite)
{
  Content (*this).Root = theSite;
}

ModelData_BIMSite ModelData_BIMModel::Root() const
{
  return Content (*this).Root;
}

void ModelData_BIMModel::Accept (ModelData_BIMVisitor& theVisitor) const
{
  // Before SetRoot the root has no object, and the walk ends without calling the visitor.
  Content (*this).Root.Accept (theVisitor);
}

}

#include <ModelData_PropertyTable.hxx>
#include <ModelData_PropertyTableImpl.hxx>

#include <Base_SharedRecord.hxx>

namespace mirol {

namespace internal {
ModelData_PropertyTableImpl::ModelData_PropertyTableImpl() = default;
ModelData_PropertyTableImpl::~ModelData_PropertyTableImpl() = default;
}

MODELDATA_OBJECT_DEFINITION (ModelData_PropertyTable, internal::ModelData_PropertyTableImpl)

ModelData_PropertyTable::Visitor::~Visitor() = default;

ModelData_PropertyTable::ModelData_PropertyTable()
  : ModelData_BaseObject (internal::Base_MakeShared<internal::ModelData_PropertyTableImpl>())
{
}

internal::ModelData_PropertyTableImpl& ModelData_PropertyTable::Content() const
{
  auto* anImpl = static_cast<internal::ModelData_PropertyTableImpl*> (SharedImpl().get());
  if (!anImpl) {
    throw std::logic_error ("ModelData_PropertyTable: no table");
  }
  return *anImpl;
}

void ModelData_PropertyTable::Add (const Base_UTF16String& theName, int theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, long long theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, double theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, float theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, const Base_UTF16String& theValue)
{
  Content().Add (theName, theValue);
}
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, TimeType theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, const ModelData_Point& theValue)
{
  Content().Add (theName, theValue);
}
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, const ModelData_Box& theValue)
{
  Content().Add (theName, theValue);
}

std::size_t ModelData_PropertyTable::Size() const noexcept
{
  const auto* anImpl = static_cast<const internal::ModelData_PropertyTableImpl*> (SharedImpl().get());
  return anImpl ? anImpl->Entries().size() : 0;
}

void ModelData_PropertyTable::Accept (Visitor& theVisitor) const
{
  const auto* anImpl = static_cast<const internal::ModelData_PropertyTableImpl*> (SharedImpl().get());
  if (!anImpl) {
    return;
  }
  for (const internal::ModelData_PropertyTableImpl::Entry& anEntry : anImpl->Entries()) {
    std::visit ([&] (const auto& theValue) { theVisitor (anEntry.Name, theValue); }, anEntry.Data);
  }
}

const Base_UTF16String& ModelData_PropertyTable::VolumePropertyName()
{
  static const Base_UTF16String THE_NAME ("volume");
  return THE_NAME;
}

const Base_UTF16String& ModelData_PropertyTable::SurfaceAreaPropertyName()
{
  static const Base_UTF16String THE_NAME ("surface area");
  return THE_NAME;
}

const Base_UTF16String& ModelData_PropertyTable::CentroidPropertyName()
{
  static const Base_UTF16String THE_NAME ("centroid");
  return THE_NAME;
}

const Base_UTF16String& ModelData_PropertyTable::BoundingBoxPropertyName()
{
  static const Base_UTF16String THE_NAME ("bounding box");
  return THE_NAME;
}

}

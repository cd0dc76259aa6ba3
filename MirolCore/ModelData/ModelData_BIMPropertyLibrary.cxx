/*
 * Keeps an ordered list of property tables behind a shared implementation object. Both Add
 * overloads append to that list through Content, and PropertyTableIterator holds the same
 * implementation and walks the list by index. Duplicates stay, since nothing compares a new table
 * with those already there.
 */
#include <ModelData_BIMPropertyLibrary.hxx>

#include <Base_SharedRecord.hxx>
#include <Base_String.hxx>

namespace mirol {

namespace internal {

//! The tables of a library.
class MIROLCORE_EXPORT ModelData_BIMPropertyLibraryImpl : public Base_PublicObjectImpl
{
public:
  Base_Vector<ModelData_PropertyTable> Tables;
};

}

ModelData_BIMPropertyLibrary::ModelData_BIMPropertyLibrary()
  : Base_PublicObject (internal::Base_MakeShared<internal::ModelData_BIMPropertyLibraryImpl>())
{
}

internal::ModelData_BIMPropertyLibraryImpl& ModelData_BIMPropertyLibrary::Content() const noexcept
{
  return *static_cast<internal::ModelData_BIMPropertyLibraryImpl*> (SharedImpl().get());
}

void ModelData_BIMPropertyLibrary::Add (const ModelData_PropertyTable& theTable)
{
  Content().Tables.push_back (theTable);
}

void ModelData_BIMPropertyLibrary::Add (const ModelData_BIMPropertyLibrary& theOther)
{
  // Inserting a vector's own range into itself is not allowed, because growth invalidates the
  // source iterators, so a copy is taken first. A library holding A, B ends as A, B, A, B.
  if (theOther == *this) {
    const internal::Base_Vector<ModelData_PropertyTable> aCopy = Content().Tables;
    Content().Tables.insert (Content().Tables.end(), aCopy.begin(), aCopy.end());
    return;
  }
  const internal::Base_Vector<ModelData_PropertyTable>& anOther = theOther.Content().Tables;
  Content().Tables.insert (Content().Tables.end(), anOther.begin(), anOther.end());
}

std::size_t ModelData_BIMPropertyLibrary::NumberOfTables() const noexcept
{
  return Content().Tables.size();
}

ModelData_BIMPropertyLibrary::PropertyTableIterator::PropertyTableIterator (const ModelData_BIMPropertyLibrary& theLibrary)
  : ModelData_ContentIterator (theLibrary.SharedImpl())
{
}

bool ModelData_BIMPropertyLibrary::PropertyTableIterator::HasNext() const noexcept
{
  return myIndex < Content()->Tables.size();
}

ModelData_PropertyTable ModelData_BIMPropertyLibrary::PropertyTableIterator::Next()
{
  // Past the last table, at throws std::out_of_range, so HasNext is to be asked first.
  return Content()->Tables.at (myIndex++);
}

}

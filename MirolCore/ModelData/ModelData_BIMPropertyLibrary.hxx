#ifndef ModelData_BIMPropertyLibrary_HeaderFile
#define ModelData_BIMPropertyLibrary_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <ModelData_ContentIterator.hxx>
#include <ModelData_PropertyTable.hxx>

#include <cstddef>

namespace mirol {

namespace internal {
class ModelData_BIMPropertyLibraryImpl;
}

//! The property tables of a BIM object or model, in the order added. Tables are shared,
//! not copied: one table may sit in several libraries. Copies of the handle share the library.
class MIROLCORE_EXPORT ModelData_BIMPropertyLibrary : public Base_PublicObject
{
public:
  //! A new, empty library.
  ModelData_BIMPropertyLibrary();

  //! Appends theTable (the same object).
  void Add (const ModelData_PropertyTable& theTable);
  //! Appends the tables of theOther, in its order.
  void Add (const ModelData_BIMPropertyLibrary& theOther);

  std::size_t NumberOfTables() const noexcept;

  //! The tables of a library, in order.
  class MIROLCORE_EXPORT PropertyTableIterator : public internal::ModelData_ContentIterator<internal::ModelData_BIMPropertyLibraryImpl>
  {
  public:
    explicit PropertyTableIterator (const ModelData_BIMPropertyLibrary& theLibrary);
    bool HasNext() const noexcept;
    ModelData_PropertyTable Next();
  };

private:
  internal::ModelData_BIMPropertyLibraryImpl& Content() const noexcept;
};

}

#endif

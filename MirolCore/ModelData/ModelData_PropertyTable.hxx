#ifndef ModelData_PropertyTable_HeaderFile
#define ModelData_PropertyTable_HeaderFile

#include <ModelData_BaseObject.hxx>
#include <ModelData_Box.hxx>
#include <ModelData_Point.hxx>
#include <ModelData_Provider.hxx>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mirol {

namespace internal {
class ModelData_PropertyTableImpl;
}

//! A table of named values in the order they were added. A new table is null until its
//! first value or provider. Copies share the table.
//!
//! Providers fill a table lazily: they run once, on the first read of the table's values
//! (Size, Accept), whichever thread reads first; readers on other threads wait until they
//! are done. Their entries come after those present then. A provider that reads its own
//! table while it feeds it sees the entries added so far.
class MIROLCORE_EXPORT ModelData_PropertyTable : public ModelData_BaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_PropertyTable, ModelData_BaseObject)

  //! A point in time: seconds since 1970-01-01 00:00 UTC.
  enum class TimeType : std::int64_t {};

  //! Receives every value of a table, each with its name, by the value's kind.
  class MIROLCORE_EXPORT Visitor
  {
  public:
    virtual ~Visitor();
    virtual void operator() (const Base_UTF16String& theName, const ModelData_Box& theValue) = 0;
    virtual void operator() (const Base_UTF16String& theName, const ModelData_Point& theValue) = 0;
    virtual void operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue) = 0;
    virtual void operator() (const Base_UTF16String& theName, TimeType theValue) = 0;
    virtual void operator() (const Base_UTF16String& theName, double theValue) = 0;
    virtual void operator() (const Base_UTF16String& theName, float theValue) = 0;
    virtual void operator() (const Base_UTF16String& theName, long long theValue) = 0;
    virtual void operator() (const Base_UTF16String& theName, int theValue) = 0;
  };

  //! Adds entries to a table (with Add) when its values are first read.
  using Provider = internal::ModelData_Provider<ModelData_PropertyTable>;

  //! A new, empty (null) table.
  ModelData_PropertyTable();

  //! Registers theProvider to run on the first read of the values (or, when the values
  //! were already read, on the next one). The table is no longer null. A null provider
  //! is ignored.
  void AddProvider (const std::shared_ptr<Provider>& theProvider);

  void Add (const Base_UTF16String& theName, int theValue);
  void Add (const Base_UTF16String& theName, long long theValue);
  void Add (const Base_UTF16String& theName, double theValue);
  void Add (const Base_UTF16String& theName, float theValue);
  void Add (const Base_UTF16String& theName, const Base_UTF16String& theValue);
  void Add (const Base_UTF16String& theName, TimeType theValue);
  void Add (const Base_UTF16String& theName, const ModelData_Point& theValue);
  void Add (const Base_UTF16String& theName, const ModelData_Box& theValue);

  //! The number of values (after running the pending providers).
  std::size_t Size() const;

  //! Calls theVisitor once per value, in the order added (after running the pending
  //! providers).
  void Accept (Visitor& theVisitor) const;

  static const Base_UTF16String& VolumePropertyName();
  static const Base_UTF16String& SurfaceAreaPropertyName();
  static const Base_UTF16String& CentroidPropertyName();
  static const Base_UTF16String& BoundingBoxPropertyName();

private:
  friend class internal::ModelData_PropertyTableImpl;

  internal::ModelData_PropertyTableImpl& Content() const;
};

}

#endif

#ifndef ModelData_PropertyTable_HeaderFile
#define ModelData_PropertyTable_HeaderFile

#include <ModelData_BaseObject.hxx>
#include <ModelData_Box.hxx>
#include <ModelData_Point.hxx>

#include <cstddef>
#include <cstdint>

namespace mirol {

namespace internal {
class ModelData_PropertyTableImpl;
}

//! A table of named values in the order they were added. A new table is null until its
//! first value. Copies share the table.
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

  //! A new, empty (null) table.
  ModelData_PropertyTable();

  void Add (const Base_UTF16String& theName, int theValue);
  void Add (const Base_UTF16String& theName, long long theValue);
  void Add (const Base_UTF16String& theName, double theValue);
  void Add (const Base_UTF16String& theName, float theValue);
  void Add (const Base_UTF16String& theName, const Base_UTF16String& theValue);
  void Add (const Base_UTF16String& theName, TimeType theValue);
  void Add (const Base_UTF16String& theName, const ModelData_Point& theValue);
  void Add (const Base_UTF16String& theName, const ModelData_Box& theValue);

  //! The number of values.
  std::size_t Size() const noexcept;

  //! Calls theVisitor once per value, in the order added.
  void Accept (Visitor& theVisitor) const;

  static const Base_UTF16String& VolumePropertyName();
  static const Base_UTF16String& SurfaceAreaPropertyName();
  static const Base_UTF16String& CentroidPropertyName();
  static const Base_UTF16String& BoundingBoxPropertyName();

private:
  internal::ModelData_PropertyTableImpl& Content() const;
};

}

#endif

#ifndef ModelData_PropertyTableImpl_HeaderFile
#define ModelData_PropertyTableImpl_HeaderFile

#include <Base_String.hxx>
#include <ModelData_PropertyTable.hxx>

#include <variant>

namespace mirol {
namespace internal {

//! The values of a property table.
class MIROLCORE_EXPORT ModelData_PropertyTableImpl : public ModelData_BaseObjectImpl
{
public:
  using Value = std::variant<ModelData_Box, ModelData_Point, Base_UTF16String, ModelData_PropertyTable::TimeType,
                             double, float, long long, int>;
  struct Entry
  {
    Base_UTF16String Name;
    Value Data;
  };

  ModelData_PropertyTableImpl();
  ~ModelData_PropertyTableImpl() override;

  ModelData_TypeId TypeId() const noexcept override { return ModelData_PropertyTable::GetTypeId(); }

  void Add (const Base_UTF16String& theName, Value theValue)
  {
    myEntries.push_back (Entry {theName, std::move (theValue)});
    MarkFilled();
  }

  const Base_Vector<Entry>& Entries() const noexcept { return myEntries; }

private:
  Base_Vector<Entry> myEntries;
};

}
}

#endif

#ifndef ModelData_PropertyTableForwarder_HeaderFile
#define ModelData_PropertyTableForwarder_HeaderFile

#include <ModelData_PropertyTable.hxx>

#include <utility>

namespace mirol {

//! A visitor of property tables whose call for every kind of value calls
//! theFunction (theName, theValue), theValue with its own type (ModelData_Box,
//! ModelData_Point, Base_UTF16String, ModelData_PropertyTable::TimeType, double, float,
//! long long or int): one function, a generic lambda for example, instead of eight overloads.
template <class Function>
class ModelData_PropertyTableForwarder : public ModelData_PropertyTable::Visitor
{
public:
  explicit ModelData_PropertyTableForwarder (Function theFunction) : myFunction (std::forward<Function> (theFunction)) {}

  void operator() (const Base_UTF16String& theName, const ModelData_Box& theValue) override { myFunction (theName, theValue); }
  void operator() (const Base_UTF16String& theName, const ModelData_Point& theValue) override { myFunction (theName, theValue); }
  void operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue) override { myFunction (theName, theValue); }
  void operator() (const Base_UTF16String& theName, ModelData_PropertyTable::TimeType theValue) override
  {
    myFunction (theName, theValue);
  }
  void operator() (const Base_UTF16String& theName, double theValue) override { myFunction (theName, theValue); }
  void operator() (const Base_UTF16String& theName, float theValue) override { myFunction (theName, theValue); }
  void operator() (const Base_UTF16String& theName, long long theValue) override { myFunction (theName, theValue); }
  void operator() (const Base_UTF16String& theName, int theValue) override { myFunction (theName, theValue); }

private:
  Function myFunction;
};

//! Calls theFunction (name, value) for every entry of theTable, in the table's order (see
//! ModelData_PropertyTableForwarder).
template <class Function>
void ModelData_ForEachProperty (const ModelData_PropertyTable& theTable, Function&& theFunction)
{
  ModelData_PropertyTableForwarder<Function&> aForwarder (theFunction);
  theTable.Accept (aForwarder);
}

}

#endif

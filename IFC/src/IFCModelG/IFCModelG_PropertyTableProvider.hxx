#ifndef IFCModelG_PropertyTableProvider_HeaderFile
#define IFCModelG_PropertyTableProvider_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCModelG_StructuredModel.hxx>

#include <ModelData_PropertyTable.hxx>

#include <memory>

namespace mirol {
namespace internal {

//! Fills the property table of one object on first request: one entry per property or
//! quantity of the object's property set definitions (its own and its type's, as the
//! structured model recorded them), named after the enclosing set and complex
//! properties joined with "." ("Pset.Frame.Width"). Measures are converted with the
//! property's own unit or else the project's unit factor of their kind; lists and
//! enumerations become one text "( A, B )". Numbers in texts are written as "%.17g" in
//! the C locale, whatever the process locale.
class MIROLIFC_EXPORT IFCModelG_PropertyTableProvider : public ModelData_PropertyTable::Provider
{
public:
  using PropertySetList = IFCModelG_StructuredModel::PropertySetList;

  IFCModelG_PropertyTableProvider (const std::shared_ptr<PropertySetList>& thePropertySets,
                                   const std::shared_ptr<IFCModelG_StructuredModel>& theModel);
  ~IFCModelG_PropertyTableProvider() override;

  //! Adds the entries to theTable. Nothing is reported; absent names are empty, absent
  //! values and kinds not handled add nothing. std::bad_alloc reaches the caller, the
  //! entries added before staying in the table.
  void Feed (ModelData_PropertyTable& theTable) const override;

private:
  std::shared_ptr<PropertySetList> myPropertySets;
  std::shared_ptr<IFCModelG_StructuredModel> myModel;
};

}
}

#endif

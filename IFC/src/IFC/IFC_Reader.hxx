#ifndef IFC_Reader_HeaderFile
#define IFC_Reader_HeaderFile

#include <Base_Reader.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_ReaderParameters.hxx>

#include <memory>

namespace mirol {

namespace internal {
class IFCBase_Model;
}

//! Reads an IFC file (IFC2X3, IFC4, IFC4X3) into an entity model and transfers that
//! model into a BIM model or a product-structure model.
class MIROLIFC_EXPORT IFC_Reader : public Base_Reader
{
public:
  IFC_Reader();

  //! The reader's parameters; a change through them reaches every handle sharing the record.
  IFC_ReaderParameters& Parameters() noexcept;
  const IFC_ReaderParameters& Parameters() const noexcept;
  //! Makes the reader share the record of theParameters.
  void SetParameters (const IFC_ReaderParameters& theParameters);

  //! The entity model of the last successful ReadFile, or null before one.
  const std::shared_ptr<internal::IFCBase_Model>& EntityModel() const noexcept;

  //! The name of the property that holds an element's GlobalId when the parameters ask
  //! for it: "MIROL_IFC_GLOBAL_ID".
  static const Base_UTF16String& GlobalIdPropertyName();
};

}

#endif

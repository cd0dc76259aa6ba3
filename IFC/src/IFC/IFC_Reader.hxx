#ifndef IFC_Reader_HeaderFile
#define IFC_Reader_HeaderFile

#include <Base_Reader.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_ParametersOwner.hxx>
#include <IFC_ReaderParameters.hxx>

#include <memory>

namespace mirol {

namespace internal {
class IFCBase_Model;
class IFC_Reader_Private;
}

//! Reads an IFC file (IFC2X3, IFC4, IFC4X3) into an entity model and transfers that
//! model into a BIM model or a product-structure model.
//! Parameters() and SetParameters come from IFC_ParametersOwner.
class MIROLIFC_EXPORT IFC_Reader
  : public internal::IFC_ParametersOwner<Base_Reader, internal::IFC_Reader_Private, IFC_ReaderParameters>
{
public:
  IFC_Reader();

  //! The entity model of the last successful ReadFile, or null before one.
  const std::shared_ptr<internal::IFCBase_Model>& EntityModel() const noexcept;

  //! The name of the property that holds an element's GlobalId when the parameters ask
  //! for it: "MIROL_IFC_GLOBAL_ID".
  static const Base_UTF16String& GlobalIdPropertyName();
};

}

#endif

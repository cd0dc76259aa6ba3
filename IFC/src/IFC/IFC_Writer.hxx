#ifndef IFC_Writer_HeaderFile
#define IFC_Writer_HeaderFile

#include <Base_Writer.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_ParametersOwner.hxx>
#include <IFC_WriterParameters.hxx>

namespace mirol {

namespace internal {
class IFC_Writer_Private;
}

//! Transfers a BIM model or a product-structure model into IFC entities and writes
//! them as an IFC2X3 or IFC4 file.
//! Parameters() and SetParameters come from IFC_ParametersOwner.
class MIROLIFC_EXPORT IFC_Writer
  : public internal::IFC_ParametersOwner<Base_Writer, internal::IFC_Writer_Private, IFC_WriterParameters>
{
public:
  IFC_Writer();
};

}

#endif

#ifndef IFC_Writer_HeaderFile
#define IFC_Writer_HeaderFile

#include <Base_Writer.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_WriterParameters.hxx>

namespace mirol {

//! Transfers a BIM model or a product-structure model into IFC entities and writes
//! them as an IFC2X3 or IFC4 file.
class MIROLIFC_EXPORT IFC_Writer : public Base_Writer
{
public:
  IFC_Writer();

  //! The writer's parameters; a change through them reaches every handle sharing the record.
  IFC_WriterParameters& Parameters() noexcept;
  const IFC_WriterParameters& Parameters() const noexcept;
  //! Makes the writer share the record of theParameters.
  void SetParameters (const IFC_WriterParameters& theParameters);
};

}

#endif

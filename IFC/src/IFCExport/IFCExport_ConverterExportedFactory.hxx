#ifndef IFCExport_ConverterExportedFactory_HeaderFile
#define IFCExport_ConverterExportedFactory_HeaderFile

#include <Base_ReaderWriterExportedFactory.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_FileFormatRecognizer.hxx>
#include <IFC_Reader.hxx>
#include <IFC_ReaderParameters.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>

namespace mirol {
namespace internal {

//! The module's plug-in factory: recognises IFC files, creates IFC readers and writers
//! sharing the factory's parameter records, and saves and loads IFC reader parameters.
class MIROLIFC_EXPORT IFCExport_ConverterExportedFactory
  : public Base_ReaderWriterExportedFactory<IFC_Reader, IFC_ReaderParameters, IFC_ReaderParametersImpl,
                                            IFC_Writer, IFC_WriterParameters, IFC_WriterParametersImpl,
                                            IFCBase_FileFormatRecognizer>
{
public:
  IFCExport_ConverterExportedFactory();
  ~IFCExport_ConverterExportedFactory() override;
};

}
}

//! The plug-in entry of the module, under its plain name: a new factory with default
//! parameters, owned by the caller and deleted through its virtual destructor.
extern "C" MIROLIFC_EXPORT mirol::internal::Base_ConverterExportedFactory* CreateConverterFactory();

#endif

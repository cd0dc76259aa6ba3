/*
 * Defines the factory's special members out of line, and the C entry point through which a loader
 * obtains a factory.
 */
#include <IFCExport_ConverterExportedFactory.hxx>

namespace mirol {
namespace internal {

IFCExport_ConverterExportedFactory::IFCExport_ConverterExportedFactory() = default;

IFCExport_ConverterExportedFactory::~IFCExport_ConverterExportedFactory() = default;

}
}

mirol::internal::Base_ConverterExportedFactory* CreateConverterFactory()
{
  return new mirol::internal::IFCExport_ConverterExportedFactory();
}

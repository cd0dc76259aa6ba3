#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>

namespace mirol {

IFC_WriterParameters::IFC_WriterParameters() : Base_WriterParameters (new internal::IFC_WriterParametersImpl()) {}

// The handle only ever shares IFC records: it makes one itself, and the plug-in
// factory hands over only records that passed its type check.
internal::IFC_WriterParametersImpl& IFC_WriterParameters::Record() const noexcept
{
  return static_cast<internal::IFC_WriterParametersImpl&> (*Impl());
}

IFC_WriterParameters::VersionType IFC_WriterParameters::Version() const noexcept
{
  return static_cast<const internal::IFC_WriterParametersImpl&> (Record()).Version();
}

IFC_WriterParameters::VersionType& IFC_WriterParameters::Version() noexcept
{
  return Record().Version();
}

}

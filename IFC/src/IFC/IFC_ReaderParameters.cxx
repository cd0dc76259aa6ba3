#include <IFC_ReaderParameters.hxx>
#include <IFC_ReaderParametersImpl.hxx>

namespace mirol {

IFC_ReaderParameters::IFC_ReaderParameters() : Base_ReaderParameters (new internal::IFC_ReaderParametersImpl()) {}

// The handle only ever shares IFC records: it makes one itself, and the plug-in
// factory hands over only records that passed its type check.
internal::IFC_ReaderParametersImpl& IFC_ReaderParameters::Record() const noexcept
{
  return static_cast<internal::IFC_ReaderParametersImpl&> (*Impl());
}

bool IFC_ReaderParameters::IgnoreVirtualObjects() const noexcept
{
  return static_cast<const internal::IFC_ReaderParametersImpl&> (Record()).IgnoreVirtualObjects();
}

bool& IFC_ReaderParameters::IgnoreVirtualObjects() noexcept
{
  return Record().IgnoreVirtualObjects();
}

bool IFC_ReaderParameters::ReadGlobalIds() const noexcept
{
  return static_cast<const internal::IFC_ReaderParametersImpl&> (Record()).ReadGlobalIds();
}

bool& IFC_ReaderParameters::ReadGlobalIds() noexcept
{
  return Record().ReadGlobalIds();
}

}

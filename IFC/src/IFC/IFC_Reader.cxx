#include <IFC_Reader.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFC_Reader_Private.hxx>

namespace mirol {

IFC_Reader::IFC_Reader() : Base_Reader (new internal::IFC_Reader_Private()) {}

IFC_ReaderParameters& IFC_Reader::Parameters() noexcept
{
  return static_cast<internal::IFC_Reader_Private*> (Private())->Parameters();
}

const IFC_ReaderParameters& IFC_Reader::Parameters() const noexcept
{
  return static_cast<const internal::IFC_Reader_Private*> (Private())->Parameters();
}

void IFC_Reader::SetParameters (const IFC_ReaderParameters& theParameters)
{
  Parameters() = theParameters;
}

const std::shared_ptr<internal::IFCBase_Model>& IFC_Reader::EntityModel() const noexcept
{
  return static_cast<const internal::IFC_Reader_Private*> (Private())->Model();
}

const Base_UTF16String& IFC_Reader::GlobalIdPropertyName()
{
  return internal::IFC_ReaderParametersImpl::GlobalIdPropertyName();
}

}

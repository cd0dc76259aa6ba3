#include <IFC_Writer.hxx>
#include <IFC_Writer_Private.hxx>

namespace mirol {

IFC_Writer::IFC_Writer() : Base_Writer (new internal::IFC_Writer_Private()) {}

IFC_WriterParameters& IFC_Writer::Parameters() noexcept
{
  return static_cast<internal::IFC_Writer_Private*> (Private())->Parameters();
}

const IFC_WriterParameters& IFC_Writer::Parameters() const noexcept
{
  return static_cast<const internal::IFC_Writer_Private*> (Private())->Parameters();
}

void IFC_Writer::SetParameters (const IFC_WriterParameters& theParameters)
{
  Parameters() = theParameters;
}

}

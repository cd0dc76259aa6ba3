/*
 * Connects the public reader to its private implementation, which the constructor allocates and
 * passes to the base class that takes ownership.
 */
#include <IFC_Reader.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFC_Reader_Private.hxx>

namespace mirol {

IFC_Reader::IFC_Reader() : IFC_ParametersOwner (new internal::IFC_Reader_Private()) {}

const std::shared_ptr<internal::IFCBase_Model>& IFC_Reader::EntityModel() const noexcept
{
  return OwnPrivate().Model();
}

const Base_UTF16String& IFC_Reader::GlobalIdPropertyName()
{
  return internal::IFC_ReaderParametersImpl::GlobalIdPropertyName();
}

}

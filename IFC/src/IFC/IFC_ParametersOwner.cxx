/*
 * Gives the reader and the writer their shared parameters access by forwarding to the private
 * object that the frame base keeps. The template bodies live here, so the instantiations at the
 * end must name every combination in use.
 */
#include <IFC_ParametersOwner.hxx>

#include <IFC_Reader.hxx>
#include <IFC_Reader_Private.hxx>
#include <IFC_Writer.hxx>
#include <IFC_Writer_Private.hxx>

namespace mirol {
namespace internal {

template <class Frame, class PrivateType, class ParametersType>
IFC_ParametersOwner<Frame, PrivateType, ParametersType>::IFC_ParametersOwner (PrivateType* thePrivate)
  : Frame (thePrivate)
{
}

template <class Frame, class PrivateType, class ParametersType>
PrivateType& IFC_ParametersOwner<Frame, PrivateType, ParametersType>::OwnPrivate() const noexcept
{
  // The downcast holds because the constructor accepts only a PrivateType.
  return *static_cast<PrivateType*> (this->Private());
}

template <class Frame, class PrivateType, class ParametersType>
ParametersType& IFC_ParametersOwner<Frame, PrivateType, ParametersType>::Parameters() noexcept
{
  return OwnPrivate().Parameters();
}

template <class Frame, class PrivateType, class ParametersType>
const ParametersType& IFC_ParametersOwner<Frame, PrivateType, ParametersType>::Parameters() const noexcept
{
  return OwnPrivate().Parameters();
}

template <class Frame, class PrivateType, class ParametersType>
void IFC_ParametersOwner<Frame, PrivateType, ParametersType>::SetParameters (const ParametersType& theParameters)
{
  // Assigns the handle held by the private object, so that object stays in place.
  Parameters() = theParameters;
}

template class IFC_ParametersOwner<Base_Reader, IFC_Reader_Private, IFC_ReaderParameters>;
template class IFC_ParametersOwner<Base_Writer, IFC_Writer_Private, IFC_WriterParameters>;

}
}

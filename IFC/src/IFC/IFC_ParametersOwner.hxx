#ifndef IFC_ParametersOwner_HeaderFile
#define IFC_ParametersOwner_HeaderFile

#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

//! What the IFC reader and writer add to their core frame (Frame: Base_Reader,
//! Base_Writer): access to the parameters (ParametersType) that their private
//! implementation (PrivateType) holds. Instantiated for the reader and the writer only.
template <class Frame, class PrivateType, class ParametersType>
class MIROLIFC_EXPORT IFC_ParametersOwner : public Frame
{
public:
  //! The parameters; a change through them reaches every handle sharing the record.
  ParametersType& Parameters() noexcept;
  const ParametersType& Parameters() const noexcept;
  //! Makes the owner share the record of theParameters.
  void SetParameters (const ParametersType& theParameters);

protected:
  //! Takes ownership of thePrivate (allocated from the core allocator).
  explicit IFC_ParametersOwner (PrivateType* thePrivate);

  //! The private implementation as the module's own class.
  PrivateType& OwnPrivate() const noexcept;
};

}
}

#endif

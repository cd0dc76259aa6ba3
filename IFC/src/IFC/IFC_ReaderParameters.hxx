#ifndef IFC_ReaderParameters_HeaderFile
#define IFC_ReaderParameters_HeaderFile

#include <Base_ReaderParameters.hxx>
#include <IFCBase_Export.hxx>

namespace mirol {

namespace internal {
class IFC_ReaderParametersImpl;
}

//! Handle to the settings of an IFC read. Copies share one record, and so do the
//! reader and the plug-in factory the handle is assigned to.
class MIROLIFC_EXPORT IFC_ReaderParameters : public Base_ReaderParameters
{
public:
  //! A handle to a new record with the defaults.
  IFC_ReaderParameters();

  bool IgnoreVirtualObjects() const noexcept;
  bool& IgnoreVirtualObjects() noexcept;

  bool ReadGlobalIds() const noexcept;
  bool& ReadGlobalIds() noexcept;

  //! The record, typed.
  internal::IFC_ReaderParametersImpl& Record() const noexcept;
};

}

#endif

#ifndef IFC_WriterParameters_HeaderFile
#define IFC_WriterParameters_HeaderFile

#include <Base_WriterParameters.hxx>
#include <IFCBase_Export.hxx>

#include <cstdint>

namespace mirol {

namespace internal {
class IFC_WriterParametersImpl;
}

//! Handle to the settings of an IFC write. Copies share one record, and so do the
//! writer and the plug-in factory the handle is assigned to.
class MIROLIFC_EXPORT IFC_WriterParameters : public Base_WriterParameters
{
public:
  //! The schema of the written file. Any 32-bit value can be stored; a writer
  //! writes only IFC2X3 and IFC4.
  enum VersionType : std::int32_t
  {
    IFC2X3 = 0,
    IFC4 = 1
  };

  //! A handle to a new record with the defaults: IFC2X3, B-rep output allowed.
  IFC_WriterParameters();

  VersionType Version() const noexcept;
  VersionType& Version() noexcept;

  //! The record, typed.
  internal::IFC_WriterParametersImpl& Record() const noexcept;
};

}

#endif

#ifndef IFC_WriterParameters_HeaderFile
#define IFC_WriterParameters_HeaderFile

#include <Base_WriterParameters.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_WriterVersion.hxx>

namespace mirol {

namespace internal {
class IFC_WriterParametersImpl;
}

//! Handle to the settings of an IFC write. Copies share one record, and so do the
//! writer and the plug-in factory the handle is assigned to.
//! The schema of the written file: VersionType (IFC2X3, IFC4) of IFC_WriterVersion.
class MIROLIFC_EXPORT IFC_WriterParameters : public Base_WriterParameters, public IFC_WriterVersion
{
public:
  //! A handle to a new record with the defaults: IFC2X3, B-rep output allowed.
  IFC_WriterParameters();

  VersionType Version() const noexcept;
  VersionType& Version() noexcept;

  //! The record, typed.
  internal::IFC_WriterParametersImpl& Record() const noexcept;
};

}

#endif

#ifndef IFC_WriterParametersImpl_HeaderFile
#define IFC_WriterParametersImpl_HeaderFile

#include <Base_WriterParameters.hxx>
#include <Base_WriterParametersImpl.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_WriterVersion.hxx>

namespace mirol {
namespace internal {

//! The settings of one IFC write: the core's common writer settings and the schema
//! version of the output. Shared by the handles, the writer, the plug-in factory, the
//! formatter and the export converters. Plain fields: change them only between writes.
class MIROLIFC_EXPORT IFC_WriterParametersImpl : public Base_WriterParametersImpl
{
public:
  //! The defaults: IFC2X3, B-rep output on and its following flag off, the rest the core's.
  IFC_WriterParametersImpl();
  IFC_WriterParametersImpl (const IFC_WriterParametersImpl&) = default;
  IFC_WriterParametersImpl& operator= (const IFC_WriterParametersImpl&) = default;
  ~IFC_WriterParametersImpl() override;

  IFC_WriterVersion::VersionType Version() const noexcept { return myVersion; }
  IFC_WriterVersion::VersionType& Version() noexcept { return myVersion; }

  //! The version of the record that theParameters share (an IFC record: the handles of
  //! the module and its plug-in factory share no other).
  static IFC_WriterVersion::VersionType VersionOf (const Base_WriterParameters& theParameters) noexcept
  {
    return static_cast<const IFC_WriterParametersImpl&> (*theParameters.Impl()).Version();
  }

private:
  IFC_WriterVersion::VersionType myVersion;
};

}
}

#endif

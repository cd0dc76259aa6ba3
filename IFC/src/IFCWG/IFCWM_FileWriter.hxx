#ifndef IFCWM_FileWriter_HeaderFile
#define IFCWM_FileWriter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <Base_UTF16String.hxx>
#include <IFCBase_Export.hxx>
#include <Base_WriterParameters.hxx>

#include <iosfwd>

namespace mirol {
namespace internal {

class IFCWG_ModelBuilder;

//! The writing engine behind IFC_Writer::WriteFile: the formatter of the parameters'
//! Version, the builder's numbering, the target schema's filter, the core formatter.
class MIROLIFC_EXPORT IFCWM_FileWriter
{
public:
  //! Writes the builder's entities to thePath. False for a Version other than 0 or 1
  //! (nothing touched), for a path that cannot be split into directory and name
  //! (nothing written), or when the formatter fails. theProgress, when given, is the
  //! progress of the write. Sets the builder's name to the file name.
  static bool Write (IFCWG_ModelBuilder& theBuilder, const Base_WriterParameters& theParameters,
                     const Base_UTF16String& thePath, Base_ProgressStatus* theProgress = nullptr);

  //! Writes the builder's entities to theStream; false for a Version other than 0 or 1,
  //! for a stream in a failed state (nothing written), or when the formatter fails.
  static bool Write (const IFCWG_ModelBuilder& theBuilder, const Base_WriterParameters& theParameters,
                     std::ostream& theStream);
};

}
}

#endif

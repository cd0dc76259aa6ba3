#ifndef P21WM_FileHeaderBuilder_HeaderFile
#define P21WM_FileHeaderBuilder_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>
#include <P21Schema_FileDescription.hxx>
#include <P21Schema_FileName.hxx>
#include <P21Schema_FileSchema.hxx>

namespace mirol {

class Base_UTF16String;
class Base_WriterParameters;

namespace internal {

//! Fills the three records of a file header for the formatter. The base
//! leaves every record as it is; schema writers derive from it.
class MIROLCORE_EXPORT P21WM_FileHeaderBuilder : public Base_AllocatedObject
{
public:
  virtual ~P21WM_FileHeaderBuilder();

  virtual void BuildDescription (P21Schema_FileDescription& theRecord);
  virtual void BuildName (const Base_UTF16String& theName, P21Schema_FileName& theRecord);
  virtual void BuildSchema (P21Schema_FileSchema& theRecord);

protected:
  //! Fills every FILE_NAME field from the name and the writer parameters: the time
  //! stamp (UTC now, or a fixed one when the parameters switch it off), the author,
  //! the organisation, the preprocessor and originating system, an empty authorisation.
  static void BuildNameCommon (const Base_UTF16String& theName,
                               const Base_WriterParameters& theParameters,
                               P21Schema_FileName& theRecord);
};

}
}

#endif

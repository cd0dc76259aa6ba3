#ifndef P21WM_Formatter_HeaderFile
#define P21WM_Formatter_HeaderFile

#include <Base_Export.hxx>
#include <Base_ProgressStatus.hxx>

#include <iosfwd>
#include <memory>

namespace mirol {

class Base_UTF16String;

namespace internal {

class P21Base_ExportModel;
class P21WM_DriverApplier;
class P21WM_FileHeaderBuilder;

//! Writes an export model as an ISO 10303-21 file: the header through the header
//! builder, then one line "#i=...;" per entry i of the model through the applier.
class MIROLCORE_EXPORT P21WM_Formatter
{
public:
  virtual ~P21WM_Formatter();

  P21WM_Formatter (const P21WM_Formatter&) = delete;
  P21WM_Formatter& operator= (const P21WM_Formatter&) = delete;

  //! Writes the file at thePath (UTF-8 on disk). The text goes to a temporary file
  //! beside it, which replaces thePath only when everything was written; on
  //! failure (cannot open, write error, cancel) answers false and thePath is untouched.
  bool Format (const std::shared_ptr<P21Base_ExportModel>& theModel, const Base_UTF16String& thePath);

  //! Writes the file to theStream; true when the stream is good at the end.
  //! A stream already in a failed state gets nothing and gives false.
  bool Format (const std::shared_ptr<P21Base_ExportModel>& theModel, std::ostream& theStream);

  //! The progress of the writes (one unit per instance); cancelling it fails the write.
  Base_ProgressStatus& ProgressStatus() noexcept { return myProgressStatus; }
  const Base_ProgressStatus& ProgressStatus() const noexcept { return myProgressStatus; }

  //! Whether the instances are formatted on all cores (default true). The file is the
  //! same either way, and so are the log lines and their order.
  void SetParallel (bool theOn) noexcept { myIsParallel = theOn; }
  bool IsParallel() const noexcept { return myIsParallel; }

protected:
  //! Takes ownership of both objects (allocated from the core allocator).
  P21WM_Formatter (P21WM_FileHeaderBuilder* theHeaderBuilder, P21WM_DriverApplier* theApplier);

private:
  bool Write (const P21Base_ExportModel& theModel, const Base_UTF16String& theName, std::ostream& theStream);

  Base_ProgressStatus myProgressStatus;
  P21WM_FileHeaderBuilder* myHeaderBuilder;
  P21WM_DriverApplier* myApplier;
  bool myIsParallel;
};

}
}

#endif

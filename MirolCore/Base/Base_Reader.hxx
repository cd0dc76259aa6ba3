#ifndef Base_Reader_HeaderFile
#define Base_Reader_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <Base_StreamProviderFactory.hxx>
#include <Base_UTF16String.hxx>

#include <istream>
#include <memory>

namespace mirol {

class ModelData_BIMModel;
class ModelData_Model;

namespace internal {
class Base_Reader_Private;
}

//! Reads a file of one format and transfers it into a model. Each operation
//! forwards to the format's private implementation, which the reader owns.
class MIROLCORE_EXPORT Base_Reader : public internal::Base_AllocatedObject
{
public:
  virtual ~Base_Reader();
  Base_Reader (const Base_Reader&) = delete;
  Base_Reader& operator= (const Base_Reader&) = delete;

  bool ReadFile (const Base_UTF16String& thePath);
  bool ReadFile (std::istream& theStream);
  bool ReadFile (const std::shared_ptr<internal::Base_StreamProviderFactory<std::istream>>& theFactory,
                 const Base_UTF16String& theName);
  bool Transfer (ModelData_BIMModel& theModel);
  bool Transfer (ModelData_Model& theModel);

  //! The reader's progress status; assign a status to it to follow or cancel the reader.
  Base_ProgressStatus& ProgressStatus() noexcept;
  //! The import errors reported so far.
  const internal::Base_RWInfo::ImportErrorList& ImportErrors() const noexcept;

protected:
  //! Takes ownership of thePrivate (allocated from the core allocator).
  explicit Base_Reader (internal::Base_Reader_Private* thePrivate);

  internal::Base_Reader_Private* Private() const noexcept { return myPrivate; }

private:
  internal::Base_Reader_Private* myPrivate;
};

}

#endif

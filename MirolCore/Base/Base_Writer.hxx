#ifndef Base_Writer_HeaderFile
#define Base_Writer_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <Base_UTF16String.hxx>
#include <ModelData_SceneGraphElementFilter.hxx>

#include <ostream>

namespace mirol {

class ModelData_BIMModel;
class ModelData_Model;

namespace internal {
class Base_Writer_Private;
}

//! Transfers a model into a file of one format and writes it. Each operation
//! forwards to the format's private implementation, which the writer owns.
class MIROLCORE_EXPORT Base_Writer : public internal::Base_AllocatedObject
{
public:
  virtual ~Base_Writer();
  Base_Writer (const Base_Writer&) = delete;
  Base_Writer& operator= (const Base_Writer&) = delete;

  bool Transfer (const ModelData_BIMModel& theModel);
  bool Transfer (const ModelData_Model& theModel,
                 const ModelData_SceneGraphElementFilter& theFilter = ModelData_SceneGraphElementFilter());
  bool WriteFile (const Base_UTF16String& thePath);
  bool WriteFile (std::ostream& theStream);

  //! The writer's progress status; assign a status to it to follow or cancel the writer.
  Base_ProgressStatus& ProgressStatus() noexcept;
  //! The errors reported so far.
  const internal::Base_RWInfo::ImportErrorList& ImportErrors() const noexcept;

protected:
  //! Takes ownership of thePrivate (allocated from the core allocator).
  explicit Base_Writer (internal::Base_Writer_Private* thePrivate);

  internal::Base_Writer_Private* Private() const noexcept { return myPrivate; }

private:
  internal::Base_Writer_Private* myPrivate;
};

}

#endif

#ifndef Base_Writer_HeaderFile
#define Base_Writer_HeaderFile

#include <Base_Export.hxx>
#include <Base_RWFrame.hxx>
#include <Base_UTF16String.hxx>
#include <Base_Writer_Private.hxx>
#include <ModelData_SceneGraphElementFilter.hxx>

#include <ostream>

namespace mirol {

class ModelData_BIMModel;
class ModelData_Model;

//! Transfers a model into a file of one format and writes it. Each operation
//! forwards to the format's private implementation, which the writer owns.
class MIROLCORE_EXPORT Base_Writer : public internal::Base_RWFrame<internal::Base_Writer_Private>
{
public:
  ~Base_Writer() override;

  bool Transfer (const ModelData_BIMModel& theModel);
  bool Transfer (const ModelData_Model& theModel,
                 const ModelData_SceneGraphElementFilter& theFilter = ModelData_SceneGraphElementFilter());
  bool WriteFile (const Base_UTF16String& thePath);
  bool WriteFile (std::ostream& theStream);

protected:
  //! Takes ownership of thePrivate (allocated from the core allocator).
  explicit Base_Writer (internal::Base_Writer_Private* thePrivate);
};

}

#endif

#ifndef Base_Reader_HeaderFile
#define Base_Reader_HeaderFile

#include <Base_Export.hxx>
#include <Base_RWFrame.hxx>
#include <Base_Reader_Private.hxx>
#include <Base_StreamProviderFactory.hxx>
#include <Base_UTF16String.hxx>

#include <istream>
#include <memory>

namespace mirol {

class ModelData_BIMModel;
class ModelData_Model;

//! Reads a file of one format and transfers it into a model. Each operation
//! forwards to the format's private implementation, which the reader owns.
class MIROLCORE_EXPORT Base_Reader : public internal::Base_RWFrame<internal::Base_Reader_Private>
{
public:
  ~Base_Reader() override;

  bool ReadFile (const Base_UTF16String& thePath);
  bool ReadFile (std::istream& theStream);
  bool ReadFile (const std::shared_ptr<internal::Base_StreamProviderFactory<std::istream>>& theFactory,
                 const Base_UTF16String& theName);
  bool Transfer (ModelData_BIMModel& theModel);
  bool Transfer (ModelData_Model& theModel);

protected:
  //! Takes ownership of thePrivate (allocated from the core allocator).
  explicit Base_Reader (internal::Base_Reader_Private* thePrivate);
};

}

#endif

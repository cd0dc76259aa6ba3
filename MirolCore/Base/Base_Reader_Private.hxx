#ifndef Base_Reader_Private_HeaderFile
#define Base_Reader_Private_HeaderFile

#include <Base_Export.hxx>
#include <Base_RWPrivateFields.hxx>
#include <Base_StreamProviderFactory.hxx>
#include <Base_UTF16String.hxx>

#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

namespace mirol {

class ModelData_BIMModel;
class ModelData_Model;

namespace internal {

//! The implementation behind a Base_Reader; each format module derives its own.
class MIROLCORE_EXPORT Base_Reader_Private : public Base_RWPrivateFields
{
public:
  Base_Reader_Private();
  virtual ~Base_Reader_Private();

  //! Opens the stream theName through theFactory and reads it (ReadFile of a stream).
  virtual bool ReadFile (const std::shared_ptr<Base_StreamProviderFactory<std::istream>>& theFactory,
                         const Base_UTF16String& theName);
  //! Copies theStream into a temporary file and reads that file (ReadFile of a path).
  virtual bool ReadFile (std::istream& theStream);
  virtual bool ReadFile (const Base_UTF16String& thePath) = 0;
  virtual bool Transfer (ModelData_BIMModel& theModel) = 0;
  virtual bool Transfer (ModelData_Model& theModel) = 0;
  virtual float ProgressWeight() const = 0;
  virtual std::vector<std::int32_t> FixedIdList() const = 0;
};

}
}

#endif

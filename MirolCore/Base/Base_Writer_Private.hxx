/*
 * Declares the interface that Base_Writer forwards to: Transfer takes in a model, and WriteFile
 * puts out the result to a stream or a path. A format must implement every pure virtual operation
 * before its class can be instantiated.
 */
#ifndef Base_Writer_Private_HeaderFile
#define Base_Writer_Private_HeaderFile

#include <Base_Export.hxx>
#include <Base_RWPrivateFields.hxx>
#include <Base_UTF16String.hxx>

#include <cstdint>
#include <ostream>
#include <memory>
#include <vector>

namespace mirol {

class ModelData_BIMModel;
class ModelData_Model;
class ModelData_SceneGraphElementFilter;

namespace internal {

//! The implementation behind a Base_Writer; each format module derives its own.
class MIROLCORE_EXPORT Base_Writer_Private : public Base_RWPrivateFields
{
public:
  Base_Writer_Private();
  // Virtual, so deleting through a base pointer also runs the format's destructor.
  virtual ~Base_Writer_Private();

  virtual bool Transfer (const ModelData_BIMModel& theModel) = 0;
  virtual bool Transfer (const ModelData_Model& theModel, const ModelData_SceneGraphElementFilter& theFilter) = 0;
  virtual bool WriteFile (std::ostream& theStream) = 0;
  virtual bool WriteFile (const Base_UTF16String& thePath) = 0;
  virtual float ProgressWeight() const = 0;
  virtual std::vector<std::int32_t> FixedIdList() const = 0;
};

}
}

#endif

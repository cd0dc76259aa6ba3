/*
 * Passes each writer operation to the format's private implementation and returns its answer
 * unchanged, so success or failure is decided there.
 */
#include <Base_Writer.hxx>
#include <Base_Writer_Private.hxx>

namespace mirol {

Base_Writer::Base_Writer (internal::Base_Writer_Private* thePrivate) : Base_RWFrame (thePrivate, "Base_Writer") {}

Base_Writer::~Base_Writer() = default;

bool Base_Writer::Transfer (const ModelData_BIMModel& theModel)
{
  return Private()->Transfer (theModel);
}

bool Base_Writer::Transfer (const ModelData_Model& theModel, const ModelData_SceneGraphElementFilter& theFilter)
{
  // The header's default argument supplies a filter when the caller gives none.
  return Private()->Transfer (theModel, theFilter);
}

bool Base_Writer::WriteFile (const Base_UTF16String& thePath)
{
  return Private()->WriteFile (thePath);
}

bool Base_Writer::WriteFile (std::ostream& theStream)
{
  return Private()->WriteFile (theStream);
}

}

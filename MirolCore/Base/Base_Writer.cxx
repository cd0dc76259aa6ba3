#include <Base_Writer.hxx>
#include <Base_Writer_Private.hxx>

#include <stdexcept>

namespace mirol {

Base_Writer::Base_Writer (internal::Base_Writer_Private* thePrivate) : myPrivate (thePrivate)
{
  if (!myPrivate) {
    throw std::invalid_argument ("Base_Writer: null implementation");
  }
}

Base_Writer::~Base_Writer()
{
  delete myPrivate;
}

bool Base_Writer::Transfer (const ModelData_BIMModel& theModel)
{
  return myPrivate->Transfer (theModel);
}

bool Base_Writer::Transfer (const ModelData_Model& theModel, const ModelData_SceneGraphElementFilter& theFilter)
{
  return myPrivate->Transfer (theModel, theFilter);
}

bool Base_Writer::WriteFile (const Base_UTF16String& thePath)
{
  return myPrivate->WriteFile (thePath);
}

bool Base_Writer::WriteFile (std::ostream& theStream)
{
  return myPrivate->WriteFile (theStream);
}

Base_ProgressStatus& Base_Writer::ProgressStatus() noexcept
{
  return myPrivate->ProgressStatus();
}

const internal::Base_RWInfo::ImportErrorList& Base_Writer::ImportErrors() const noexcept
{
  return myPrivate->RWInfo()->ImportErrors();
}

}

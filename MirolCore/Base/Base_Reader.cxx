#include <Base_Reader.hxx>
#include <Base_Reader_Private.hxx>

#include <stdexcept>

namespace mirol {

Base_Reader::Base_Reader (internal::Base_Reader_Private* thePrivate) : myPrivate (thePrivate)
{
  if (!myPrivate) {
    throw std::invalid_argument ("Base_Reader: null implementation");
  }
}

Base_Reader::~Base_Reader()
{
  delete myPrivate;
}

bool Base_Reader::ReadFile (const Base_UTF16String& thePath)
{
  return myPrivate->ReadFile (thePath);
}

bool Base_Reader::ReadFile (std::istream& theStream)
{
  return myPrivate->ReadFile (theStream);
}

bool Base_Reader::ReadFile (const std::shared_ptr<internal::Base_StreamProviderFactory<std::istream>>& theFactory,
                            const Base_UTF16String& theName)
{
  return myPrivate->ReadFile (theFactory, theName);
}

bool Base_Reader::Transfer (ModelData_BIMModel& theModel)
{
  return myPrivate->Transfer (theModel);
}

bool Base_Reader::Transfer (ModelData_Model& theModel)
{
  return myPrivate->Transfer (theModel);
}

Base_ProgressStatus& Base_Reader::ProgressStatus() noexcept
{
  return myPrivate->ProgressStatus();
}

const internal::Base_RWInfo::ImportErrorList& Base_Reader::ImportErrors() const noexcept
{
  return myPrivate->RWInfo()->ImportErrors();
}

}

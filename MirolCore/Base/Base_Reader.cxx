/*
 * Passes the public read and transfer calls on to the private implementation and returns its
 * answers unchanged. The calls use the pointer without a check because the base constructor throws
 * on a null one. The base destructor deletes the implementation, so nothing is released here.
 */
#include <Base_Reader.hxx>
#include <Base_Reader_Private.hxx>

namespace mirol {

Base_Reader::Base_Reader (internal::Base_Reader_Private* thePrivate) : Base_RWFrame (thePrivate, "Base_Reader") {}

Base_Reader::~Base_Reader() = default;

bool Base_Reader::ReadFile (const Base_UTF16String& thePath)
{
  return Private()->ReadFile (thePath);
}

bool Base_Reader::ReadFile (std::istream& theStream)
{
  return Private()->ReadFile (theStream);
}

bool Base_Reader::ReadFile (const std::shared_ptr<internal::Base_StreamProviderFactory<std::istream>>& theFactory,
                            const Base_UTF16String& theName)
{
  return Private()->ReadFile (theFactory, theName);
}

bool Base_Reader::Transfer (ModelData_BIMModel& theModel)
{
  return Private()->Transfer (theModel);
}

bool Base_Reader::Transfer (ModelData_Model& theModel)
{
  return Private()->Transfer (theModel);
}

}

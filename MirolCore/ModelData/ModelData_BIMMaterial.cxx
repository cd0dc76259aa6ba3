/*
 * Keeps the data of a BIM material in a shared content object behind a handle. Getters look the
 * content up with MaterialContent and answer an empty or default value when the handle has none.
 * Setters go through FilledContent, which throws std::logic_error for such a handle and otherwise
 * marks the material as no longer null before the value is assigned.
 */
#include <ModelData_BIMMaterial.hxx>

#include <Base_SharedRecord.hxx>

#include <optional>
#include <stdexcept>

namespace mirol {

namespace internal {

//! The content of a material.
class MIROLCORE_EXPORT ModelData_BIMMaterialImpl : public ModelData_BaseObjectImpl
{
public:
  ModelData_TypeId TypeId() const noexcept override { return ModelData_BIMMaterial::GetTypeId(); }

  Base_UTF16String Description;
  Base_UTF16String Category;
  ModelData_Appearance Appearance;
  ModelData_BIMPropertyLibrary Properties;
};

}

MODELDATA_OBJECT_DEFINITION (ModelData_BIMMaterial, internal::ModelData_BIMMaterialImpl)

namespace {

internal::ModelData_BIMMaterialImpl* MaterialContent (const Base_PublicObject& theObject) noexcept
{
  return static_cast<internal::ModelData_BIMMaterialImpl*> (theObject.SharedImpl().get());
}

internal::ModelData_BIMMaterialImpl& FilledContent (const Base_PublicObject& theObject)
{
  internal::ModelData_BIMMaterialImpl* anImpl = MaterialContent (theObject);
  if (!anImpl) {
    throw std::logic_error ("ModelData_BIMMaterial: no material");
  }
  // Marking does not depend on the value, so setting even an empty text makes the material count
  // as not null.
  anImpl->MarkFilled();
  return *anImpl;
}

// The text getters return references, so their fallback must outlive the call; a local string
// would leave the reference dangling.
const Base_UTF16String THE_EMPTY;

}

ModelData_BIMMaterial::ModelData_BIMMaterial()
  : ModelData_BaseObject (internal::Base_MakeShared<internal::ModelData_BIMMaterialImpl>())
{
}

const Base_UTF16String& ModelData_BIMMaterial::Description() const noexcept
{
  return MaterialContent (*this) ? MaterialContent (*this)->Description : THE_EMPTY;
}

void ModelData_BIMMaterial::SetDescription (const Base_UTF16String& theText)
{
  FilledContent (*this).Description = theText;
}

const Base_UTF16String& ModelData_BIMMaterial::Category() const noexcept
{
  return MaterialContent (*this) ? MaterialContent (*this)->Category : THE_EMPTY;
}

void ModelData_BIMMaterial::SetCategory (const Base_UTF16String& theText)
{
  FilledContent (*this).Category = theText;
}

ModelData_Appearance ModelData_BIMMaterial::Appearance() const
{
  return MaterialContent (*this) ? MaterialContent (*this)->Appearance : ModelData_Appearance();
}

void ModelData_BIMMaterial::SetAppearance (const ModelData_Appearance& theAppearance)
{
  FilledContent (*this).Appearance = theAppearance;
}

ModelData_BIMPropertyLibrary ModelData_BIMMaterial::Properties() const
{
  // This does not pass through FilledContent: asking for the library leaves a null material null.
  return MaterialContent (*this) ? MaterialContent (*this)->Properties : ModelData_BIMPropertyLibrary();
}

}

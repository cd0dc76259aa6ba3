#ifndef ModelData_BIMMaterial_HeaderFile
#define ModelData_BIMMaterial_HeaderFile

#include <ModelData_Appearance.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BaseObject.hxx>

namespace mirol {

//! The material of BIM elements: name, description, category, appearance and properties.
class MIROLCORE_EXPORT ModelData_BIMMaterial : public ModelData_BaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMMaterial, ModelData_BaseObject)

  //! A new material, null until something is set.
  ModelData_BIMMaterial();

  const Base_UTF16String& Description() const noexcept;
  void SetDescription (const Base_UTF16String& theText);
  const Base_UTF16String& Category() const noexcept;
  void SetCategory (const Base_UTF16String& theText);
  ModelData_Appearance Appearance() const;
  void SetAppearance (const ModelData_Appearance& theAppearance);

  //! The material's property tables (shared with the material).
  ModelData_BIMPropertyLibrary Properties() const;
};

}

#endif

#ifndef ModelData_Appearance_HeaderFile
#define ModelData_Appearance_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <ModelData_Color.hxx>

namespace mirol {

//! How a body or element looks: a colour. A handle, null by default; copies share.
class MIROLCORE_EXPORT ModelData_Appearance : public Base_PublicObject
{
public:
  //! A null appearance.
  ModelData_Appearance() = default;
  //! A new appearance of theColor.
  explicit ModelData_Appearance (const ModelData_Color& theColor);

  //! Writes the colour to theColor and answers true; false (theColor unchanged) when null.
  bool ToColor (ModelData_Color& theColor) const noexcept;
};

}

#endif

#ifndef IFCWG_AppearanceHelper_HeaderFile
#define IFCWG_AppearanceHelper_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_Appearance.hxx>
#include <ModelData_Color.hxx>

namespace mirol {
namespace internal {

//! Presentation styles made from the model's colours. Every call makes new entities.
class MIROLIFC_EXPORT IFCWG_AppearanceHelper
{
public:
  //! A two-sided surface style with one BLINN rendering of theColor; Transparency is
  //! 1 - alpha and always written. Never null.
  static IFCSchema_IfcPresentationStyleHandle CreateSurfaceStyle (const ModelData_Color& theColor);
  //! The surface style of theAppearance's colour; null when it gives none.
  static IFCSchema_IfcPresentationStyleHandle CreateSurfaceStyle (const ModelData_Appearance& theAppearance);
  //! A "continuous" curve style of width 1 in theAppearance's colour (alpha is not
  //! written); null when it gives no colour.
  static IFCSchema_IfcPresentationStyleHandle CreateCurveStyle (const ModelData_Appearance& theAppearance);
};

}
}

#endif

/*
 * Turns model colours into IFC surface and curve styles. The appearance overloads first read a
 * colour through ColorOf and give up with null when there is none; the surface path then continues
 * in the colour overload, which alone uses alpha.
 */
#include <IFCWG_AppearanceHelper.hxx>

#include <IFCSchema_MakeEntity.hxx>
#include <IFCWG_Helper.hxx>

namespace mirol {
namespace internal {

namespace {

// Widens the float channels to double without rounding or clamping, so 0.1f is stored as about
// 0.100000001. Alpha is dropped here and has to be carried separately.
IFCSchema_IfcColourRgbHandle CreateColour (const ModelData_Color& theColor)
{
  IFCSchema_IfcColourRgbHandle aColour = MakeEntity<IFCSchema_IfcColourRgb>();
  aColour->Red = static_cast<double> (theColor.Value (0));
  aColour->Green = static_cast<double> (theColor.Value (1));
  aColour->Blue = static_cast<double> (theColor.Value (2));
  return aColour;
}

//! The colour of theAppearance; false when it is null or gives none.
bool ColorOf (const ModelData_Appearance& theAppearance, ModelData_Color& theColor)
{
  // Start from opaque black, so that a channel the conversion leaves alone still has a defined
  // value.
  for (int i = 0; i < 4; ++i) {
    theColor.SetValue (i, 0.f);
  }
  theColor.SetValue (3, 1.f);
  return !theAppearance.IsNull() && theAppearance.ToColor (theColor);
}

}

IFCSchema_IfcPresentationStyleHandle IFCWG_AppearanceHelper::CreateSurfaceStyle (const ModelData_Color& theColor)
{
  // IFC stores transparency, the opposite of alpha: alpha 0.25 gives 0.75 and an opaque colour
  // gives 0.
  IFCSchema_IfcSurfaceStyleRenderingHandle aRendering =
    CreateSurfaceStyleRendering (CreateColour (theColor), 1.0 - static_cast<double> (theColor.Value (3)));
  aRendering->ReflectanceMethod = IFCSchema_IfcReflectanceMethodEnum::BLINN;
  IFCSchema_IfcSurfaceStyleHandle aStyle = MakeEntity<IFCSchema_IfcSurfaceStyle>();
  aStyle->Side = IFCSchema_IfcSurfaceSide::BOTH;
  aStyle->Styles.emplace_back (aRendering);
  return aStyle;
}

IFCSchema_IfcPresentationStyleHandle IFCWG_AppearanceHelper::CreateSurfaceStyle (const ModelData_Appearance& theAppearance)
{
  ModelData_Color aColor;
  if (!ColorOf (theAppearance, aColor)) {
    return nullptr;
  }
  return CreateSurfaceStyle (aColor);
}

IFCSchema_IfcPresentationStyleHandle IFCWG_AppearanceHelper::CreateCurveStyle (const ModelData_Appearance& theAppearance)
{
  ModelData_Color aColor;
  if (!ColorOf (theAppearance, aColor)) {
    return nullptr;
  }
  IFCSchema_IfcDraughtingPreDefinedCurveFontHandle aFont = MakeEntity<IFCSchema_IfcDraughtingPreDefinedCurveFont>();
  aFont->Name = Base_String ("continuous");
  IFCSchema_IfcPositiveLengthMeasureEntityHandle aWidth = MakeEntity<IFCSchema_IfcPositiveLengthMeasureEntity>();
  aWidth->Value() = 1.0;
  IFCSchema_IfcCurveStyleHandle aStyle = MakeEntity<IFCSchema_IfcCurveStyle>();
  // The optional attribute must be emplaced before SetEntity reaches through it, as an empty
  // optional has no value to dereference; the same holds for the width and colour below.
  aStyle->CurveFont.emplace();
  aStyle->CurveFont->SetEntity (aFont);
  aStyle->CurveWidth.emplace();
  aStyle->CurveWidth->SetEntity (aWidth);
  aStyle->CurveColour.emplace();
  aStyle->CurveColour->SetEntity (CreateColour (aColor));
  return aStyle;
}

}
}

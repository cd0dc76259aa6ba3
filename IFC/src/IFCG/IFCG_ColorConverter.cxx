/*
 * Finds the first surface colour reachable from a select and writes it as red, green, blue and
 * opacity. Apply starts a guarded walk, and both visit overloads pass their style to Convert,
 * which ignores further styles once myFound is set.
 */
#include <IFCG_ColorConverter.hxx>

#include <IFCSchema_IfcColourRgb.hxx>
#include <IFCSchema_IfcSurfaceStyleRendering.hxx>
#include <IFCSchema_IfcSurfaceStyleShading.hxx>
#include <ModelData_Color.hxx>
#include <P21Schema_BaseSelect.hxx>

namespace mirol {
namespace internal {

ColorConverter::~ColorConverter() = default;

void ColorConverter::Apply (const P21Schema_BaseSelect& theSelect)
{
  // A select that holds no entity leaves the colour unchanged.
  if (const P21Schema_EntityHandle& anEntity = theSelect.Entity()) {
    myGuard.Walk (*anEntity, *this);
  }
}

bool ColorConverter::Convert (const IFCSchema_IfcSurfaceStyleShading& theStyle)
{
  if (myFound) {
    return false;
  }
  const IFCSchema_IfcColourRgb* aColour = theStyle.SurfaceColour.get();
  if (!aColour) {
    return false; // no colour here: the search goes on with the next style
  }
  myColor->SetValue (0, static_cast<float> (aColour->Red));
  myColor->SetValue (1, static_cast<float> (aColour->Green));
  myColor->SetValue (2, static_cast<float> (aColour->Blue));
  // Opacity is one minus transparency: 0.25 gives 0.75, and a missing transparency gives 1, fully
  // opaque.
  myColor->SetValue (3, static_cast<float> (1.0 - theStyle.Transparency.value_or (0.0)));
  myFound = true;
  return false;
}

bool ColorConverter::VisitEnter (const IFCSchema_IfcSurfaceStyleShading& theStyle)
{
  return Convert (theStyle);
}

bool ColorConverter::VisitEnter (const IFCSchema_IfcSurfaceStyleRendering& theStyle)
{
  return Convert (theStyle);
}

}
}

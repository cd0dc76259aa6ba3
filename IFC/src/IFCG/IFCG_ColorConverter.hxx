#ifndef IFCG_ColorConverter_HeaderFile
#define IFCG_ColorConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCBase_WalkGuard.hxx>

namespace mirol {

class ModelData_Color;

namespace internal {

class P21Schema_BaseSelect;

//! Finds the first surface colour below the entities it is applied to: it walks
//! through every entity it meets (presentation style assignments, surface styles and
//! their elements) and takes the colour of the first IfcSurfaceStyleShading or
//! IfcSurfaceStyleRendering that has a SurfaceColour. The walks go through a walk
//! guard, so reference cycles and over-deep nesting end.
class MIROLIFC_EXPORT ColorConverter : public IFCBase_VoidEntityVisitor<1>
{
public:
  //! A converter that writes the colour found to theColor (owned by the caller).
  explicit ColorConverter (ModelData_Color& theColor) noexcept : myFound (false), myColor (&theColor) {}
  //! A converter whose walks stop at theDepthLimit, logging the cut with theLogsCuts
  //! (WasCut tells that one did).
  ColorConverter (ModelData_Color& theColor, std::size_t theDepthLimit, bool theLogsCuts) noexcept
    : myFound (false), myColor (&theColor), myGuard (theDepthLimit)
  {
    myGuard.SetLogsCuts (theLogsCuts);
  }
  ~ColorConverter() override;

  bool VisitEnter (const IFCSchema_IfcSurfaceStyleShading& theStyle) override;
  bool VisitEnter (const IFCSchema_IfcSurfaceStyleRendering& theStyle) override;

  //! Walks the entity of theSelect; nothing for an empty select.
  void Apply (const P21Schema_BaseSelect& theSelect);

  //! True once a colour was found; later styles change nothing.
  bool Found() const noexcept { return myFound; }
  //! True once a walk was cut at the depth limit.
  bool WasCut() const noexcept { return myGuard.CutWalks() != 0; }

private:
  bool Convert (const IFCSchema_IfcSurfaceStyleShading& theStyle);

  bool myFound;
  ModelData_Color* myColor;
  IFCBase_WalkGuard myGuard;
};

}
}

#endif

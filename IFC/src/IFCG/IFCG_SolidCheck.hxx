#ifndef IFCG_SolidCheck_HeaderFile
#define IFCG_SolidCheck_HeaderFile

// The check that every solid item's result passes before a generator keeps it: solids of
// positive volume only. Degenerate and inside-out results fail on the item.

#include <Base_GDriverContext.hxx>
#include <IFCBase_Export.hxx>

class TopoDS_Shape;

namespace mirol {
namespace internal {

class IFCSchema_BaseEntity;

//! What the solids of a shape are worth.
enum class IFCG_SolidState
{
  NoSolid,    //!< the shape holds no solid (nothing to judge)
  Valid,      //!< every solid has a positive volume
  Degenerate, //!< the solids enclose (next to) no volume
  InsideOut   //!< a solid has a negative volume
};

//! The volume of the closed shells of theSolid, as BRepGProp::VolumeProperties (only closed
//! shells) integrates it; found without integration, from the ends of the edges, when all
//! their faces are planar with straight edges.
MIROLIFC_EXPORT double IFCG_SolidVolume (const TopoDS_Shape& theSolid);

//! Judges the solids of theShape by their volumes: degenerate when their total is not above
//! 1e-9 of the cube of the shape's box diagonal, inside out when one of them is below minus
//! that bound. The cost grows with the number of faces.
MIROLIFC_EXPORT IFCG_SolidState IFCG_CheckSolids (const TopoDS_Shape& theShape);

//! True for the items whose results must be solids: swept area and swept disk solids,
//! CSG primitives and boolean results.
MIROLIFC_EXPORT bool IFCG_IsSolidItem (const IFCSchema_BaseEntity& theEntity);

//! The failure text for theState (null for NoSolid and Valid).
MIROLIFC_EXPORT const char* IFCG_SolidFailureText (IFCG_SolidState theState);

//! The driver context of a paste whose result is a tool that removes material (an opening):
//! solid items pasted with it are not checked, the caller judges the tool as a whole.
class MIROLIFC_EXPORT IFCG_ToolDriverContext : public Base_GDriverContext
{
public:
  explicit IFCG_ToolDriverContext (Base_GeneratorV2& theGenerator) : Base_GDriverContext (theGenerator) {}
  ~IFCG_ToolDriverContext() override;
};

//! True when solid items pasted with theContext are checked: not for tools (openings, and
//! the second operands of boolean results: a tool of no volume removes nothing).
MIROLIFC_EXPORT bool IFCG_ChecksSolids (const Base_GDriverContext& theContext);

}
}

#endif

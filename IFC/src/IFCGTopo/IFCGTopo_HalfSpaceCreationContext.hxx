#ifndef IFCGTopo_HalfSpaceCreationContext_HeaderFile
#define IFCGTopo_HalfSpaceCreationContext_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCG_SolidCheck.hxx>

#include <Bnd_Box.hxx>

namespace mirol {
namespace internal {

//! The driver context with which a boolean result pastes its second operand: it carries the
//! bounding box of the first operand, so that a half-space operand can be made just large
//! enough. The operand's result then depends on the box, so the context shapes it: such a
//! paste is converted afresh and not kept by the generator. The operand is a tool: its result
//! is not checked as a solid item of its own.
class MIROLIFC_EXPORT IFCGTopo_HalfSpaceCreationContext : public IFCG_ToolDriverContext
{
public:
  IFCGTopo_HalfSpaceCreationContext (Base_GeneratorV2& theGenerator, const Bnd_Box& theBox)
  : IFCG_ToolDriverContext (theGenerator), myBox (theBox)
  {
  }
  ~IFCGTopo_HalfSpaceCreationContext() override;

  //! The bounding box of the first operand (void when the operand has no extent).
  const Bnd_Box& Box() const noexcept { return myBox; }

  bool ShapesResult() const override { return true; }

private:
  Bnd_Box myBox;
};

}
}

#endif

#ifndef ModelG_SubshapeModifier_HeaderFile
#define ModelG_SubshapeModifier_HeaderFile

#include <Base_Export.hxx>
#include <Base_HandledObject.hxx>
#include <ModelData_Appearance.hxx>
#include <ModelData_AppearanceRepository.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Layer.hxx>

#include <BRepTools_ReShape.hxx>
#include <TopoDS_Shape.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <unordered_map>
#include <vector>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! Writes the attributes of the sub-shapes of the body last added to a B-rep
//! representation, selecting each by the entity it was made from. SetSource selects the
//! shape that the generator made from the entity, followed through the reshape history
//! (healing and cuts) when there is one, and taken as it lies in the body: the
//! sub-shape of the body with the same TShape (the body's own location and that of an
//! occurrence, such as a mapped item's, included). When the body holds no such shape
//! (a face a cut remade, an entity the generator did not convert) nothing is selected
//! and the setters do nothing.
class MIROLCORE_EXPORT ModelG_SubshapeModifier
{
public:
  ModelG_SubshapeModifier (ModelData_BRepRepresentation& theRepresentation,
                           const boost::shared_ptr<Base_GeneratorV2>& theGenerator,
                           const Handle (BRepTools_ReShape)& theHistory);
  ~ModelG_SubshapeModifier();

  //! Selects the sub-shape made from theSource and records theSource as its source.
  //! Answers whether a sub-shape was selected.
  bool SetSource (const Base_HandledObject& theSource);
  //! Puts the selected sub-shape on theLayers (in order).
  void SetLayers (const std::vector<ModelData_Layer>& theLayers);
  //! Gives the selected sub-shape theAppearance, registered in theRepository.
  void SetAppearance (const ModelData_Appearance& theAppearance, ModelData_AppearanceRepository& theRepository);

  //! The selected sub-shape (null when none).
  const TopoDS_Shape& Selected() const noexcept { return mySelected; }

private:
  void MapBody();

  ModelData_BRepRepresentation myRepresentation;
  boost::shared_ptr<Base_GeneratorV2> myGenerator;
  Handle (BRepTools_ReShape) myHistory;
  std::unordered_map<const void*, TopoDS_Shape> myShapes; //!< TShape -> sub-shape of the body, first met
  bool myIsMapped;
  TopoDS_Shape mySelected;
};

}
}

#endif

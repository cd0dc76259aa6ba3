#ifndef IFCWGTopo_GeneratorContext_HeaderFile
#define IFCWGTopo_GeneratorContext_HeaderFile

#include <Base_GeneratorContext.hxx>
#include <IFCBase_Export.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Body.hxx>

#include <Algo_Shape.hxx>

#include <NCollection_DataMap.hxx>
#include <TopAbs_Orientation.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>

#include <cstdint>
#include <memory>

namespace mirol {
namespace internal {

class IFCModelWG_PartConverterContext;

//! What the drivers of one body's generator share: the representation holding the body,
//! the body, the part's converter context, whether the body is written faceted and which of
//! its straight edges bound faces on cylinders, and the straight planar loops of its faces.
class MIROLIFC_EXPORT IFCWGTopo_GeneratorContext : public Base_GeneratorContext
{
public:
  IFCWGTopo_GeneratorContext (const ModelData_BRepRepresentation& theRepresentation, const ModelData_Body& theBody,
                              const std::shared_ptr<IFCModelWG_PartConverterContext>& thePart);
  ~IFCWGTopo_GeneratorContext() override;

  ModelData_BRepRepresentation myRepresentation;
  ModelData_Body myBody;
  std::shared_ptr<IFCModelWG_PartConverterContext> myPartContext;
  std::uint32_t myFaceted; //!< 1 for a faceted body, set by the body converter before any driver runs
  //! The straight edges of faces on cylinders, written on degree-1 B-splines (filled by the
  //! body converter before any driver runs, read only afterwards).
  TopTools_MapOfShape myCylinderSeams;

  //! A face's straight planar loops as found for the face in Orientation; NbEdges 0 when
  //! the face has none (another surface or curve, a degenerated, internal or external edge).
  struct FaceLoops
  {
    Algo_Shape::PlanarLoops Loops;
    TopAbs_Orientation Orientation = TopAbs_FORWARD;
  };
  //! The loops of the body's faces by TShape and location, found once by the body converter
  //! before any driver runs (read only afterwards); see IFCWGTopo_ShapeHelper's FindPlanarLoops.
  NCollection_DataMap<TopoDS_Shape, FaceLoops, TopTools_ShapeMapHasher> myFaceLoops;
};

}
}

#endif

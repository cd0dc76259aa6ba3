#ifndef IFCWGTopo_BodyConverter_HeaderFile
#define IFCWGTopo_BodyConverter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <TopoDS_Shape.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace mirol {
class ModelData_Body;
class ModelData_BRepRepresentation;
namespace internal {

class Base_GeneratorV2;
class IFCModelWG_PartConverterContext;

//! Turns one body of a part's B-rep representation into IFC representation items:
//! - a solid body: the IfcManifoldSolidBrep of its solid (faceted or advanced);
//! - a sheet body: one IfcShellBasedSurfaceModel of its shells and free faces;
//! - a wireframe body: one IfcGeometricCurveSet of its wires and free edges;
//! - an acorn body: the IfcCartesianPoint of its vertex.
//! A body that is still a compound (or compound solid) after simplification is converted
//! by content: one B-rep per solid (each with a generator of its own), then one surface
//! model of the faces outside solids, one curve set of the edges outside faces and one
//! point per vertex outside edges.
//! Problems become messages of the body's generators; nothing is thrown but the
//! allocator's out-of-memory error. Each converter owns its generators, so converters of
//! several bodies of one part may run on several threads at once.
class MIROLIFC_EXPORT IFCWGTopo_BodyConverter
{
public:
  IFCWGTopo_BodyConverter (const Base_ProgressStatus& theProgress, const ModelData_Body& theBody,
                           const ModelData_BRepRepresentation& theRepresentation,
                           const std::shared_ptr<IFCModelWG_PartConverterContext>& thePart);
  ~IFCWGTopo_BodyConverter();

  IFCWGTopo_BodyConverter (const IFCWGTopo_BodyConverter&) = delete;
  IFCWGTopo_BodyConverter& operator= (const IFCWGTopo_BodyConverter&) = delete;

  //! Converts the body; afterwards Items() holds what was made (empty when nothing could
  //! be converted) and their styles are recorded in the part's item-style map.
  void Convert();

  //! The first item, null when the body gave none.
  const IFCSchema_IfcRepresentationItemHandle& Item() const noexcept { return myItem; }
  //! Every item of the body, in order (one for a body of one shape).
  const std::vector<IFCSchema_IfcRepresentationItemHandle>& Items() const noexcept { return myItems; }

  //! The body's generator (null before Convert).
  const boost::shared_ptr<Base_GeneratorV2>& Generator() const noexcept { return myGenerator; }
  //! The generators made by Convert: the body's, then one per solid of a compound body.
  const std::vector<boost::shared_ptr<Base_GeneratorV2>>& Generators() const noexcept { return myGenerators; }

private:
  //! A new generator for theBody, kept in myGenerators.
  boost::shared_ptr<Base_GeneratorV2> NewGenerator (const ModelData_Body& theBody);
  //! Sets the faceted flag for theShape (only when theFaceted) and runs the pre-conversion.
  void Prepare (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, bool theFaceted);
  //! Appends theItem and records its styles: theShape's own, the body's, the part's.
  void Record (const IFCSchema_IfcRepresentationItemHandle& theItem, const TopoDS_Shape& theShape,
               Base_GeneratorV2& theGenerator, int theType);
  //! A compound body, converted by content.
  void ConvertContents (const TopoDS_Shape& theShape);

  IFCSchema_IfcRepresentationItemHandle myItem;
  Base_ProgressStatus myProgress;
  const ModelData_Body& myBody;
  const ModelData_BRepRepresentation& myRepresentation;
  boost::shared_ptr<Base_GeneratorV2> myGenerator;
  std::shared_ptr<IFCModelWG_PartConverterContext> myPartContext;
  std::vector<IFCSchema_IfcRepresentationItemHandle> myItems;
  std::vector<boost::shared_ptr<Base_GeneratorV2>> myGenerators;
};

}
}

#endif

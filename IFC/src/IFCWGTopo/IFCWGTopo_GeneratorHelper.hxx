#ifndef IFCWGTopo_GeneratorHelper_HeaderFile
#define IFCWGTopo_GeneratorHelper_HeaderFile

#include <Base_TransientHash.hxx>
#include <Base_UnorderedTypeMap.hxx>
#include <IFCBase_Export.hxx>

#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Shape.hxx>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace mirol {
class ModelData_Body;
class ModelData_BRepRepresentation;
class Base_UTF16String;
namespace internal {

template <class S, class K>
class Base_GDriverV3;
class Base_AbstractBinderFactory;
class Base_GeneratorV2;
class Base_RWInfo;
class IFC_WriterParametersImpl;
class IFCModelWG_PartConverterContext;
class IFCWGTopo_GeneratorContext;

//! The process-wide registries of the geometry export: the driver and the binder
//! factory for each geometry type and each shape kind. Each accessor builds its
//! registry on its first call (safe against concurrent first calls); later calls
//! answer the same registry.
class MIROLIFC_EXPORT IFCWGTopo_GeneratorHelper
{
public:
  using TransientDriver = Base_GDriverV3<Handle (Standard_Transient), const Handle (Standard_Type)&>;
  using ShapeDriver = Base_GDriverV3<TopoDS_Shape, TopAbs_ShapeEnum>;

  using TransientDriverMap = Base_UnorderedTypeMap<Handle (Standard_Type), boost::shared_ptr<TransientDriver>,
                                                   Base_TransientHash, Base_TransientEqual>;
  using TransientBinderFactoryMap = Base_UnorderedTypeMap<Handle (Standard_Type),
                                                          boost::shared_ptr<Base_AbstractBinderFactory>,
                                                          Base_TransientHash, Base_TransientEqual>;
  using ShapeDriverMap = Base_UnorderedTypeMap<TopAbs_ShapeEnum, boost::shared_ptr<ShapeDriver>>;
  using ShapeBinderFactoryMap = Base_UnorderedTypeMap<TopAbs_ShapeEnum, boost::shared_ptr<Base_AbstractBinderFactory>>;

  static const boost::shared_ptr<TransientDriverMap>& GetTransientDrivers();
  static const boost::shared_ptr<TransientBinderFactoryMap>& GetTransientBinderFactories();
  static const boost::shared_ptr<ShapeDriverMap>& GetShapeDrivers();
  static const boost::shared_ptr<ShapeBinderFactoryMap>& GetShapeBinderFactories();

  //! A generator with the export registries, the parameters' factors and parallel
  //! switch, and theContext; its messages carry theName as their context.
  static boost::shared_ptr<Base_GeneratorV2> CreateGenerator (const IFC_WriterParametersImpl& theParameters,
                                                              const std::shared_ptr<Base_RWInfo>& theInfo,
                                                              const std::shared_ptr<IFCWGTopo_GeneratorContext>& theContext,
                                                              const Base_UTF16String& theName);
  //! The generator of one body of a part.
  static boost::shared_ptr<Base_GeneratorV2> CreateGenerator (const ModelData_BRepRepresentation& theRepresentation,
                                                              const ModelData_Body& theBody,
                                                              const std::shared_ptr<IFCModelWG_PartConverterContext>& thePart);
  //! A generator with default parameters and no generator context (for geometry only:
  //! shapes pasted through it give no entity).
  static boost::shared_ptr<Base_GeneratorV2> CreateGenerator();
};

}
}

#endif

/*
 * Assembles the generators used by the export, together with the four registries of drivers and
 * binder factories that they look things up in. The registries are function-local statics shared
 * by each generator made here, while the mappers, the error saver and the message context are new
 * for each one. Two CreateGenerator overloads only gather arguments, from a part's body or from
 * defaults, and pass them to the four-argument overload. That one creates the generator and then
 * attaches one mapper for transient objects and one for shapes.
 */
#include <IFCWGTopo_GeneratorHelper.hxx>

#include <Base_Allocator.hxx>
#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_ErrorSaver.hxx>
#include <Base_GMapper.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCWGTopo_Drivers.hxx>
#include <IFCWGTopo_GeneratorContext.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <boost/make_shared.hpp>

namespace mirol {
namespace internal {

namespace {

template <class Map>
boost::shared_ptr<Map> MakeRegistry()
{
  // allocate_shared places the map and its reference count in one block taken from Base_Allocator;
  // MakeDriver does the same for a driver.
  return boost::allocate_shared<Map> (Base_Allocator<Map>());
}

template <class Driver>
boost::shared_ptr<Driver> MakeDriver()
{
  return boost::allocate_shared<Driver> (Base_Allocator<Driver>());
}

//! A registry holding the default binder factories of objects of type Object.
template <class Map, class Object>
boost::shared_ptr<Map> MakeDefaultBinderRegistry()
{
  boost::shared_ptr<Map> aMap = MakeRegistry<Map>();
  Base_GMapperTypeTraits<Object>::AddDefaultBinders (*aMap);
  return aMap;
}

}

// Each registry is built and filled inside the thread-safe initialisation of its
// function-local static: an early call, or concurrent first calls, see one full map.

const boost::shared_ptr<IFCWGTopo_GeneratorHelper::TransientDriverMap>& IFCWGTopo_GeneratorHelper::GetTransientDrivers()
{
  // The lambda runs to its end before the static counts as initialised. If it throws, for instance
  // when memory runs out, the half-filled map is dropped and the next call builds a new one.
  static const boost::shared_ptr<TransientDriverMap> aRegistry = [] {
    boost::shared_ptr<TransientDriverMap> aMap = MakeRegistry<TransientDriverMap>();
// The driver list expands this once for each type it names, so a type added to that list is
// registered without a change here. The key is the type's own descriptor.
#define IFCWGTOPO_REGISTER_TRANSIENT(T)                                                                               \
  aMap->Insert (T::get_type_descriptor(), MakeDriver<IFCWG_TransientDriver<T>>());
    IFCWGTOPO_TRANSIENT_DRIVERS (IFCWGTOPO_REGISTER_TRANSIENT)
#undef IFCWGTOPO_REGISTER_TRANSIENT
    return aMap;
  }();
  return aRegistry;
}

const boost::shared_ptr<IFCWGTopo_GeneratorHelper::TransientBinderFactoryMap>&
IFCWGTopo_GeneratorHelper::GetTransientBinderFactories()
{
  static const boost::shared_ptr<TransientBinderFactoryMap> aRegistry =
    MakeDefaultBinderRegistry<TransientBinderFactoryMap, Handle (Standard_Transient)>();
  return aRegistry;
}

const boost::shared_ptr<IFCWGTopo_GeneratorHelper::ShapeDriverMap>& IFCWGTopo_GeneratorHelper::GetShapeDrivers()
{
  static const boost::shared_ptr<ShapeDriverMap> aRegistry = [] {
    boost::shared_ptr<ShapeDriverMap> aMap = MakeRegistry<ShapeDriverMap>();
// N serves both as the map key and as the driver's template argument, so a driver cannot end up
// under a shape kind other than its own. It has to be a compile-time value of TopAbs_ShapeEnum.
#define IFCWGTOPO_REGISTER_SHAPE(T, N)                                                                                \
  aMap->Insert (static_cast<TopAbs_ShapeEnum> (N), MakeDriver<IFCWG_ShapeDriver<T, N>>());
    IFCWGTOPO_SHAPE_DRIVERS (IFCWGTOPO_REGISTER_SHAPE)
#undef IFCWGTOPO_REGISTER_SHAPE
    return aMap;
  }();
  return aRegistry;
}

const boost::shared_ptr<IFCWGTopo_GeneratorHelper::ShapeBinderFactoryMap>&
IFCWGTopo_GeneratorHelper::GetShapeBinderFactories()
{
  static const boost::shared_ptr<ShapeBinderFactoryMap> aRegistry =
    MakeDefaultBinderRegistry<ShapeBinderFactoryMap, TopoDS_Shape>();
  return aRegistry;
}

boost::shared_ptr<Base_GeneratorV2> IFCWGTopo_GeneratorHelper::CreateGenerator (
  const IFC_WriterParametersImpl& theParameters, const std::shared_ptr<Base_RWInfo>& theInfo,
  const std::shared_ptr<IFCWGTopo_GeneratorContext>& theContext, const Base_UTF16String& theName)
{
  // theContext may be null, as in the overload without arguments; the conversion to the base
  // pointer keeps it null.
  boost::shared_ptr<Base_GeneratorV2> aGenerator =
    Base_GeneratorV2::Create (theParameters.ParallelProcessing(), theParameters.UnitCoef(), theParameters.AngleCoef(),
                              theInfo, std::shared_ptr<Base_GeneratorContext> (theContext));
  // Both mappers receive this one saver, so errors from transient objects and from shapes share a
  // single place for this generator.
  const boost::shared_ptr<Base_ErrorSaver> aSaver = boost::make_shared<Base_ErrorSaver>();
  const TCollection_ExtendedString aText = theName.ToExtendedString();
  aGenerator->Impl().SetTransientMapper (boost::make_shared<Base_GMapper<Handle (Standard_Transient)>> (
    GetTransientDrivers(), GetTransientBinderFactories(),
    boost::make_shared<Base_ConstantMessageContextProviderV2<Handle (Standard_Transient)>> (aText), aSaver));
  aGenerator->Impl().SetShapeMapper (boost::make_shared<Base_GMapper<TopoDS_Shape>> (
    GetShapeDrivers(), GetShapeBinderFactories(),
    boost::make_shared<Base_ConstantMessageContextProviderV2<TopoDS_Shape>> (aText), aSaver));
  return aGenerator;
}

boost::shared_ptr<Base_GeneratorV2> IFCWGTopo_GeneratorHelper::CreateGenerator (
  const ModelData_BRepRepresentation& theRepresentation, const ModelData_Body& theBody,
  const std::shared_ptr<IFCModelWG_PartConverterContext>& thePart)
{
  // thePart must not be null: its parameters, info and name are read just below, and myParameters
  // is dereferenced as well.
  const std::shared_ptr<IFCWGTopo_GeneratorContext> aContext = std::allocate_shared<IFCWGTopo_GeneratorContext> (
    Base_Allocator<IFCWGTopo_GeneratorContext>(), theRepresentation, theBody, thePart);
  return CreateGenerator (*thePart->myParameters, thePart->myInfo, aContext, thePart->myName);
}

boost::shared_ptr<Base_GeneratorV2> IFCWGTopo_GeneratorHelper::CreateGenerator()
{
  // A local object is enough, since the four-argument overload only reads the parallel switch and
  // the two factors from it while creating the generator.
  const IFC_WriterParametersImpl aParameters;
  return CreateGenerator (aParameters, std::shared_ptr<Base_RWInfo>(), std::shared_ptr<IFCWGTopo_GeneratorContext>(),
                          Base_UTF16String());
}

}
}

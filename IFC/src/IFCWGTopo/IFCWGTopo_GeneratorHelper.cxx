#include <IFCWGTopo_GeneratorHelper.hxx>

#include <Base_Allocator.hxx>

#include <boost/make_shared.hpp>

namespace mirol {
namespace internal {

namespace {

//! A new, empty registry. The drivers and binder factories of the export are entered
//! here as the geometry export grows; until then every lookup finds nothing.
template <class Map>
boost::shared_ptr<Map> MakeRegistry()
{
  return boost::allocate_shared<Map> (Base_Allocator<Map>());
}

}

// Function-local statics: built once, on the first call, under the language's
// thread-safe initialisation of statics.

const boost::shared_ptr<IFCWGTopo_GeneratorHelper::TransientDriverMap>& IFCWGTopo_GeneratorHelper::GetTransientDrivers()
{
  static const boost::shared_ptr<TransientDriverMap> aRegistry = MakeRegistry<TransientDriverMap>();
  return aRegistry;
}

const boost::shared_ptr<IFCWGTopo_GeneratorHelper::TransientBinderFactoryMap>&
IFCWGTopo_GeneratorHelper::GetTransientBinderFactories()
{
  static const boost::shared_ptr<TransientBinderFactoryMap> aRegistry = MakeRegistry<TransientBinderFactoryMap>();
  return aRegistry;
}

const boost::shared_ptr<IFCWGTopo_GeneratorHelper::ShapeDriverMap>& IFCWGTopo_GeneratorHelper::GetShapeDrivers()
{
  static const boost::shared_ptr<ShapeDriverMap> aRegistry = MakeRegistry<ShapeDriverMap>();
  return aRegistry;
}

const boost::shared_ptr<IFCWGTopo_GeneratorHelper::ShapeBinderFactoryMap>&
IFCWGTopo_GeneratorHelper::GetShapeBinderFactories()
{
  static const boost::shared_ptr<ShapeBinderFactoryMap> aRegistry = MakeRegistry<ShapeBinderFactoryMap>();
  return aRegistry;
}

}
}

/*
 * Supplies the compile-time rules that tell a mapper how to treat a kind of source: which key
 * selects its driver and binder factory, how a source is recognised again in the cache, and which
 * binder factories are there by default. The primary template is only declared, so using a source
 * type without a specialisation fails to compile. Lookup dereferences the source, so IsNull has to
 * rule out a null one first.
 */
#ifndef Base_GMapperTypeTraits_HeaderFile
#define Base_GMapperTypeTraits_HeaderFile

#include <Base_AbstractBinderFactory.hxx>
#include <Base_Allocator.hxx>
#include <Base_GDriverV3.hxx>
#include <Base_TransientHash.hxx>
#include <Base_UnorderedTypeMap.hxx>

#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace mirol {
namespace internal {

template <class T>
struct Base_GMapperTypeTraits;

//! Open CASCADE transients (curves, surfaces): keyed by their type descriptor; a type
//! without a driver of its own takes the driver of its nearest registered ancestor.
//! Cached by object identity.
template <>
struct Base_GMapperTypeTraits<Handle (Standard_Transient)>
{
  using Source = Handle (Standard_Transient);
  using Key = Handle (Standard_Type);
  using Driver = Base_GDriverV3<Source, const Handle (Standard_Type)&>;
  using DriverMap = Base_UnorderedTypeMap<Key, boost::shared_ptr<Driver>, Base_TransientHash, Base_TransientEqual>;
  using BinderFactoryMap =
    Base_UnorderedTypeMap<Key, boost::shared_ptr<Base_AbstractBinderFactory>, Base_TransientHash, Base_TransientEqual>;

  using CacheKey = const Standard_Transient*;
  struct CacheHashCompare
  {
    static std::size_t hash (CacheKey theKey) noexcept
    {
      // Aligned objects have equal low bits, which would waste buckets, so they are shifted out.
      // The remaining steps are reversible in 64 bits, so two aligned addresses never get the same
      // 64-bit value.
      std::uint64_t aValue = reinterpret_cast<std::uintptr_t> (theKey) >> 4;
      aValue ^= aValue >> 33;
      aValue *= 0xff51afd7ed558ccdULL;
      aValue ^= aValue >> 33;
      return static_cast<std::size_t> (aValue);
    }
    static bool equal (CacheKey a, CacheKey b) noexcept { return a == b; }
  };

  static bool IsNull (const Source& theSource) noexcept { return theSource.IsNull(); }
  static CacheKey CacheKeyOf (const Source& theSource) noexcept { return theSource.get(); }

  template <class Map>
  static typename Map::Value Lookup (const Map& theMap, const Source& theSource)
  {
    // The lambda moves the key one step up the inheritance chain and returns false once it passes
    // the root, whose parent is null. A Geom_Circle, for example, goes on to Geom_Conic, then
    // Geom_Curve.
    return theMap.FindResolved (theSource->DynamicType(), [] (Key& theKey) {
      theKey = theKey->Parent();
      return !theKey.IsNull();
    });
  }

  //! The default binder factory for every transient (registered under the root type).
  static void AddDefaultBinders (BinderFactoryMap& theMap)
  {
    // One entry is enough here, because climbing the ancestors of a transient's type ends at
    // Standard_Transient.
    theMap.Insert (STANDARD_TYPE (Standard_Transient),
                   boost::allocate_shared<Base_DefaultBinderFactory> (Base_Allocator<Base_DefaultBinderFactory>()));
  }
};

//! Shapes: keyed by their shape type. Cached by TShape and Location: the two
//! orientations of one shape share one result.
template <>
struct Base_GMapperTypeTraits<TopoDS_Shape>
{
  using Source = TopoDS_Shape;
  using Key = TopAbs_ShapeEnum;
  using Driver = Base_GDriverV3<Source, TopAbs_ShapeEnum>;
  using DriverMap = Base_UnorderedTypeMap<Key, boost::shared_ptr<Driver>>;
  using BinderFactoryMap = Base_UnorderedTypeMap<Key, boost::shared_ptr<Base_AbstractBinderFactory>>;

  // Orientation is left out on purpose. The TShape is a raw address that keeps nothing alive, so
  // whoever stores this key must also hold the shape, or a new TShape at a reused address would
  // match it.
  struct CacheKey
  {
    const TopoDS_TShape* TShape;
    TopLoc_Location Location;
  };
  struct CacheHashCompare
  {
    static std::size_t hash (const CacheKey& theKey) noexcept
    {
      std::uint64_t aValue = reinterpret_cast<std::uintptr_t> (theKey.TShape) >> 4;
      // The location hash fits in 31 bits, so shifting it by 20 loses nothing: a hash of 3 becomes
      // 3145728. This separates instances of one TShape placed at different locations.
      aValue ^= static_cast<std::uint64_t> (theKey.Location.HashCode (INT_MAX)) << 20;
      aValue ^= aValue >> 33;
      aValue *= 0xff51afd7ed558ccdULL;
      aValue ^= aValue >> 33;
      return static_cast<std::size_t> (aValue);
    }
    static bool equal (const CacheKey& a, const CacheKey& b) noexcept
    {
      return a.TShape == b.TShape && a.Location.IsEqual (b.Location);
    }
  };

  static bool IsNull (const Source& theSource) noexcept { return theSource.IsNull(); }
  static CacheKey CacheKeyOf (const Source& theSource) { return CacheKey { theSource.TShape().get(), theSource.Location() }; }

  template <class Map>
  static typename Map::Value Lookup (const Map& theMap, const Source& theSource)
  {
    // The match is exact, with no fallback to another shape type, and the shape must not be null
    // because ShapeType reads its TShape.
    return theMap.Find (theSource.ShapeType());
  }

  //! The default binder factory for every shape type.
  static void AddDefaultBinders (BinderFactoryMap& theMap)
  {
    const boost::shared_ptr<Base_AbstractBinderFactory> aFactory =
      boost::allocate_shared<Base_DefaultBinderFactory> (Base_Allocator<Base_DefaultBinderFactory>());
    // Since Lookup has no fallback for shapes, every enum value from TopAbs_COMPOUND (0) to
    // TopAbs_SHAPE (8) gets its own entry; all nine share one factory.
    for (int aType = TopAbs_COMPOUND; aType <= TopAbs_SHAPE; ++aType) {
      theMap.Insert (static_cast<TopAbs_ShapeEnum> (aType), aFactory);
    }
  }
};

}
}

#endif

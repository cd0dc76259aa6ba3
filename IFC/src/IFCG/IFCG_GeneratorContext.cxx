#include <IFCG_GeneratorContext.hxx>

#include <IFC_ReaderParametersImpl.hxx>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <NCollection_BaseAllocator.hxx>

#include <boost/functional/hash.hpp>

#include <cmath>
#include <limits>

namespace mirol {
namespace internal {

namespace {

std::int64_t CellIndex (double theCoordinate, double theOrigin, double theCellSize)
{
  const double aCell = std::floor ((theCoordinate - theOrigin) / theCellSize);
  if (std::isnan (aCell)) {
    return 0;
  }
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double aLimit = 9223372036854775808.0;
  if (aCell >= aLimit) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (aCell < -aLimit) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t> (aCell);
}

bool IsPoolable (const gp_Pnt& thePoint)
{
  const double aCoords[3] = { thePoint.X(), thePoint.Y(), thePoint.Z() };
  for (const double aCoord : aCoords) {
    if (!std::isfinite (aCoord) || std::fabs (aCoord) >= IFCG_GeneratorContext::PoolCoordinateLimit) {
      return false;
    }
  }
  return true;
}

}

std::size_t IFCG_GridKeyHash::operator() (const IFCG_GridKey& theKey) const noexcept
{
  std::size_t aSeed = 0;
  boost::hash_combine (aSeed, theKey.X);
  boost::hash_combine (aSeed, theKey.Y);
  boost::hash_combine (aSeed, theKey.Z);
  return aSeed;
}

IFCG_GridKey MakeGridKey (const gp_Pnt& thePoint, const gp_Pnt& theOrigin, double theCellSize)
{
  return IFCG_GridKey { CellIndex (thePoint.X(), theOrigin.X(), theCellSize),
                        CellIndex (thePoint.Y(), theOrigin.Y(), theCellSize),
                        CellIndex (thePoint.Z(), theOrigin.Z(), theCellSize) };
}

std::size_t IFCG_EdgeKeyHash::operator() (const IFCG_EdgeKey& theKey) const noexcept
{
  const TopoDS_Vertex* aLow = &theKey.First;
  const TopoDS_Vertex* aHigh = &theKey.Second;
  if (std::less<const void*>() (aHigh->TShape().get(), aLow->TShape().get())) {
    std::swap (aLow, aHigh);
  }
  std::size_t aSeed = 0;
  boost::hash_combine (aSeed, aLow->HashCode (2147483647));
  boost::hash_combine (aSeed, aHigh->HashCode (2147483647));
  return aSeed;
}

bool IFCG_EdgeKeyEqual::operator() (const IFCG_EdgeKey& a, const IFCG_EdgeKey& b) const noexcept
{
  return (a.First.IsSame (b.First) && a.Second.IsSame (b.Second))
      || (a.First.IsSame (b.Second) && a.Second.IsSame (b.First));
}

IFCG_GeneratorContext::IFCG_GeneratorContext (const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                              double theFuzzyValue)
: myParameters (theParameters),
  myEdgeMap (8, IFCG_EdgeKeyHash(), IFCG_EdgeKeyEqual(),
             IFCG_EdgeMap::allocator_type (NCollection_BaseAllocator::CommonBaseAllocator())),
  myCellSize (0.0001),
  myOrigin (0.0, 0.0, 0.0),
  myPool (8),
  myFuzzyValue (theFuzzyValue)
{
  myEdgeMap.max_load_factor (1.0f);
  myPool.max_load_factor (1.0f);
}

IFCG_GeneratorContext::~IFCG_GeneratorContext() {}

Handle (TopoDS_HShape)& IFCG_GeneratorContext::FindOrMakeVertex (Handle (TopoDS_HShape)& theOut,
                                                                 const gp_Pnt& thePoint)
{
  if (!IsPoolable (thePoint)) {
    theOut.Nullify();
    return theOut;
  }
  const IFCG_GridKey aKey = MakeGridKey (thePoint, myOrigin, myCellSize);
  const double aThreshold = 1e-8; // the cell size squared
  for (std::int64_t dx = -1; dx <= 1; ++dx) {
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      for (std::int64_t dz = -1; dz <= 1; ++dz) {
        const auto aCell = myPool.find (IFCG_GridKey { aKey.X + dx, aKey.Y + dy, aKey.Z + dz });
        if (aCell == myPool.end()) {
          continue;
        }
        for (const PoolEntry& anEntry : aCell->second) {
          if (anEntry.Point.SquareDistance (thePoint) < aThreshold) {
            theOut = new TopoDS_HShape (anEntry.Vertex);
            return theOut;
          }
        }
      }
    }
  }
  TopoDS_Vertex aVertex = BRepBuilderAPI_MakeVertex (thePoint);
  // Pooled vertices are shared by the edges of faces made in parallel: mark them as used
  // now, so that adding them to edges later only reads them.
  aVertex.Free (Standard_False);
  myPool[aKey].push_back (PoolEntry { thePoint, aVertex });
  theOut = new TopoDS_HShape (aVertex);
  return theOut;
}

}
}

#ifndef IFCG_GeneratorContext_HeaderFile
#define IFCG_GeneratorContext_HeaderFile

#include <IFCBase_CoordinateLimit.hxx>
#include <Base_GeneratorContext.hxx>
#include <IFCBase_Export.hxx>

#include <NCollection_StdAllocator.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mirol {
namespace internal {

class IFC_ReaderParametersImpl;

//! A cell of the vertex pool: one index per axis.
struct IFCG_GridKey
{
  std::int64_t X;
  std::int64_t Y;
  std::int64_t Z;

  bool operator== (const IFCG_GridKey& theOther) const noexcept
  {
    return X == theOther.X && Y == theOther.Y && Z == theOther.Z;
  }
};

//! Multiplies each index by an odd constant of its own, combines them and mixes the bits
//! (the pool's table takes the low bits, its tags the high ones). Inline: the pool hashes
//! 27 keys per point.
struct IFCG_GridKeyHash
{
  std::size_t operator() (const IFCG_GridKey& theKey) const noexcept
  {
    std::uint64_t aValue = static_cast<std::uint64_t> (theKey.X) * 0x9E3779B97F4A7C15ULL;
    aValue ^= static_cast<std::uint64_t> (theKey.Y) * 0xC2B2AE3D27D4EB4FULL;
    aValue ^= static_cast<std::uint64_t> (theKey.Z) * 0x165667B19E3779F9ULL;
    aValue ^= aValue >> 32;
    aValue *= 0xD6E8FEB86659FD93ULL;
    aValue ^= aValue >> 32;
    return static_cast<std::size_t> (aValue);
  }
};

//! The cell of thePoint: per axis floor((coordinate - origin) / cell size) as a 64-bit
//! integer. Quotients beyond the 64-bit range saturate and a NaN gives 0 (FindOrMakeVertex
//! never pools such points).
MIROLIFC_EXPORT IFCG_GridKey MakeGridKey (const gp_Pnt& thePoint, const gp_Pnt& theOrigin, double theCellSize);

//! The edge map's key: an unordered pair of vertices, equal to another key holding the
//! same two vertices (IsSame: TShape and location, orientation ignored) in either order.
struct IFCG_EdgeKey
{
  TopoDS_Vertex First;
  TopoDS_Vertex Second;

  IFCG_EdgeKey() = default;
  IFCG_EdgeKey (const TopoDS_Vertex& theFirst, const TopoDS_Vertex& theSecond) : First (theFirst), Second (theSecond) {}
};

//! Symmetric: the two vertices' TopoDS_Shape::HashCode (upper bound 2147483647) combined
//! with boost::hash_combine in the order of their TShape addresses, lower first.
struct MIROLIFC_EXPORT IFCG_EdgeKeyHash
{
  std::size_t operator() (const IFCG_EdgeKey& theKey) const noexcept;
};

struct MIROLIFC_EXPORT IFCG_EdgeKeyEqual
{
  bool operator() (const IFCG_EdgeKey& a, const IFCG_EdgeKey& b) const noexcept;
};

//! Vertex pair -> the edge made from the key's first vertex to its second when the pair
//! was first met. Allocated from Open CASCADE's common allocator.
using IFCG_EdgeMap = std::unordered_map<IFCG_EdgeKey, TopoDS_Edge, IFCG_EdgeKeyHash, IFCG_EdgeKeyEqual,
                                        NCollection_StdAllocator<std::pair<const IFCG_EdgeKey, TopoDS_Edge>>>;

//! The state that the geometry handlers of one generator share: the reader parameters,
//! the edge map, the vertex pool and the fuzzy value (the tolerance of the solid,
//! half-space and boolean handlers). Neither the pool nor the edge map takes a lock: fill
//! them on one thread (for instance before the faces of a B-rep are pasted in parallel).
class MIROLIFC_EXPORT IFCG_GeneratorContext : public Base_GeneratorContext
{
public:
  //! One pooled point: the point as given and the vertex made for it.
  struct PoolEntry
  {
    gp_Pnt Point;
    TopoDS_Vertex Vertex;
    IFCG_GridKey Key;  //!< the cell of the point
    std::int32_t Next; //!< the next entry of the same cell, -1 for none
    bool IsFirst;      //!< whether it is the first entry of its cell
  };

  //! Points of this magnitude (in mm) or more, on any axis, are not pooled.
  static constexpr double PoolCoordinateLimit = IFCBase_CoordinateLimit;

  IFCG_GeneratorContext (const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters, double theFuzzyValue);
  ~IFCG_GeneratorContext() override;

  const std::shared_ptr<IFC_ReaderParametersImpl>& Parameters() const noexcept { return myParameters; }

  IFCG_EdgeMap& EdgeMap() noexcept { return myEdgeMap; }
  const IFCG_EdgeMap& EdgeMap() const noexcept { return myEdgeMap; }

  double FuzzyValue() const noexcept { return myFuzzyValue; }

  double CellSize() const noexcept { return myCellSize; }
  const gp_Pnt& Origin() const noexcept { return myOrigin; }
  //! The pooled entries in the order they were pooled.
  const std::vector<PoolEntry>& PoolEntries() const noexcept { return myEntries; }
  //! The number of cells that hold entries.
  std::size_t PoolCellCount() const noexcept { return myCellCount; }

  //! theOut receives a new TopoDS_HShape holding the pooled vertex of thePoint (in mm):
  //! the first pooled vertex closer than the cell size (searching the 27 cells around
  //! the point's cell, x offset outermost, each offset from -1 to +1, entries in the
  //! order they were pooled), else a new vertex pooled in the point's cell. A point with
  //! a non-finite coordinate or one of magnitude PoolCoordinateLimit or more gives an
  //! empty handle. Answers theOut.
  Handle (TopoDS_HShape)& FindOrMakeVertex (Handle (TopoDS_HShape)& theOut, const gp_Pnt& thePoint);

private:
  //! A slot of the pool's open-addressing table of cells (kept small, so that the table
  //! stays in the caches): the upper half of the cell key's hash and the cell's first
  //! entry, whose Key is the cell key; First < 0 marks a free slot.
  struct Cell
  {
    std::uint32_t Tag;
    std::int32_t First;
  };

  //! The first entry of the cell of theKey (hash theHash), or -1.
  std::int32_t FindCell (const IFCG_GridKey& theKey, std::size_t theHash) const noexcept;
  //! Makes theEntry the first entry of a new cell.
  void AddCell (std::size_t theHash, std::int32_t theEntry);

  std::shared_ptr<IFC_ReaderParametersImpl> myParameters;
  IFCG_EdgeMap myEdgeMap;
  double myCellSize;
  gp_Pnt myOrigin;
  std::vector<Cell> myCells; //!< a power of two in size, at most a quarter full
  std::size_t myCellCount;
  std::vector<PoolEntry> myEntries;
  double myFuzzyValue;
};

}
}

#endif

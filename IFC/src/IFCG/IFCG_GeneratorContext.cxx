/*
 * Keeps the state shared by the conversions of one generator, above all a pool that gives nearby
 * points the same vertex. Space is cut into cubic cells; an open-addressing table maps a cell to
 * its first pool entry, and further entries of the cell follow through Next. FindOrMakeVertex
 * searches the cells around a point and adds an entry only when none is near enough. The edge key
 * functors let an edge be found from its two vertices in either order.
 */
#include <IFCG_GeneratorContext.hxx>

#include <IFC_ReaderParametersImpl.hxx>

#include <BRep_Builder.hxx>
#include <Precision.hxx>
#include <NCollection_BaseAllocator.hxx>

#include <boost/functional/hash.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace mirol {
namespace internal {

namespace {

// Rounds down, not towards zero, so that cells have equal width on both sides of the origin: with
// a cell size of 0.0001, 0.00025 gives 2 and -0.00005 gives -1.
std::int64_t CellIndex (double theCoordinate, double theOrigin, double theCellSize)
{
  const double aCell = std::floor ((theCoordinate - theOrigin) / theCellSize);
  if (std::isnan (aCell)) {
    return 0;
  }
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double aLimit = 9223372036854775808.0;
  // Out-of-range values are clamped because casting them to an integer is undefined. The lower
  // test is strict, since -2^63 itself fits.
  if (aCell >= aLimit) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (aCell < -aLimit) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t> (aCell);
}

// Keeps out points that cannot be placed in the grid; without it, CellIndex would put every NaN
// coordinate in cell 0.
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
  // hash_combine depends on order, so the vertices are first ordered by TShape address. std::less
  // gives a total order even for unrelated pointers.
  if (std::less<const void*>() (aHigh->TShape().get(), aLow->TShape().get())) {
    std::swap (aLow, aHigh);
  }
  std::size_t aSeed = 0;
  boost::hash_combine (aSeed, aLow->HashCode (2147483647));
  boost::hash_combine (aSeed, aHigh->HashCode (2147483647));
  return aSeed;
}

// Matches A-B with B-A. IsSame ignores orientation, so a reversed vertex still counts as the same
// one.
bool IFCG_EdgeKeyEqual::operator() (const IFCG_EdgeKey& a, const IFCG_EdgeKey& b) const noexcept
{
  return (a.First.IsSame (b.First) && a.Second.IsSame (b.Second))
      || (a.First.IsSame (b.Second) && a.Second.IsSame (b.First));
}

// The cell table starts with 8 empty slots, marked by First = -1. Its size must stay a power of
// two, because slots are found by masking the hash with size - 1.
IFCG_GeneratorContext::IFCG_GeneratorContext (const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                              double theFuzzyValue)
: myParameters (theParameters),
  myEdgeMap (8, IFCG_EdgeKeyHash(), IFCG_EdgeKeyEqual(),
             IFCG_EdgeMap::allocator_type (NCollection_BaseAllocator::CommonBaseAllocator())),
  myCellSize (0.0001),
  myOrigin (0.0, 0.0, 0.0),
  myCells (8, Cell { 0, -1 }),
  myCellCount (0),
  myFuzzyValue (theFuzzyValue)
{
  myEdgeMap.max_load_factor (1.0f);
}

IFCG_GeneratorContext::~IFCG_GeneratorContext() {}

// Linear probing that returns the cell's first entry, or -1 at the first empty slot. It ends only
// because AddCell keeps empty slots in the table. The tag, the upper half of the hash, spares most
// reads of the entry's key.
std::int32_t IFCG_GeneratorContext::FindCell (const IFCG_GridKey& theKey, std::size_t theHash) const noexcept
{
  const std::size_t aMask = myCells.size() - 1;
  const std::uint32_t aTag = static_cast<std::uint32_t> (static_cast<std::uint64_t> (theHash) >> 32);
  for (std::size_t i = theHash & aMask;; i = (i + 1) & aMask) {
    const Cell& aCell = myCells[i];
    if (aCell.First < 0) {
      return -1;
    }
    if (aCell.Tag == aTag && myEntries[static_cast<std::size_t> (aCell.First)].Key == theKey) {
      return aCell.First;
    }
  }
}

void IFCG_GeneratorContext::AddCell (std::size_t theHash, std::int32_t theEntry)
{
  auto aPlace = [this] (std::size_t theCellHash, std::int32_t theFirst) {
    const std::size_t aMask = myCells.size() - 1;
    std::size_t i = theCellHash & aMask;
    while (myCells[i].First >= 0) {
      i = (i + 1) & aMask;
    }
    myCells[i] = Cell { static_cast<std::uint32_t> (static_cast<std::uint64_t> (theCellHash) >> 32), theFirst };
  };
  // Grows while the table is still sparse: with 8 slots, the third cell raises them to 16 (3 * 4 >
  // 8), and the fifth to 32.
  if ((myCellCount + 1) * 4 > myCells.size()) {
    // Twice the size; the cells are placed again in the order of their first entries,
    // which are read one after the other.
    std::vector<Cell> (myCells.size() * 2, Cell { 0, -1 }).swap (myCells);
    for (std::size_t e = 0; e < myEntries.size(); ++e) {
      if (myEntries[e].IsFirst) {
        // The hash is worked out again from the key, as a slot keeps only its upper 32 bits.
        // Entries that are not first need no slot: they hang on the chain.
        aPlace (IFCG_GridKeyHash() (myEntries[e].Key), static_cast<std::int32_t> (e));
      }
    }
  }
  aPlace (theHash, theEntry);
  ++myCellCount;
}

// Gives the first pooled vertex found nearer than 0.0001, not the nearest one, and that vertex
// keeps its own position. The distance is fixed here and does not follow myFuzzyValue. A point
// that cannot be pooled gives a null handle, which the caller must expect.
Handle (TopoDS_HShape)& IFCG_GeneratorContext::FindOrMakeVertex (Handle (TopoDS_HShape)& theOut,
                                                                 const gp_Pnt& thePoint)
{
  if (!IsPoolable (thePoint)) {
    theOut.Nullify();
    return theOut;
  }
  const IFCG_GridKey aKey = MakeGridKey (thePoint, myOrigin, myCellSize);
  // Tied to myCellSize: points closer than one cell size differ by at most one cell on each axis,
  // so 27 cells are enough. For example, x = 0.00019 (cell 1) and 0.00021 (cell 2) can share a
  // vertex. A larger threshold would miss matches.
  const double aThreshold = 1e-8; // the cell size squared
  // The 27 cells in search order: x offset outermost, then y, then z, each from -1 to +1.
  // Their slots are fetched ahead, so that the misses of the table overlap.
  IFCG_GridKey aKeys[27];
  std::size_t aHashes[27];
  const std::size_t aMask = myCells.size() - 1;
  for (int c = 0; c < 27; ++c) {
    // c = 0 gives the offsets (-1, -1, -1), c = 13 gives (0, 0, 0), the point's own cell, and c =
    // 26 gives (1, 1, 1).
    aKeys[c] = IFCG_GridKey { aKey.X + c / 9 - 1, aKey.Y + (c / 3) % 3 - 1, aKey.Z + c % 3 - 1 };
    aHashes[c] = IFCG_GridKeyHash() (aKeys[c]);
    __builtin_prefetch (&myCells[aHashes[c] & aMask]);
  }
  for (int c = 0; c < 27; ++c) {
    for (std::int32_t e = FindCell (aKeys[c], aHashes[c]); e >= 0; e = myEntries[static_cast<std::size_t> (e)].Next) {
      const PoolEntry& anEntry = myEntries[static_cast<std::size_t> (e)];
      if (anEntry.Point.SquareDistance (thePoint) < aThreshold) {
        theOut = new TopoDS_HShape (anEntry.Vertex);
        return theOut;
      }
    }
  }
  // Entries are linked by 32-bit indices with -1 as the end mark, so an index must not overflow
  // into negative values.
  if (myEntries.size() >= static_cast<std::size_t> (std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error ("vertex pool full");
  }
  TopoDS_Vertex aVertex;
  BRep_Builder().MakeVertex (aVertex, thePoint, Precision::Confusion());
  // Pooled vertices are shared by the edges of faces made in parallel: mark them as used
  // now, so that adding them to edges later only reads them.
  aVertex.Free (Standard_False);
  const std::int32_t anIndex = static_cast<std::int32_t> (myEntries.size());
  // Looked up before the entry is added, since the answer sets its IsFirst flag and decides
  // between a new slot and the chain.
  const std::int32_t aFirst = FindCell (aKey, aHashes[13]);
  myEntries.push_back (PoolEntry { thePoint, aVertex, aKey, -1, aFirst < 0 });
  if (aFirst < 0) {
    AddCell (aHashes[13], anIndex);
  } else {
    // Appended after the cell's last entry (cells hold very few entries).
    std::size_t aLast = static_cast<std::size_t> (aFirst);
    while (myEntries[aLast].Next >= 0) {
      aLast = static_cast<std::size_t> (myEntries[aLast].Next);
    }
    // Adding at the end leaves the table slot valid and lets older vertices of the cell win later
    // searches.
    myEntries[aLast].Next = anIndex;
  }
  theOut = new TopoDS_HShape (aVertex);
  return theOut;
}

}
}

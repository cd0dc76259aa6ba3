#include <IFCWG_ModelBuilder.hxx>

#include <Base_Logger.hxx>
#include <Base_Settings.hxx>
#include <IFCBase_EntityReferences.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcRoot.hxx>
#include <IFCWG_BuildEntityAppender.hxx>
#include <IFCWG_ModelBuilderNumbering.hxx>
#include <P21RM_ParallelFor.hxx>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! Instances (and roots) per task of the GlobalIds on all cores.
constexpr std::size_t THE_ID_BLOCK = 16384;

//! The IFC base-64 alphabet.
constexpr char THE_ALPHABET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

//! 128 random bits per call, from a generator seeded once per thread from the
//! system's random device.
std::array<std::uint64_t, 2> RandomBits()
{
  thread_local std::mt19937_64 aGenerator = [] {
    std::random_device aDevice;
    std::seed_seq aSeed {aDevice(), aDevice(), aDevice(), aDevice(), aDevice(), aDevice(), aDevice(), aDevice()};
    return std::mt19937_64 (aSeed);
  }();
  return {aGenerator(), aGenerator()};
}

//! The 128 bits of a version-4 UUID: RFC 4122 version nibble 4, variant bits 10.
struct IdBits
{
  std::uint64_t High;
  std::uint64_t Low;

  bool operator== (const IdBits& theOther) const noexcept { return High == theOther.High && Low == theOther.Low; }
  bool operator< (const IdBits& theOther) const noexcept
  {
    return High < theOther.High || (High == theOther.High && Low < theOther.Low);
  }
};

struct IdBitsHash
{
  std::size_t operator() (const IdBits& theBits) const noexcept
  {
    return std::hash<std::uint64_t>() (theBits.High ^ (theBits.Low * 0x9E3779B97F4A7C15ull));
  }
};

IdBits RandomIdBits()
{
  const std::array<std::uint64_t, 2> aBits = RandomBits();
  return {(aBits[0] & ~std::uint64_t (0xF000)) | std::uint64_t (0x4000),
          (aBits[1] & ~(std::uint64_t (0x3) << 62)) | (std::uint64_t (0x2) << 62)};
}

//! The 22 characters of the IFC base-64 text: the top 2 bits first, then 21 groups of 6 bits
//! (distinct bits give distinct texts).
Base_String EncodeId (const IdBits& theBits)
{
  Base_String anId (22, '0');
  anId[0] = THE_ALPHABET[theBits.High >> 62];
  for (int i = 1; i < 22; ++i) {
    const int aShift = 126 - 6 * i; // position of the group's lowest bit in the 128-bit value
    std::uint64_t aGroup;
    if (aShift >= 64) {
      aGroup = theBits.High >> (aShift - 64);
    } else if (aShift > 58) {
      aGroup = (theBits.High << (64 - aShift)) | (theBits.Low >> aShift);
    } else {
      aGroup = theBits.Low >> aShift;
    }
    anId[static_cast<std::size_t> (i)] = THE_ALPHABET[aGroup & 0x3F];
  }
  return anId;
}

//! theBody (i) for each block i of [0, theBlocks), on all cores when theParallel.
template <class Body>
void ForBlocks (bool theParallel, std::size_t theBlocks, const Body& theBody)
{
  Base_ParallelForIf (theParallel, theBlocks, theBody, oneapi::tbb::simple_partitioner());
}

//! Gives every IfcRoot of theModel a fresh GlobalId, distinct within the model: ids are drawn
//! in model order (each thread from its own generator), and an id met before in that order is
//! drawn again until it is new.
void GiveGlobalIds (const IFCBase_ExportModel& theModel, bool theParallel)
{
  const std::size_t aBlocks = (theModel.Size() + THE_ID_BLOCK - 1) / THE_ID_BLOCK;
  const bool isParallel = theParallel && aBlocks > 1;
  std::vector<std::vector<IFCSchema_IfcRoot*>> aFound (aBlocks);
  ForBlocks (isParallel, aBlocks, [&] (std::size_t theBlock) {
    const std::size_t anEnd = std::min (theModel.Size(), (theBlock + 1) * THE_ID_BLOCK);
    for (std::size_t i = theBlock * THE_ID_BLOCK + 1; i <= anEnd; ++i) {
      if (auto* aRoot = dynamic_cast<IFCSchema_IfcRoot*> (theModel.Entity (i).get())) {
        aFound[theBlock].push_back (aRoot);
      }
    }
  });
  std::vector<IFCSchema_IfcRoot*> aRoots;
  for (const std::vector<IFCSchema_IfcRoot*>& aBlock : aFound) {
    aRoots.insert (aRoots.end(), aBlock.begin(), aBlock.end());
  }
  const std::size_t aRootBlocks = (aRoots.size() + THE_ID_BLOCK - 1) / THE_ID_BLOCK;
  std::vector<IdBits> anIds (aRoots.size());
  ForBlocks (isParallel, aRootBlocks, [&] (std::size_t theBlock) {
    const std::size_t anEnd = std::min (aRoots.size(), (theBlock + 1) * THE_ID_BLOCK);
    for (std::size_t i = theBlock * THE_ID_BLOCK; i < anEnd; ++i) {
      anIds[i] = RandomIdBits();
    }
  });
  std::vector<IdBits> aSorted (anIds);
  std::sort (aSorted.begin(), aSorted.end());
  if (std::adjacent_find (aSorted.begin(), aSorted.end()) != aSorted.end()) {
    std::unordered_set<IdBits, IdBitsHash> aMet;
    for (IdBits& anId : anIds) {
      while (!aMet.insert (anId).second) {
        anId = RandomIdBits();
      }
    }
  }
  ForBlocks (isParallel, aRootBlocks, [&] (std::size_t theBlock) {
    const std::size_t anEnd = std::min (aRoots.size(), (theBlock + 1) * THE_ID_BLOCK);
    for (std::size_t i = theBlock * THE_ID_BLOCK; i < anEnd; ++i) {
      aRoots[i]->GlobalId = EncodeId (anIds[i]);
    }
  });
}

//! Numbers, each after the entities it references, every entity reachable from theRoot
//! that has no number yet; the walk keeps its path on a stack of its own, for a graph
//! that nests deeper than a guarded walk goes.
void NumberDeepEntities (const P21Schema_BaseEntity& theRoot, IFCBase_ExportModel& theModel)
{
  struct Frame
  {
    const P21Schema_BaseEntity* Entity;
    std::vector<const P21Schema_BaseEntity*> References;
    std::size_t Next;
  };
  std::unordered_set<const P21Schema_BaseEntity*> aSeen;
  std::vector<Frame> aStack;
  const auto aPush = [&aSeen, &aStack] (const P21Schema_BaseEntity& theEntity) {
    if (!aSeen.insert (&theEntity).second) {
      return;
    }
    aStack.push_back (Frame {&theEntity, {}, 0});
    IFCBase_EntityReferences::ForEach (
      theEntity,
      [] (void* theContext, const P21Schema_BaseEntity& theTarget) {
        static_cast<std::vector<const P21Schema_BaseEntity*>*> (theContext)->push_back (&theTarget);
      },
      &aStack.back().References);
  };
  aPush (theRoot);
  while (!aStack.empty()) {
    Frame& aFrame = aStack.back();
    if (aFrame.Next < aFrame.References.size()) {
      aPush (*aFrame.References[aFrame.Next++]);
      continue;
    }
    const P21Schema_BaseEntity* anEntity = aFrame.Entity;
    aStack.pop_back();
    if (anEntity->Rank() == 0) {
      theModel.Append (P21Schema_EntityHandle (const_cast<P21Schema_BaseEntity*> (anEntity)));
      anEntity->SetRank (theModel.Size());
    }
  }
}

//! Sets the rank of every entity reachable from theRoots back to 0, typed values (which
//! never carry a number of the file) aside. Each entity is met once, however many paths
//! lead to it, and reference cycles end: while the walk runs, a met entity holds a rank
//! that no instance of a file has.
template <class Roots>
void ResetRanks (const Roots& theRoots)
{
  constexpr std::uint64_t THE_MET = ~std::uint64_t (0);
  struct Walk
  {
    std::vector<const P21Schema_BaseEntity*> Met;
    std::vector<const P21Schema_BaseEntity*> Stack;
    IFCWG_TypedValueTest IsTypedValue;

    void Meet (const P21Schema_BaseEntity& theEntity)
    {
      if (theEntity.Rank() == THE_MET || IsTypedValue (theEntity)) {
        return;
      }
      theEntity.SetRank (THE_MET);
      Met.push_back (&theEntity);
      Stack.push_back (&theEntity);
    }
  } aWalk;
  try {
    for (const P21Schema_EntityHandle& aRoot : theRoots) {
      if (aRoot) {
        IFCWG_MeetReachable (*aRoot, aWalk);
      }
    }
  } catch (...) {
    for (const P21Schema_BaseEntity* anEntity : aWalk.Met) {
      anEntity->SetRank (0);
    }
    throw;
  }
  for (const P21Schema_BaseEntity* anEntity : aWalk.Met) {
    anEntity->SetRank (0);
  }
}

}

Base_String IFCWG_ModelBuilder::GenerateGlobalId()
{
  return EncodeId (RandomIdBits());
}

std::shared_ptr<IFCBase_ExportModel> IFCWG_ModelBuilder::Build (bool theParallel) const
{
  std::shared_ptr<IFCBase_ExportModel> aModel = std::make_shared<IFCBase_ExportModel>();
  std::size_t aCutCycles = 0;
  // On all cores the numbering, its cycle count and its lines are those of the walk below.
  if (!theParallel || !IFCWG_ModelBuilderNumbering::IsWorthIt (myRoots)
      || !IFCWG_ModelBuilderNumbering::Number (myRoots, *aModel, aCutCycles)) {
    // Ranks of an earlier build (or of the read): every reachable entity once.
    ResetRanks (myRoots);
    IFCWG_BuildEntityAppender anAppender (aModel);
    IFCBase_WalkGuard aGuard;
    for (const P21Schema_EntityHandle& aRoot : myRoots) {
      if (aRoot && !aGuard.Walk (*aRoot, anAppender)) {
        NumberDeepEntities (*aRoot, *aModel);
        MIROL_LOG (Base_Logger::Warning, "IFC writer: the entities of root #" << aRoot->Rank()
                   << " nest too deeply for the walk; those below its depth limit are numbered after it");
      }
    }
    aCutCycles = aGuard.CutCycles();
  }
  if (aCutCycles != 0) {
    MIROL_LOG (Base_Logger::Warning, "IFC writer: " << aCutCycles
               << " reference cycles were cut while numbering the instances");
  }

  if (Base_Settings::Default().BoolValue (Base_Settings::KeepGlobalIds, false)) {
    return aModel;
  }
  GiveGlobalIds (*aModel, theParallel);
  return aModel;
}

}
}

#include <IFCWM_VersionFilter.hxx>

#include <Base_Logger.hxx>
#include <IFCWM_GeneratedWriters.hxx>
#include <IFCWM_WriteLog.hxx>

#include <P21RM_ParallelFor.hxx>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace mirol {
namespace internal {

namespace {
//! Instances per task of a parallel check.
constexpr std::size_t THE_BLOCK = 16384;
}

std::shared_ptr<IFCBase_ExportModel> IFCWM_VersionFilter::Apply (const std::shared_ptr<IFCBase_ExportModel>& theModel,
                                                                 IFC_WriterVersion::VersionType theVersion,
                                                                 bool theParallel)
{
  return Filter (theModel, theVersion, theParallel, false);
}

std::shared_ptr<IFCBase_ExportModel> IFCWM_VersionFilter::Apply (std::shared_ptr<IFCBase_ExportModel>&& theModel,
                                                                 IFC_WriterVersion::VersionType theVersion,
                                                                 bool theParallel)
{
  const std::shared_ptr<IFCBase_ExportModel> aModel (std::move (theModel));
  return Filter (aModel, theVersion, theParallel, true);
}

std::shared_ptr<IFCBase_ExportModel> IFCWM_VersionFilter::Filter (const std::shared_ptr<IFCBase_ExportModel>& theModel,
                                                                  IFC_WriterVersion::VersionType theVersion,
                                                                  bool theParallel, bool theMayTake)
{
  if (!theModel) {
    return theModel;
  }
  bool (*aWritable) (const P21Schema_BaseEntity&) =
    theVersion == IFC_WriterVersion::IFC2X3 ? &IFCWM_IsWritableIFC2X3 : &IFCWM_IsWritableIFC4;
  const char* aSchema = theVersion == IFC_WriterVersion::IFC2X3 ? "IFC2X3" : "IFC4";

  // A left-out instance gets rank 0, which its referrers see. Repeat until nothing more
  // drops out: each pass after the first only runs when the one before left some out.
  // Leaving an instance out only ever makes others unwritable, so the instances left out
  // in the end are the same whatever order they are found in: on all cores each pass
  // checks every instance against the ranks of the pass before and then applies.
  bool aChanged = true;
  bool anyLeftOut = false;
  std::map<int, std::size_t> aLeftOut; // class index -> instances left out
  const std::size_t aCount = theModel->Size();
  const std::size_t aBlocks = (aCount + THE_BLOCK - 1) / THE_BLOCK;
  const bool isParallel = theParallel && aBlocks > 1;
  std::vector<std::uint8_t> aDropped (isParallel ? aCount : 0);
  std::vector<std::uint8_t> aBlockDropped (isParallel ? aBlocks : 0);
  // On all cores, once something is left out, the entries of the result are made (for every
  // instance: the kept ones are known at the end) by one task of the next pass, beside the
  // checks; clearing a million handles on one thread takes a while.
  IFCBase_ExportModel::Container anEntries;
  bool isMade = false;
  // On all cores, the instances that each block keeps in a pass: those of the last pass
  // (which leaves nothing out) are the counts of the renumbering.
  std::vector<std::size_t> aFirst (isParallel ? aBlocks + 1 : 0, 0);
  const auto aDrop = [&] (const P21Schema_EntityHandle& theEntity) {
    theEntity->SetRank (0);
    ++aLeftOut[IFCWM_ClassIndex (*theEntity)];
    aChanged = anyLeftOut = true;
  };
  while (aChanged) {
    aChanged = false;
    if (isParallel) {
      const bool isMaking = anyLeftOut && !isMade;
      // Task 0 makes the entries, so that it is among the first taken.
      const std::size_t aShift = isMaking ? 1 : 0;
      P21RM_ParallelFor (0, aBlocks + aShift, [&] (std::size_t theTask) {
        if (theTask < aShift) {
          anEntries = IFCBase_ExportModel::Container (aCount);
          return;
        }
        const std::size_t aBlock = theTask - aShift;
        const std::size_t anEnd = std::min (aCount, (aBlock + 1) * THE_BLOCK);
        std::size_t aKept = 0;
        bool anyDropped = false;
        for (std::size_t i = aBlock * THE_BLOCK; i < anEnd; ++i) {
          const P21Schema_EntityHandle& anEntity = theModel->Entity (i + 1);
          const bool isWritten = anEntity && anEntity->Rank() != 0;
          aDropped[i] = isWritten && !aWritable (*anEntity);
          aKept += isWritten && !aDropped[i];
          anyDropped = anyDropped || aDropped[i];
        }
        aFirst[aBlock + 1] = aKept;
        aBlockDropped[aBlock] = anyDropped;
      });
      isMade = isMade || isMaking;
      for (std::size_t aBlock = 0; aBlock < aBlocks; ++aBlock) {
        const std::size_t anEnd = aBlockDropped[aBlock] ? std::min (aCount, (aBlock + 1) * THE_BLOCK) : 0;
        for (std::size_t i = aBlock * THE_BLOCK; i < anEnd; ++i) {
          if (aDropped[i]) {
            aDrop (theModel->Entity (i + 1));
          }
        }
      }
      continue;
    }
    for (const P21Schema_EntityHandle& anEntity : *theModel) {
      if (anEntity && anEntity->Rank() != 0 && !aWritable (*anEntity)) {
        aDrop (anEntity);
      }
    }
  }
  if (!anyLeftOut) {
    return theModel;
  }
  for (const auto& anItem : aLeftOut) {
    MIROL_LOG (Base_Logger::Warning, "IFC writer: " << anItem.second << " instance(s) of "
               << (anItem.first >= 0 ? IFCWM_KEYWORDS[anItem.first] : "?") << " not written to the " << aSchema
               << " file: the class is not in " << aSchema << ", or a mandatory reference, select or list of"
               << " theirs would be empty or shorter than its bound");
  }
  std::shared_ptr<IFCBase_ExportModel> aResult = std::make_shared<IFCBase_ExportModel>();
  // The entries of a model that nothing else holds move to the result.
  IFCBase_ExportModel::Container aTaken;
  if (theMayTake && theModel.use_count() == 1) {
    aTaken = theModel->TakeEntries();
  }
  const bool isTaken = !aTaken.empty();
  const auto aKeep = [&] (std::size_t theIndex, IFCBase_ExportModel::Container& theEntries, std::size_t thePlace) {
    if (isTaken) {
      theEntries[thePlace] = std::move (aTaken[theIndex]);
    } else {
      theEntries[thePlace] = theModel->Entity (theIndex + 1);
    }
  };
  const auto anEntityAt = [&] (std::size_t theIndex) -> const P21Schema_EntityHandle& {
    return isTaken ? aTaken[theIndex] : theModel->Entity (theIndex + 1);
  };
  if (!isParallel) {
    anEntries.resize (aCount);
    std::size_t aNext = 0;
    for (std::size_t i = 0; i < aCount; ++i) {
      const P21Schema_EntityHandle& anEntity = anEntityAt (i);
      if (anEntity && anEntity->Rank() != 0) {
        anEntity->SetRank (aNext + 1);
        aKeep (i, anEntries, aNext++);
      }
    }
    anEntries.resize (aNext);
    aResult->Assign (std::move (anEntries));
    return aResult;
  }
  // The same renumbering on all cores: each block's instances (counted by the last pass)
  // at the place that the blocks before leave it.
  for (std::size_t i = 0; i < aBlocks; ++i) {
    aFirst[i + 1] += aFirst[i];
  }
  anEntries.resize (aFirst[aBlocks]);
  P21RM_ParallelFor (0, aBlocks, [&] (std::size_t theBlock) {
    const std::size_t anEnd = std::min (aCount, (theBlock + 1) * THE_BLOCK);
    std::size_t aNext = aFirst[theBlock];
    for (std::size_t i = theBlock * THE_BLOCK; i < anEnd; ++i) {
      const P21Schema_EntityHandle& anEntity = anEntityAt (i);
      if (anEntity && anEntity->Rank() != 0) {
        anEntity->SetRank (aNext + 1);
        aKeep (i, anEntries, aNext++);
      }
    }
  });
  aResult->Assign (std::move (anEntries));
  return aResult;
}

}
}

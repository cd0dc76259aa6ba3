// Fuzzes the generic ISO 10303-21 parser: the input is written to a file and
// parsed with a small schema whose drivers read every attribute with the token
// readers, whatever the attribute is. A token reader that makes no progress on a
// non-empty source is a fault (it would hang the list loops of real drivers).
// Every input is read twice, on one thread and in parallel (the text scanned in chunks
// of 16 bytes or more, the attributes read in chunks of four records); the two reads must agree.

#include <Base_Allocator.hxx>
#include <Base_Logger.hxx>
#include <Base_ReaderParametersImpl.hxx>
#include <Base_UTF16String.hxx>
#include <P21RM_Driver.hxx>
#include <P21RM_FileHeaderExtractor.hxx>
#include <P21RM_Parser.hxx>
#include <P21RM_ParserHelper.hxx>
#include <P21Base_EntityVisitor.hxx>
#include <P21Schema_BaseEntity.hxx>
#include <P21Schema_BaseSelect.hxx>

#include "FuzzInputFile.hxx"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>


namespace fuzzp21 {

using namespace mirol;
using namespace mirol::internal;

// Instance type shared by the whole test schema. ReadValue sorts parsed values into these vectors
// by token kind, so the attribute order across kinds is not kept.
class AnyEntity : public P21Schema_BaseEntity
{
public:
  // Visits nothing, so the references held here are not reported to a visitor.
  void Accept (P21Base_EntityVisitor&, bool) const override {}

  std::vector<P21Schema_EntityHandle> References;
  std::vector<P21Schema_BaseSelect> Selects;
  std::vector<Base_String> Texts;
  std::vector<bool> Flags;
};

// Traps when a reader leaves text behind without shortening it: 5 characters before and 5 after is
// a trap, 5 and then 4 passes. An empty source passes whatever the earlier size, since the calling
// loops stop there.
void Progress (const boost::string_view& theSource, std::size_t theBefore)
{
  if (!theSource.empty() && theSource.size() >= theBefore) {
    __builtin_trap();
  }
}

//! Reads one attribute by its first character; lists one level deep.
void ReadValue (boost::string_view& theSource, AnyEntity& theEntity, const P21RM_ParserContext& theContext,
                bool theInList)
{
  const std::size_t aBefore = theSource.size();
  if (P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    Progress (theSource, aBefore);
    return;
  }
  // Reading the first character needs a non-empty source; both loops that call ReadValue test for
  // that first.
  const char aChar = theSource[0];
  if (aChar == '\'') {
    theEntity.Texts.emplace_back();
    P21RM_ParserHelper::ParseImpl (theSource, theEntity.Texts.back(), theContext);
  } else if (aChar == '#') {
    theEntity.References.emplace_back();
    P21RM_ParserHelper::ParseEntity (theSource, theEntity.References.back(), theContext);
  } else if (aChar == '.') {
    // The flag starts as false, so a defined value is stored even if the reader leaves it
    // untouched.
    bool aFlag = false;
    P21RM_ParserHelper::ParseImpl (theSource, aFlag, theContext);
    theEntity.Flags.push_back (aFlag);
  } else if (aChar == '(' && !theInList) {
    // Only a list outside another list comes here. A '(' met inside a list goes to the final
    // branch, which keeps the recursion at one level whatever the input nests.
    theSource.remove_prefix (1);
    std::size_t aCount = 0;
    while (!theSource.empty() && theSource[0] != ',' && theSource[0] != ')') {
      ReadValue (theSource, theEntity, theContext, true);
      ++aCount;
    }
    // The count tells which delimiters remain, given that element readers also take the one after
    // their value. For "(),5" the loop never runs and "),5" is left, so two characters go and "5"
    // remains. After "(#1,#2),5" the last element has taken ')', so just the comma goes. The
    // minimum covers input that ends early, such as a lone "(", where nothing is left to remove.
    theSource.remove_prefix (std::min<std::size_t> (theSource.size(), aCount == 0 ? 2 : 1));
  } else if ((aChar >= 'A' && aChar <= 'Z') || aChar == '_') {
    theEntity.Selects.emplace_back();
    P21RM_ParserHelper::ParseImpl (theSource, theEntity.Selects.back(), theContext);
  } else {
    // Numbers, nested '(' and other characters are skipped without storing a value. For '-' the
    // skip starts one character later, past the sign.
    P21RM_ParserHelper::ConsumeSource (theSource, theSource.data() + (aChar == '-' ? 1 : 0));
  }
  Progress (theSource, aBefore);
}

class AnyDriver : public P21RM_Driver<AnyEntity>
{
public:
  boost::intrusive_ptr<P21Schema_BaseEntity> CreateEntity() const override { return new AnyEntity(); }

  void ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                       const P21RM_ParserContext& theContext, bool) const override
  {
    AnyEntity& anEntity = dynamic_cast<AnyEntity&> (theEntity);
    // Ends because ReadValue traps unless it shortens the source or empties it.
    while (!theSource.empty()) {
      ReadValue (theSource, anEntity, theContext, false);
    }
  }
};

// Inherits CreateEntity, so an instance is created normally and the failure comes while its
// attributes are read. It throws the same type as a failed cast in AnyDriver.
class ThrowingDriver : public AnyDriver
{
public:
  void ReadAttributes (boost::string_view&, P21Schema_BaseEntity&, const P21RM_ParserContext&, bool) const override
  {
    throw std::bad_cast();
  }
};

class FuzzModel
{
public:
  //! Files may reference in cycles (#1=A(#2); #2=A(#1);); handles alone would keep
  //! such instances alive, so the model drops the references first.
  ~FuzzModel()
  {
    // Entities keeps a handle to each inserted instance during this loop, so dropping references
    // cannot destroy one that is still to be visited.
    for (const P21Schema_EntityHandle& anEntity : Entities) {
      if (auto* anAny = dynamic_cast<AnyEntity*> (anEntity.get())) {
        anAny->References.clear();
        anAny->Selects.clear();
      }
    }
  }

  // Checks what the parser hands over: a null handle or an instance whose own rank differs from
  // the given one traps. Repeated ranks are not rejected here.
  bool InsertParsedEntity (std::uint64_t theRank, const P21Schema_EntityHandle& theEntity)
  {
    if (!theEntity || theEntity->Rank() != theRank) {
      __builtin_trap();
    }
    Entities.push_back (theEntity);
    return true;
  }
  std::vector<P21Schema_EntityHandle> Entities;
};

P21RM_DriverRegistry& Registry()
{
  // Built once, on the first call, and then shared by all parsers. The drivers declare no fields,
  // so reads on several threads have no driver state to disturb.
  static P21RM_DriverRegistry* aRegistry = [] {
    auto* aMap = new P21RM_DriverRegistry();
    const char* const aKeywords[] = {
      "A", "B", "X", "IFCCARTESIANPOINT", "IFCDIRECTION", "IFCAXIS2PLACEMENT3D", "IFCLOCALPLACEMENT",
      "IFCPROPERTYSINGLEVALUE", "IFCPROPERTYSET", "IFCRELDEFINESBYPROPERTIES", "IFCWALLSTANDARDCASE",
      "IFCOWNERHISTORY", "IFCPOLYLINE", "IFCSHAPEREPRESENTATION", "IFCEXTRUDEDAREASOLID", "IFCSIUNIT",
      "IFCLABEL", "IFCTEXT", "IFCIDENTIFIER", "IFCREAL", "IFCLENGTHMEASURE", "IFCBOOLEAN", "IFCMEASUREVALUE",
      "IFCPOSITIVELENGTHMEASURE", "IFCINTEGER",
    };
    for (const char* aKeyword : aKeywords) {
      Base_String aKey (aKeyword);
      aMap->insert (aKey, new AnyDriver());
    }
    Base_String aKey ("THROW");
    aMap->insert (aKey, new ThrowingDriver());
    return aMap;
  }();
  return *aRegistry;
}

}

namespace mirol {
namespace internal {

// An explicit specialization must be declared before a use that would instantiate the general
// member, so these three stand ahead of FuzzParser.
template <>
const P21RM_DriverRegistry& P21RM_Parser<fuzzp21::FuzzModel>::GetDrivers()
{
  return fuzzp21::Registry();
}

template <>
const Base_String& P21RM_Parser<fuzzp21::FuzzModel>::GetFormatName()
{
  static const Base_String aName ("FUZZ");
  return aName;
}

template <>
const std::vector<Base_String, Base_Allocator<Base_String>>& P21RM_Parser<fuzzp21::FuzzModel>::GetCombinedBases()
{
  static const std::vector<Base_String, Base_Allocator<Base_String>> aBases;
  return aBases;
}

}
}

namespace fuzzp21 {

class FuzzParser : public P21RM_Parser<FuzzModel>
{
public:
  explicit FuzzParser (bool theIsParallel) : P21RM_Parser<FuzzModel> (std::make_shared<FuzzModel>(), Parameters (theIsParallel))
  {
    SetHeaderExtractor (std::make_shared<P21RM_FileHeaderExtractor>());
    // Small chunks let a short input span several of them: ten records make three chunks.
    SetChunkSize (4);
  }

private:
  // Static because it runs while the base class is being constructed, before the FuzzParser object
  // exists.
  static std::shared_ptr<Base_ReaderParametersImpl> Parameters (bool theIsParallel)
  {
    std::shared_ptr<Base_ReaderParametersImpl> aParameters =
      std::allocate_shared<Base_ReaderParametersImpl> (Base_Allocator<Base_ReaderParametersImpl>());
    aParameters->ParallelProcessing() = theIsParallel;
    return aParameters;
  }
};

}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
  mirol::Base_Logger::GlobalInstance().SetConsoleOutput (false);
  // Sets up the input file once per process, before the first InputPath call.
  fuzzinput::InitInput ("fuzz_p21_parser", ".stp");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* theData, std::size_t theSize)
{
  fuzzinput::CompareSerialAndParallel (theData, theSize, [] (bool theIsParallel, std::size_t theScanChunkSize) {
    // Each read gets its own parser and model, so no instances carry over from the serial read to
    // the parallel one.
    fuzzp21::FuzzParser aParser (theIsParallel);
    aParser.SetScanChunkSize (theScanChunkSize);
    int aResult;
    try {
      aResult = aParser.Parse (mirol::Base_UTF16String (fuzzinput::InputPath())) ? 1 : 0;
    } catch (const std::bad_cast&) {
      // The throwing driver's exception passes through the parser: expected.
      aResult = 2;
    }
    // The outcome (0 failed, 1 parsed, 2 cast exception) and the number of inserted instances are
    // what gets compared, so a successful read of three instances gives (1, 3). Differing
    // attribute values would not show up here.
    return std::make_pair (aResult, aParser.Model()->Entities.size());
  });
  return 0;
}

#ifndef P21RM_BaseParser_HeaderFile
#define P21RM_BaseParser_HeaderFile

#include <Base_Export.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_String.hxx>
#include <P21RM_DriverRegistry.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <boost/core/noncopyable.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace mirol {

class Base_UTF16String;

namespace internal {

class Base_ReaderParametersImpl;
class P21RM_FileHeaderExtractor;
class P21RM_ParserContext;
class P21RM_ParseState;

//! The generic ISO 10303-21 parser: reads a file, hands its header to the header
//! extractor, creates one instance per DATA record through the registry's drivers,
//! lets the same drivers read the attribute lists and enters the instances into
//! the model. Schema modules bind it through P21RM_Parser<M>.
class MIROLCORE_EXPORT P21RM_BaseParser : private boost::noncopyable
{
public:
  //! Enters one parsed instance into a model (the model is passed type-erased).
  //! The handle may be moved into the model.
  using Inserter = void (*) (void* theModel, std::uint64_t theRank, P21Schema_EntityHandle& theEntity);

  //! Tells a model, before the first insertion, the largest rank and the number of
  //! instances that will come (optional: a model without it is not told).
  using Reserver = void (*) (void* theModel, std::uint64_t theLargestRank, std::size_t theCount);

  //! Tells a model, after the parse, that attribute theIndex of instance theRank named
  //! a record of theKeyword that the parse skipped (optional; the attribute reads as null).
  using SkippedReferenceNoter = void (*) (void* theModel, std::uint64_t theRank, std::uint32_t theIndex,
                                          const std::string& theKeyword);

  //! The concurrent entering of a model (optional): Begin answers whether the model then
  //! takes Insert calls for distinct ranks up to theLargestRank from several threads at
  //! once; Insert answers whether the instance was entered (its handle then moved);
  //! End tells the model how many were.
  struct ConcurrentInserter
  {
    bool (*Begin) (void* theModel, std::uint64_t theLargestRank, std::size_t theCount) = nullptr;
    bool (*Insert) (void* theModel, std::uint64_t theRank, P21Schema_EntityHandle& theEntity) = nullptr;
    void (*End) (void* theModel, std::size_t theCount) = nullptr;
  };

  //! The objects that a schema module binds to every parser of its schema.
  struct Bindings
  {
    const Base_String* FormatName;
    const P21RM_DriverRegistry* Registry;
    const Base_Vector<Base_String>* CombinedBases;
  };

  //! Reads the file at thePath (converted to UTF-8, the encoding of file names).
  //! True when the DATA section was read to its end and every instance with a
  //! driver is in the model. A structural fault of the file (unterminated string
  //! or comment, lost record boundary, truncated file, bytes that are no text, no
  //! ISO-10303-21 frame), an unreadable file or a cancel answers false with a log
  //! line. Exceptions of the header extractor and of drivers pass out unchanged.
  bool Parse (const Base_UTF16String& thePath);

  //! The progress of the parse; the reader assigns its own status to it.
  Base_ProgressStatus& ProgressStatus() noexcept { return myProgressStatus; }
  const Base_ProgressStatus& ProgressStatus() const noexcept { return myProgressStatus; }

  //! Records per chunk of the parallel attribute reading (at least 1; default 2048).
  //! The attributes are read in parallel when the reader's parallel flag is on (or no
  //! parameters are given) and the file has more than one chunk.
  void SetChunkSize (std::size_t theSize) noexcept { myChunkSize = theSize == 0 ? 1 : theSize; }
  std::size_t ChunkSize() const noexcept { return myChunkSize; }

  //! Largest number of bytes per chunk of the parallel scan of the DATA section (at least
  //! 1; default 1 MiB; smaller files get about eight chunks per thread, of at least 128 KiB
  //! unless this is smaller). The text is scanned in chunks on all cores under the same
  //! flag when the section holds at least two chunks.
  void SetScanChunkSize (std::size_t theSize) noexcept { myScanChunkSize = theSize == 0 ? 1 : theSize; }
  std::size_t ScanChunkSize() const noexcept { return myScanChunkSize; }

  const std::shared_ptr<P21RM_FileHeaderExtractor>& HeaderExtractor() const noexcept { return myHeaderExtractor; }
  void SetHeaderExtractor (std::shared_ptr<P21RM_FileHeaderExtractor> theExtractor) noexcept
  {
    myHeaderExtractor = std::move (theExtractor);
  }

  const P21RM_DriverRegistry* Registry() const noexcept { return myRegistry; }
  const Base_String* FormatName() const noexcept { return myFormatName; }
  const Base_Vector<Base_String>* CombinedBases() const noexcept { return myCombinedBases; }
  const std::shared_ptr<Base_ReaderParametersImpl>& Parameters() const noexcept { return myParameters; }

protected:
  P21RM_BaseParser (const Bindings& theBindings, std::shared_ptr<void> theModel,
                    std::shared_ptr<Base_ReaderParametersImpl> theParameters, Inserter theInserter) noexcept;
  ~P21RM_BaseParser();

  //! The context handed to every driver of a parse; called once per Parse, after
  //! the header extractor received the header. The default carries the registry
  //! and the model.
  virtual std::shared_ptr<P21RM_ParserContext> CreateContext() const;

  void SetReserver (Reserver theReserver) noexcept { myReserver = theReserver; }
  void SetSkippedReferenceNoter (SkippedReferenceNoter theNoter) noexcept { mySkippedReferenceNoter = theNoter; }
  void SetConcurrentInserter (const ConcurrentInserter& theInserter) noexcept { myConcurrentInserter = theInserter; }

  //! The model, type-erased (P21RM_Parser<M> gives it its type).
  const std::shared_ptr<void>& UntypedModel() const noexcept { return myModel; }

private:
  bool ParseText (char* theText, std::size_t theSize, const Base_String& thePath, bool theIsMapped);

  Base_ProgressStatus myProgressStatus;
  std::shared_ptr<void> myModel;
  std::shared_ptr<P21RM_FileHeaderExtractor> myHeaderExtractor;
  const P21RM_DriverRegistry* myRegistry;
  const Base_String* myFormatName;
  const Base_Vector<Base_String>* myCombinedBases;
  std::shared_ptr<Base_ReaderParametersImpl> myParameters;
  Inserter myInserter;
  Reserver myReserver = nullptr;
  SkippedReferenceNoter mySkippedReferenceNoter = nullptr;
  ConcurrentInserter myConcurrentInserter;
  std::size_t myChunkSize;
  std::size_t myScanChunkSize;
  P21RM_ParseState* myParseState; //!< the running parse, null outside Parse
};

}
}

#endif

#include <P21WM_Formatter.hxx>

#include <Base_Logger.hxx>
#include <Base_LoggerDeferral.hxx>
#include <Base_ProgressScope.hxx>
#include <Base_UTF16String.hxx>
#include <P21Base_ExportModel.hxx>
#include <P21WM_DriverApplier.hxx>
#include <P21WM_FileHeaderBuilder.hxx>
#include <P21WM_FormatterContext.hxx>
#include <P21WM_FormatterHelper.hxx>
#include <P21RM_ParallelFor.hxx>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>
#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#endif

namespace mirol {
namespace internal {

namespace {

//! Text is collected in a chunk of about this size and written in one block.
constexpr std::size_t THE_CHUNK_SIZE = 1 << 20;

//! Instances per progress step (and per cancel test).
constexpr std::size_t THE_PROGRESS_STEP = 1024;

//! Instances per piece of a parallel write (a whole number of progress steps), and the
//! pieces formatted before their text is written, per thread.
constexpr std::size_t THE_PIECE_SIZE = 8 * THE_PROGRESS_STEP;
constexpr std::size_t THE_PIECES_PER_THREAD = 2;

//! Appends "#i=<text>;\n" for the instance i of theModel; nothing when it gives no text
//! (answers false then).
bool AppendInstance (const P21Base_ExportModel& theModel, std::size_t theIndex, const P21WM_DriverApplier& theApplier,
                     const P21WM_FormatterContext& theContext, Base_String& theOut)
{
  const std::size_t aLineStart = theOut.size();
  char aNumber[24];
  aNumber[0] = '#';
  char* const aNumberEnd = std::to_chars (aNumber + 1, aNumber + sizeof (aNumber) - 1, theIndex).ptr;
  *aNumberEnd = '=';
  theOut.append (aNumber, aNumberEnd + 1);
  const std::size_t aBodyStart = theOut.size();
  if (const P21Schema_EntityHandle& anEntity = theModel.Entity (theIndex)) {
    theApplier.Apply (*anEntity, &theOut, &theContext, true);
  }
  if (theOut.size() == aBodyStart) {
    // Nothing to write for this instance: leave the line out rather than write "#i=;".
    theOut.resize (aLineStart);
    return false;
  }
  theOut.append (";\n", 2);
  return true;
}

//! The text of a run of instances formatted on a worker thread, with the lines it logged.
struct Piece
{
  Base_String Text;
  std::size_t Empty = 0;
  Base_LoggerDeferral Log;
};

//! The hand-over of formatted pieces to the writing thread: piece n is formatted into
//! buffer n % slots, written in order, and its buffer taken again once it is written.
class PieceQueue
{
public:
  explicit PieceQueue (std::size_t theSlots) : myFormatted (theSlots, 0), myWritten (0), myIsStopped (false) {}

  //! Piece theNumber is formatted.
  void Formatted (std::size_t theNumber)
  {
    {
      const std::lock_guard<std::mutex> aLock (myMutex);
      myFormatted[theNumber % myFormatted.size()] = theNumber + 1;
    }
    myChanged.notify_all();
  }

  //! Waits until piece theNumber is formatted: its buffer, or null when stopped.
  template <class Pieces>
  typename Pieces::value_type* WaitFormatted (std::size_t theNumber, Pieces& thePieces)
  {
    const std::size_t aSlot = theNumber % myFormatted.size();
    std::unique_lock<std::mutex> aLock (myMutex);
    myChanged.wait (aLock, [&] { return myIsStopped || myFormatted[aSlot] == theNumber + 1; });
    return myIsStopped ? nullptr : &thePieces[aSlot];
  }

  //! Piece theNumber went to the stream (theIsGood) or failed; answers theIsGood.
  bool Written (std::size_t theNumber, bool theIsGood)
  {
    {
      const std::lock_guard<std::mutex> aLock (myMutex);
      if (theIsGood) {
        myWritten = theNumber + 1;
      } else {
        myIsStopped = true;
      }
    }
    myChanged.notify_all();
    return theIsGood;
  }

  //! Waits until the pieces before theCount are written; false when stopped (a write failed).
  bool WaitWritten (std::size_t theCount)
  {
    std::unique_lock<std::mutex> aLock (myMutex);
    myChanged.wait (aLock, [&] { return myIsStopped || myWritten >= theCount; });
    return myWritten >= theCount;
  }

  //! Ends every wait.
  void Stop()
  {
    {
      const std::lock_guard<std::mutex> aLock (myMutex);
      myIsStopped = true;
    }
    myChanged.notify_all();
  }

private:
  std::mutex myMutex;
  std::condition_variable myChanged;
  std::vector<std::size_t> myFormatted;
  std::size_t myWritten;
  bool myIsStopped;
};

void AppendStringList (const std::vector<Base_String>& theList, Base_String& theOut)
{
  theOut.push_back ('(');
  for (const Base_String& aText : theList) {
    P21WM_FormatterHelper::Format (aText, theOut);
    theOut.push_back (',');
  }
  if (theList.empty()) {
    theOut.push_back (')');
  } else {
    theOut.back() = ')';
  }
}

void AppendHeader (P21WM_FileHeaderBuilder* theBuilder, const Base_UTF16String& theName, Base_String& theOut)
{
  P21Schema_FileDescription aDescription;
  P21Schema_FileName aFileName;
  P21Schema_FileSchema aSchema;
  if (theBuilder) {
    theBuilder->BuildDescription (aDescription);
    theBuilder->BuildName (theName, aFileName);
    theBuilder->BuildSchema (aSchema);
  }
  theOut += "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(";
  AppendStringList (aDescription.description, theOut);
  theOut.push_back (',');
  P21WM_FormatterHelper::Format (aDescription.implementationLevel, theOut);
  theOut += ");\nFILE_NAME(";
  P21WM_FormatterHelper::Format (aFileName.name, theOut);
  theOut.push_back (',');
  P21WM_FormatterHelper::Format (aFileName.timeStamp, theOut);
  theOut.push_back (',');
  AppendStringList (aFileName.author, theOut);
  theOut.push_back (',');
  AppendStringList (aFileName.organization, theOut);
  theOut.push_back (',');
  P21WM_FormatterHelper::Format (aFileName.preprocessorVersion, theOut);
  theOut.push_back (',');
  P21WM_FormatterHelper::Format (aFileName.originatingSystem, theOut);
  theOut.push_back (',');
  P21WM_FormatterHelper::Format (aFileName.authorization, theOut);
  theOut += ");\nFILE_SCHEMA(";
  AppendStringList (aSchema, theOut);
  theOut += ");\nENDSEC;\nDATA;\n";
}

bool Flush (Base_String& theChunk, std::ostream& theStream)
{
  theStream.write (theChunk.data(), static_cast<std::streamsize> (theChunk.size()));
  theChunk.clear();
  return theStream.good();
}

//! The name part of a UTF-8 path.
Base_UTF16String FileNameOf (const Base_String& thePath)
{
  const std::size_t aSlash = thePath.find_last_of ('/');
  return aSlash == Base_String::npos ? Base_UTF16String (thePath)
                                     : Base_UTF16String (thePath.data() + aSlash + 1, thePath.size() - aSlash - 1);
}

#ifdef __linux__
//! Whether theDescriptor is a regular file with one name on a local file system, which frees
//! its blocks when its last descriptor closes once it has no name (a network file system
//! would keep it under a name of its own while it is open).
bool IsLocalSingleFile (int theDescriptor)
{
  struct stat aStat;
  struct statfs aSystem;
  if (::fstat (theDescriptor, &aStat) != 0 || !S_ISREG (aStat.st_mode) || aStat.st_nlink != 1
      || ::fstatfs (theDescriptor, &aSystem) != 0) {
    return false;
  }
  constexpr unsigned long THE_LOCAL[] = {0xEF53ul /* ext2-4 */, 0x58465342ul /* xfs */, 0x9123683Eul /* btrfs */,
                                         0x01021994ul /* tmpfs */};
  return std::find (std::begin (THE_LOCAL), std::end (THE_LOCAL), static_cast<unsigned long> (aSystem.f_type))
         != std::end (THE_LOCAL);
}

//! Closes file descriptors on threads of their own; each is joined by the next call or
//! at the end of the process, so that no close is cut short.
class LateCloser
{
public:
  static LateCloser& Instance()
  {
    static LateCloser anInstance;
    return anInstance;
  }

  void Close (int theDescriptor)
  {
    std::thread aThread ([theDescriptor] { ::close (theDescriptor); });
    std::thread aPrevious;
    {
      const std::lock_guard<std::mutex> aLock (myMutex);
      aPrevious = std::move (myThread);
      myThread = std::move (aThread);
    }
    if (aPrevious.joinable()) {
      aPrevious.join();
    }
  }

  ~LateCloser()
  {
    if (myThread.joinable()) {
      myThread.join();
    }
  }

private:
  std::mutex myMutex;
  std::thread myThread;
};

//! Closes theDescriptor off the calling thread (the file it holds may take long to free).
void CloseLater (int theDescriptor)
{
  try {
    LateCloser::Instance().Close (theDescriptor);
  } catch (const std::system_error&) {
    ::close (theDescriptor); // no thread to be had: close it here
  }
}
#endif

//! A temporary file beside the target, removed again unless committed.
class TemporaryFile
{
public:
  explicit TemporaryFile (const Base_String& theTarget) : myTarget (theTarget), myCommitted (false)
  {
    static std::atomic<unsigned> THE_COUNTER (0);
    char aSuffix[48];
    std::snprintf (aSuffix, sizeof (aSuffix), ".%ld.%u.tmp", static_cast<long> (::getpid()), THE_COUNTER++);
    myPath = theTarget + aSuffix;
  }

  ~TemporaryFile()
  {
    if (!myCommitted) {
      std::remove (myPath.c_str());
    }
  }

  const Base_String& Path() const noexcept { return myPath; }

  //! Moves the temporary file onto the target. A regular file that it replaces on a local
  //! file system is held open across the rename, so that the file system frees its blocks
  //! when it is closed (on a thread of its own) instead of inside the rename.
  bool Commit()
  {
#ifdef __linux__
    int anOld = ::open (myTarget.c_str(), O_PATH | O_CLOEXEC);
    if (anOld >= 0 && !IsLocalSingleFile (anOld)) {
      ::close (anOld);
      anOld = -1;
    }
#endif
    myCommitted = std::rename (myPath.c_str(), myTarget.c_str()) == 0;
#ifdef __linux__
    if (anOld >= 0) {
      if (myCommitted) {
        CloseLater (anOld);
      } else {
        ::close (anOld);
      }
    }
#endif
    return myCommitted;
  }

private:
  Base_String myTarget;
  Base_String myPath;
  bool myCommitted;
};

}

P21WM_Formatter::P21WM_Formatter (P21WM_FileHeaderBuilder* theHeaderBuilder, P21WM_DriverApplier* theApplier)
  : myHeaderBuilder (theHeaderBuilder), myApplier (theApplier), myIsParallel (true)
{
}

P21WM_Formatter::~P21WM_Formatter()
{
  delete myApplier;
  delete myHeaderBuilder;
}

bool P21WM_Formatter::Format (const std::shared_ptr<P21Base_ExportModel>& theModel, const Base_UTF16String& thePath)
{
  if (!theModel || !myApplier) {
    return false;
  }
  const Base_String aPath = thePath.ToUTF8();
  if (aPath.empty()) {
    return false;
  }
  TemporaryFile aTemporary (aPath);
  {
    std::ofstream aStream (aTemporary.Path().c_str(), std::ios::binary | std::ios::trunc);
    if (!aStream.is_open()) {
      MIROL_LOG (Base_Logger::Warning, "Part 21 writer: cannot open " << aTemporary.Path() << " for writing");
      return false;
    }
    if (!Write (*theModel, FileNameOf (aPath), aStream)) {
      return false;
    }
    aStream.close();
    if (aStream.fail()) {
      return false;
    }
  }
  if (!aTemporary.Commit()) {
    MIROL_LOG (Base_Logger::Warning, "Part 21 writer: cannot replace " << aPath);
    return false;
  }
  return true;
}

bool P21WM_Formatter::Format (const std::shared_ptr<P21Base_ExportModel>& theModel, std::ostream& theStream)
{
  if (!theModel || !myApplier || !theStream.good()) {
    return false;
  }
  return Write (*theModel, Base_UTF16String(), theStream);
}

bool P21WM_Formatter::Write (const P21Base_ExportModel& theModel, const Base_UTF16String& theName,
                             std::ostream& theStream)
{
  if (myProgressStatus.WasCanceled()) {
    return false;
  }
  const std::size_t aCount = theModel.Size();
  Base_ProgressScope aScope (myProgressStatus);
  aScope.SetRange (0.f, static_cast<float> (aCount));

  Base_String aChunk;
  aChunk.reserve (THE_CHUNK_SIZE + (THE_CHUNK_SIZE >> 2));
  AppendHeader (myHeaderBuilder, theName, aChunk);

  const P21WM_FormatterContext aContext (myApplier);
  std::size_t anEmpty = 0;
  const std::size_t aThreads = std::max (1u, std::thread::hardware_concurrency());
  if (myIsParallel && aThreads > 1 && aCount >= 2 * THE_PIECE_SIZE) {
    // Pieces of instances formatted on all cores, a batch at a time, their log lines
    // replayed in order: the same bytes and lines as the loop below. A thread of its own
    // writes the pieces in order, each as soon as it is formatted, while the rest of its
    // batch and the next batch are formatted (two batches of buffers in turn).
    const std::size_t aPieceCount = (aCount + THE_PIECE_SIZE - 1) / THE_PIECE_SIZE;
    const std::size_t aBatch = aThreads * THE_PIECES_PER_THREAD;
    const std::size_t aSlots = std::min (2 * aBatch, aPieceCount);
    std::vector<Piece> aPieces (aSlots);
    if (!Flush (aChunk, theStream)) {
      return false;
    }
    PieceQueue aQueue (aSlots);
    std::thread aWriter ([&] {
      for (std::size_t aNext = 0; aNext < aPieceCount; ++aNext) {
        Piece* aPiece = aQueue.WaitFormatted (aNext, aPieces);
        if (!aPiece || !aQueue.Written (aNext, Flush (aPiece->Text, theStream))) {
          return;
        }
      }
    });
    struct Joiner
    {
      PieceQueue& Queue;
      std::thread& Thread;
      ~Joiner()
      {
        Queue.Stop();
        Thread.join();
      }
    } aJoiner {aQueue, aWriter};
    for (std::size_t aFirst = 0; aFirst < aPieceCount; aFirst += aBatch) {
      const std::size_t aTaken = std::min (aBatch, aPieceCount - aFirst);
      // The buffers of this batch are free once the pieces that used them are written.
      if (!aQueue.WaitWritten (aFirst + aTaken > aSlots ? aFirst + aTaken - aSlots : 0)) {
        return false;
      }
      P21RM_ParallelFor (0, aTaken, [&] (std::size_t thePiece) {
        const std::size_t aNumber = aFirst + thePiece;
        Piece& aPiece = aPieces[aNumber % aSlots];
        const std::size_t aBegin = aNumber * THE_PIECE_SIZE + 1;
        const std::size_t anEnd = std::min (aCount + 1, aBegin + THE_PIECE_SIZE);
        aPiece.Text.clear();
        aPiece.Empty = 0;
        {
          const Base_LoggerDeferral::Scope aScope (aPiece.Log);
          for (std::size_t anIndex = aBegin; anIndex < anEnd; ++anIndex) {
            if (!AppendInstance (theModel, anIndex, *myApplier, aContext, aPiece.Text)) {
              ++aPiece.Empty;
            }
          }
        }
        aQueue.Formatted (aNumber);
      });
      for (std::size_t aNumber = aFirst; aNumber < aFirst + aTaken; ++aNumber) {
        Piece& aPiece = aPieces[aNumber % aSlots];
        aPiece.Log.Replay();
        anEmpty += aPiece.Empty;
        const std::size_t aBegin = aNumber * THE_PIECE_SIZE + 1;
        const std::size_t anEnd = std::min (aCount + 1, aBegin + THE_PIECE_SIZE);
        for (std::size_t aStep = (aBegin + THE_PROGRESS_STEP - 1) / THE_PROGRESS_STEP * THE_PROGRESS_STEP;
             aStep < anEnd; aStep += THE_PROGRESS_STEP) {
          if (aScope.WasCanceled()) {
            return false;
          }
          Base_ProgressScope aStepScope (aScope, static_cast<float> (THE_PROGRESS_STEP));
        }
      }
    }
    if (!aQueue.WaitWritten (aPieceCount)) {
      return false;
    }
  } else {
    for (std::size_t anIndex = 1; anIndex <= aCount; ++anIndex) {
      if (!AppendInstance (theModel, anIndex, *myApplier, aContext, aChunk)) {
        ++anEmpty;
      }
      if (aChunk.size() >= THE_CHUNK_SIZE && !Flush (aChunk, theStream)) {
        return false;
      }
      if (anIndex % THE_PROGRESS_STEP == 0) {
        if (aScope.WasCanceled()) {
          return false;
        }
        Base_ProgressScope aStep (aScope, static_cast<float> (THE_PROGRESS_STEP));
      }
    }
  }
  if (anEmpty != 0) {
    MIROL_LOG (Base_Logger::Warning, "Part 21 writer: " << anEmpty << " instance(s) without text were left out");
  }
  if (aScope.WasCanceled()) {
    return false;
  }
  aChunk += "ENDSEC;\nEND-ISO-10303-21;\n";
  if (!Flush (aChunk, theStream)) {
    return false;
  }
  theStream.flush();
  return theStream.good();
}

}
}

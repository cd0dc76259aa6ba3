#include <P21RM_BaseParser.hxx>

#include <Base_Logger.hxx>
#include <Base_Memory.hxx>
#include <Base_ProgressScope.hxx>
#include <Base_ReaderParametersImpl.hxx>
#include <Base_UTF16String.hxx>
#include <P21RM_FileHeaderExtractor.hxx>
#include <P21RM_Lexer.hxx>
#include <P21RM_ParallelFor.hxx>
#include <P21RM_ParseState.hxx>
#include <P21RM_ParserContext.hxx>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirol {
namespace internal {

namespace {

//! Records between two cancel tests while the text is scanned, and per progress step.
constexpr std::size_t THE_PROGRESS_STEP = 1024;

//! Records per chunk of the parallel attribute reading (one task, one lane each).
constexpr std::size_t THE_CHUNK_SIZE = 2048;

//! Bytes per chunk of the parallel scan of the DATA section.
constexpr std::size_t THE_SCAN_CHUNK_SIZE = std::size_t (1) << 20;

//! The smallest chunk of the parallel scan that the parse chooses itself.
constexpr std::size_t THE_SMALLEST_SCAN_CHUNK = std::size_t (128) << 10;

//! The pages in which the single-threaded read gives the text of read records back.
constexpr std::size_t THE_RELEASE_PAGE = std::size_t (2) << 20;

//! Duplicate instance numbers reported one by one; the rest only in the total.
constexpr std::uint64_t THE_REPORTED_DUPLICATES = 10;

#define MIROL_P21_LOG(theLevel, thePath, theExpr) \
  MIROL_LOG (theLevel, "ISO 10303-21 reader: " << (thePath) << ": " << theExpr)

//! One DATA record: its instance number and, unless it is skipped, its driver and
//! the compacted attribute text from behind '(' to behind the closing ')'.
//! Five words per record: the length and the line share one.
struct Record
{
  std::uint64_t Number;
  const P21RM_BaseDriver* Driver;
  const char* Begin;
  std::uint32_t Length;
  std::uint32_t Line; //!< the line of '#', UINT32_MAX from there on
  P21Schema_EntityHandle Entity;

  const char* End() const noexcept { return Begin + Length; }
};

//! The file's text, writable and followed by a '\0' that ends every scan.
class TextBuffer
{
public:
  TextBuffer() = default;
  ~TextBuffer()
  {
    if (myMapped != 0) {
      ::munmap (myData, myMapped);
    } else {
      mirol_free (myData);
    }
  }
  TextBuffer (const TextBuffer&) = delete;
  TextBuffer& operator= (const TextBuffer&) = delete;

  //! Reads the whole file (a large one in pieces on all cores when theInParallel);
  //! false (with a log line) when it cannot be read.
  bool Read (const Base_String& thePath, bool theInParallel)
  {
    const int aFile = ::open (thePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (aFile < 0) {
      MIROL_P21_LOG (Base_Logger::Failure, thePath, "cannot open the file");
      return false;
    }
    struct stat aStat;
    if (::fstat (aFile, &aStat) != 0 || !S_ISREG (aStat.st_mode)) {
      ::close (aFile);
      MIROL_P21_LOG (Base_Logger::Failure, thePath, "not a regular file");
      return false;
    }
    const std::size_t aSize = static_cast<std::size_t> (aStat.st_size);
    Allocate (aSize + 1);
    if (!myData) {
      ::close (aFile);
      throw std::bad_alloc();
    }
    bool isRead = true;
    if (theInParallel && aSize >= THE_PARALLEL_SIZE) {
      const std::size_t aPieces = (aSize + THE_PIECE_SIZE - 1) / THE_PIECE_SIZE;
      std::atomic<bool> isFailed (false);
      P21RM_ParallelFor (0, aPieces, [&] (std::size_t thePiece) {
        const std::size_t anOffset = thePiece * THE_PIECE_SIZE;
        if (!ReadAt (aFile, myData + anOffset, std::min (THE_PIECE_SIZE, aSize - anOffset), anOffset)) {
          isFailed.store (true, std::memory_order_relaxed);
        }
      });
      isRead = !isFailed.load();
    } else {
      isRead = ReadAt (aFile, myData, aSize, 0);
    }
    ::close (aFile);
    if (!isRead) {
      MIROL_P21_LOG (Base_Logger::Failure, thePath, "cannot read the file");
      return false;
    }
    mySize = aSize;
    myData[aSize] = '\0';
    return true;
  }

  char* Data() const noexcept { return myData; }
  std::size_t Size() const noexcept { return mySize; }
  //! Whether the text lies on pages of its own (which the parse may give back).
  bool IsMapped() const noexcept { return myMapped != 0; }

private:
  //! Large texts get pages of their own, huge ones where the system has them,
  //! which saves most of the page faults of the first touch.
  void Allocate (std::size_t theSize)
  {
    if (theSize >= THE_MAPPED_SIZE) {
      void* aData = ::mmap (nullptr, theSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (aData != MAP_FAILED) {
        ::madvise (aData, theSize, MADV_HUGEPAGE);
        myData = static_cast<char*> (aData);
        myMapped = theSize;
        return;
      }
    }
    myData = static_cast<char*> (mirol_malloc (theSize));
  }

  //! Reads theSize bytes at theOffset of theFile; false when the file ends before.
  static bool ReadAt (int theFile, char* theData, std::size_t theSize, std::size_t theOffset) noexcept
  {
    std::size_t aRead = 0;
    while (aRead < theSize) {
      const ssize_t aCount = ::pread (theFile, theData + aRead, theSize - aRead, static_cast<off_t> (theOffset + aRead));
      if (aCount < 0 && errno == EINTR) {
        continue;
      }
      if (aCount <= 0) {
        return false;
      }
      aRead += static_cast<std::size_t> (aCount);
    }
    return true;
  }

  static constexpr std::size_t THE_MAPPED_SIZE = std::size_t (8) << 20;
  //! Files from this size on are read in pieces of THE_PIECE_SIZE on all cores.
  static constexpr std::size_t THE_PARALLEL_SIZE = std::size_t (16) << 20;
  static constexpr std::size_t THE_PIECE_SIZE = std::size_t (4) << 20;

  char* myData = nullptr;
  std::size_t mySize = 0;
  std::size_t myMapped = 0;
};

using P21RM_Lexer::ClassOf;
using P21RM_Lexer::IsKeywordChar;
using P21RM_Lexer::IsKeywordStart;
using P21RM_Lexer::THE_PLAIN;

//! Scans the text in one pass. Attribute lists are compacted in place: blanks,
//! line breaks and comments outside strings are removed.
class Scanner
{
public:
  Scanner (char* theText, std::size_t theSize) noexcept : myPos (theText), myEnd (theText + theSize), myLine (1)
  {
    // A UTF-8 byte order mark.
    if (theSize >= 3 && std::memcmp (theText, "\xEF\xBB\xBF", 3) == 0) {
      myPos += 3;
    }
  }

  //! A scanner of the text from thePosition to theEnd, lines counted from theLine.
  Scanner (char* thePosition, char* theEnd, std::uint64_t theLine) noexcept
    : myPos (thePosition), myEnd (theEnd), myLine (theLine)
  {
  }

  //! Goes on from thePosition, which is on line theLine.
  void Reset (char* thePosition, std::uint64_t theLine) noexcept
  {
    myPos = thePosition;
    myLine = theLine;
  }
  char* End() const noexcept { return myEnd; }

  bool Failed() const noexcept { return !myError.empty(); }
  const std::string& Error() const noexcept { return myError; }
  std::uint64_t ErrorLine() const noexcept { return myErrorLine; }
  std::uint64_t Line() const noexcept { return myLine; }
  bool AtEnd() const noexcept { return myPos == myEnd; }
  char Current() const noexcept { return *myPos; }

  bool Fail (const std::string& theMessage, std::uint64_t theLine)
  {
    if (myError.empty()) {
      myError = theMessage;
      myErrorLine = theLine;
    }
    return false;
  }

  //! Skips blanks, line breaks and comments.
  bool SkipBlanks()
  {
    for (;;) {
      const char aChar = *myPos;
      if (aChar == '\n') {
        ++myLine;
        ++myPos;
      } else if (aChar == ' ' || aChar == '\t' || aChar == '\r' || aChar == '\f' || aChar == '\v') {
        ++myPos;
      } else if (aChar == '/' && myPos[1] == '*') {
        if (!SkipComment()) {
          return false;
        }
      } else {
        return true;
      }
    }
  }

  //! Reads a keyword (letters, digits, '_', '-', a leading '!' for user-defined ones).
  bool ReadKeyword (boost::string_view& theKeyword, const char* theWhat)
  {
    if (!IsKeywordStart (*myPos)) {
      return Unexpected (theWhat);
    }
    const char* const aStart = myPos;
    while (IsKeywordChar (*myPos)) {
      ++myPos;
    }
    theKeyword = boost::string_view (aStart, static_cast<std::size_t> (myPos - aStart));
    return true;
  }

  //! Skips blanks and consumes theChar.
  bool Expect (char theChar, const char* theWhat)
  {
    if (!SkipBlanks()) {
      return false;
    }
    if (*myPos != theChar) {
      return Unexpected (theWhat);
    }
    ++myPos;
    return true;
  }

  //! Reads "KEYWORD;" with blanks allowed before either token.
  bool ExpectKeyword (const char* theKeyword)
  {
    boost::string_view aKeyword;
    const std::string aWhat = std::string ("'") + theKeyword + ";'";
    if (!SkipBlanks() || !ReadKeyword (aKeyword, aWhat.c_str())) {
      return false;
    }
    if (aKeyword != theKeyword) {
      return Fail ("expected " + aWhat + ", found '" + std::string (aKeyword.data(), aKeyword.size()) + "'", myLine);
    }
    return Expect (';', aWhat.c_str());
  }

  //! Reads an unsigned instance number.
  bool ReadNumber (std::uint64_t& theNumber)
  {
    if (*myPos < '0' || *myPos > '9') {
      return Unexpected ("an instance number");
    }
    std::uint64_t aNumber = 0;
    for (; *myPos >= '0' && *myPos <= '9'; ++myPos) {
      const std::uint64_t aDigit = static_cast<std::uint64_t> (*myPos - '0');
      if (aNumber > (UINT64_MAX - aDigit) / 10) {
        return Fail ("instance number out of range", myLine);
      }
      aNumber = aNumber * 10 + aDigit;
    }
    theNumber = aNumber;
    return true;
  }

  //! With the scanner behind an opening parenthesis: scans to the parenthesis that
  //! closes it and compacts the text in place. theListEnd receives the end of the
  //! compacted text (behind its closing parenthesis).
  bool ScanList (char*& theListEnd)
  {
    bool aHasBlanks = false;
    return ScanList<true> (theListEnd, aHasBlanks);
  }

  //! ScanList; without Compact the text is only read (theListEnd is behind the
  //! closing parenthesis of the text as it is), and theHasBlanks tells whether
  //! compacting would remove anything.
  template <bool Compact>
  bool ScanList (char*& theListEnd, bool& theHasBlanks)
  {
    const std::uint64_t aFirstLine = myLine;
    char* aWrite = myPos;
    char* aRead = myPos;
    std::size_t aDepth = 1;
    for (;;) {
      // Runs of plain characters; nothing moves until something was removed.
      if (!Compact || aWrite == aRead) {
        while (ClassOf (*aRead) & THE_PLAIN) {
          ++aRead;
        }
        aWrite = aRead;
      } else {
        while (ClassOf (*aRead) & THE_PLAIN) {
          *aWrite++ = *aRead++;
        }
      }
      const char aChar = *aRead;
      switch (aChar) {
        case '\'': {
          char* const aStart = aRead++;
          const std::uint64_t aStringLine = myLine;
          std::uint64_t aLines = 0;
          aRead = const_cast<char*> (P21RM_Lexer::StringEnd<true> (aRead, myEnd, [&aLines] (char theChar) {
            if (theChar == '\n') {
              ++aLines;
            }
            return theChar != '\0';
          }));
          myLine += aLines;
          if (*aRead != '\'') {
            myPos = aRead;
            return aRead == myEnd ? Fail ("unterminated string (it starts here)", aStringLine)
                                  : Fail ("binary data (a NUL byte) inside a string", myLine);
          }
          ++aRead;
          if (Compact) {
            const std::size_t aLength = static_cast<std::size_t> (aRead - aStart);
            if (aWrite != aStart) {
              std::memmove (aWrite, aStart, aLength);
            }
            aWrite += aLength;
          }
          break;
        }
        case '(':
          ++aDepth;
          if (Compact) {
            *aWrite++ = aChar;
          }
          ++aRead;
          break;
        case ')':
          if (Compact) {
            *aWrite++ = aChar;
          }
          ++aRead;
          if (--aDepth == 0) {
            myPos = aRead;
            theListEnd = Compact ? aWrite : aRead;
            return true;
          }
          break;
        case ';':
          myPos = aRead;
          return Fail ("';' inside an attribute list: unbalanced parentheses (the record starts on line "
                         + std::to_string (aFirstLine) + ")",
                       myLine);
        case '\n':
          ++myLine;
          ++aRead;
          theHasBlanks = true;
          break;
        case ' ':
        case '\t':
        case '\r':
        case '\f':
        case '\v':
          ++aRead;
          theHasBlanks = true;
          break;
        case '/':
          if (aRead[1] == '*') {
            myPos = aRead;
            if (!SkipComment()) {
              return false;
            }
            aRead = myPos;
            theHasBlanks = true;
          } else {
            if (Compact) {
              *aWrite++ = aChar;
            }
            ++aRead;
          }
          break;
        case '\0':
          myPos = aRead;
          return aRead == myEnd ? Fail ("the file ends inside a record (it starts on line " + std::to_string (aFirstLine)
                                          + ")",
                                        myLine)
                                : Fail ("binary data (a NUL byte)", myLine);
        default: {
          const unsigned char aByte = static_cast<unsigned char> (aChar);
          if (aByte < 0x20 || aByte >= 0x7F) {
            myPos = aRead;
            return Unexpected ("text");
          }
          if (Compact) {
            *aWrite++ = aChar;
          }
          ++aRead;
          break;
        }
      }
    }
  }

  void Advance() noexcept { ++myPos; }
  char* Position() const noexcept { return myPos; }

private:
  bool SkipComment()
  {
    const std::uint64_t aFirstLine = myLine;
    myPos += 2;
    for (;;) {
      const char aChar = *myPos;
      if (aChar == '*' && myPos[1] == '/') {
        myPos += 2;
        return true;
      }
      if (aChar == '\0' && myPos == myEnd) {
        return Fail ("unterminated comment (it starts here)", aFirstLine);
      }
      if (aChar == '\n') {
        ++myLine;
      }
      ++myPos;
    }
  }

  bool Unexpected (const char* theWhat)
  {
    if (myPos == myEnd) {
      return Fail (std::string ("the file ends where ") + theWhat + " is expected (truncated file)", myLine);
    }
    const unsigned char aByte = static_cast<unsigned char> (*myPos);
    char aText[64];
    if (aByte >= 0x21 && aByte < 0x7F) {
      std::snprintf (aText, sizeof (aText), "'%c'", static_cast<char> (aByte));
    } else {
      std::snprintf (aText, sizeof (aText), "byte 0x%02X", aByte);
    }
    return Fail (std::string ("expected ") + theWhat + ", found " + aText, myLine);
  }

  char* myPos;
  char* const myEnd;
  std::uint64_t myLine;
  std::string myError;
  std::uint64_t myErrorLine = 0;
};

//! Appends compacted list text to the header copy; line breaks inside strings,
//! which carry no meaning, are dropped so that every record stays on one line.
void AppendHeaderText (const char* theBegin, const char* theEnd, Base_String& theHeader)
{
  for (const char* aPos = theBegin; aPos < theEnd; ++aPos) {
    if (*aPos != '\n' && *aPos != '\r') {
      theHeader.push_back (*aPos);
    }
  }
}

//! Reads the frame's start and the header section; theHeader receives the
//! normalised header text (one record per line).
bool ScanHeader (Scanner& theScanner, Base_String& theHeader)
{
  if (!theScanner.ExpectKeyword ("ISO-10303-21") || !theScanner.ExpectKeyword ("HEADER")) {
    return false;
  }
  theHeader = "HEADER;\n";
  for (;;) {
    boost::string_view aKeyword;
    if (!theScanner.SkipBlanks() || !theScanner.ReadKeyword (aKeyword, "a header record or 'ENDSEC;'")) {
      return false;
    }
    if (aKeyword == "ENDSEC") {
      if (!theScanner.Expect (';', "';'")) {
        return false;
      }
      theHeader += "ENDSEC;\n";
      return true;
    }
    if (!theScanner.Expect ('(', "'('")) {
      return false;
    }
    const char* const aListBegin = theScanner.Position();
    char* aListEnd = nullptr;
    if (!theScanner.ScanList (aListEnd) || !theScanner.Expect (';', "';'")) {
      return false;
    }
    theHeader.append (aKeyword.data(), aKeyword.size());
    theHeader.push_back ('(');
    AppendHeaderText (aListBegin, aListEnd, theHeader);
    theHeader += ";\n";
  }
}

//! What the scan of the DATA sections found.
struct DataScan
{
  std::uint64_t MaxNumber = 0;
  std::uint64_t ComplexRecords = 0;
  std::uint64_t ZeroNumbers = 0;
  bool Canceled = false;
  bool MissingEnd = false;
  std::vector<std::pair<std::uint64_t, std::string>> Skipped; //!< number and keyword of records without a driver
};

//! Behind the keyword DATA: its optional parameter list and ';'.
bool ScanSectionStart (Scanner& theScanner)
{
  if (!theScanner.SkipBlanks()) {
    return false;
  }
  if (theScanner.Current() == '(') {
    theScanner.Advance();
    char* anEnd = nullptr;
    if (!theScanner.ScanList (anEnd)) {
      return false;
    }
  }
  return theScanner.Expect (';', "';'");
}

//! Scans one DATA record, the scanner on its '#'. Without Compact the text is only
//! read, and theToCompact receives the place of every record whose list holds
//! something that compacting removes.
template <bool Compact>
bool ScanRecord (Scanner& theScanner, P21RM_ParseState& theState, Base_Vector<Record>& theRecords,
                 DataScan& theScan, Base_Vector<std::size_t>* theToCompact = nullptr)
{
  const std::uint64_t aLine = theScanner.Line();
  theScanner.Advance();
  std::uint64_t aNumber = 0;
  if (!theScanner.ReadNumber (aNumber) || !theScanner.Expect ('=', "'='") || !theScanner.SkipBlanks()) {
    return false;
  }
  const P21RM_BaseDriver* aDriver = nullptr;
  boost::string_view aSkippedKeyword;
  if (theScanner.Current() == '(') {
    // A complex instance: (A(...)B(...)).
    ++theScan.ComplexRecords;
  } else {
    boost::string_view aKeyword;
    if (!theScanner.ReadKeyword (aKeyword, "an entity keyword") || !theScanner.SkipBlanks()) {
      return false;
    }
    if (theScanner.Current() != '(') {
      return theScanner.Expect ('(', "'('");
    }
    P21RM_ParseState::KeywordEntry& anEntry = theState.Lookup (aKeyword);
    aDriver = anEntry.Driver;
    if (!aDriver) {
      ++anEntry.SkippedRecords;
      aSkippedKeyword = anEntry.Keyword;
    }
  }
  theScanner.Advance();
  char* const aBegin = theScanner.Position();
  char* anEnd = nullptr;
  bool aHasBlanks = false;
  if (!theScanner.template ScanList<Compact> (anEnd, aHasBlanks) || !theScanner.Expect (';', "';' behind the record")) {
    return false;
  }
  if (aNumber == 0) {
    ++theScan.ZeroNumbers;
    return true;
  }
  theScan.MaxNumber = std::max (theScan.MaxNumber, aNumber);
  if (static_cast<std::uint64_t> (anEnd - aBegin) >= UINT32_MAX) {
    return theScanner.Fail ("a record longer than 4 GiB", aLine);
  }
  if (!Compact && aHasBlanks) {
    theToCompact->push_back (theRecords.size());
  }
  theRecords.push_back (Record {aNumber, aDriver, aBegin, static_cast<std::uint32_t> (anEnd - aBegin),
                                static_cast<std::uint32_t> (std::min<std::uint64_t> (aLine, UINT32_MAX)),
                                P21Schema_EntityHandle()});
  if (!aSkippedKeyword.empty()) {
    theScan.Skipped.emplace_back (aNumber, std::string (aSkippedKeyword.data(), aSkippedKeyword.size()));
  }
  return true;
}

//! The records of the DATA sections in file order: the records of each chunk of
//! the parallel scan, then those of the serial scan.
using RecordSegments = std::vector<Base_Vector<Record>>;

//! One chunk of the parallel scan of the DATA section: the text from Start up to
//! Limit, where the next chunk starts, scanned without changing it.
struct ScanChunk
{
  char* Start = nullptr;
  char* Limit = nullptr;
  char* Stop = nullptr;     //!< where the scan of the chunk stopped
  std::uint64_t Lines = 0;  //!< the line breaks from Start to Stop
  bool IsFailed = false;
  bool IsAtLimit = false;   //!< stopped on the '#' at Limit: the next chunk starts at a record
  DataScan Counts;
  Base_Vector<Record> Records;
  Base_Vector<std::size_t> ToCompact;
};

//! Scans the records of theChunk from its start; lines are counted from 0.
void ScanChunkRecords (ScanChunk& theChunk, char* theEnd, P21RM_ParseState& theState, const Base_ProgressStatus& theStatus)
{
  Scanner aScanner (theChunk.Start, theEnd, 0);
  for (;;) {
    if (!aScanner.SkipBlanks()) {
      theChunk.IsFailed = true;
      break;
    }
    if (aScanner.Current() != '#') {
      break;
    }
    if (aScanner.Position() >= theChunk.Limit) {
      theChunk.IsAtLimit = aScanner.Position() == theChunk.Limit;
      break;
    }
    const std::size_t aCount = theChunk.Records.size();
    if (!ScanRecord<false> (aScanner, theState, theChunk.Records, theChunk.Counts, &theChunk.ToCompact)) {
      theChunk.IsFailed = true;
      break;
    }
    // The instance is created while its record is at hand (dropped with the chunk if
    // the chunk is not taken).
    if (theChunk.Records.size() != aCount && theChunk.Records.back().Driver) {
      theChunk.Records.back().Entity = theChunk.Records.back().Driver->CreateEntity();
    }
    if (theChunk.Records.size() % THE_PROGRESS_STEP == 0 && theStatus.WasCanceled()) {
      theChunk.Counts.Canceled = true;
      break;
    }
  }
  theChunk.Stop = aScanner.Position();
  theChunk.Lines = aScanner.Line();
}

//! Where a chunk of the parallel scan may start, from thePosition on: a '#' at the
//! start of a line or behind a ';'. Only a guess (it may lie inside a string, a
//! comment or a list): the scan of the chunk before tells.
char* FindChunkStart (char* thePosition, char* theEnd) noexcept
{
  for (char* aPos = thePosition; aPos < theEnd; ++aPos) {
    aPos = static_cast<char*> (std::memchr (aPos, '#', static_cast<std::size_t> (theEnd - aPos)));
    if (!aPos) {
      return nullptr;
    }
    if (aPos[-1] == '\n' || aPos[-1] == ';') {
      return aPos;
    }
  }
  return nullptr;
}

//! The records of the DATA section from the scanner's position on, scanned in chunks
//! on all cores. The chunks are taken in file order as long as each one ends exactly
//! where the next one starts, on a record; the scanner then stands where the last
//! chunk taken stopped, and the serial scan goes on from there (the rest of the file
//! after a chunk that met a fault, a guess that was no record boundary, or the end of
//! the section), so that faults, lines and counts are those of the serial scan.
void ScanInChunks (Scanner& theScanner, P21RM_ParseState& theState, RecordSegments& theSegments, DataScan& theScan,
                   const Base_ProgressStatus& theStatus, std::size_t theChunkSize)
{
  char* const aStart = theScanner.Position();
  char* const anEnd = theScanner.End();
  if (static_cast<std::size_t> (anEnd - aStart) / 2 < theChunkSize) {
    return;
  }
  std::vector<ScanChunk> aChunks (1);
  aChunks.front().Start = aStart;
  for (char* aFrom = aStart + theChunkSize; aFrom < anEnd; aFrom += theChunkSize) {
    char* const aNext = FindChunkStart (aFrom, anEnd);
    if (!aNext) {
      break;
    }
    aChunks.back().Limit = aNext;
    aChunks.emplace_back();
    aChunks.back().Start = aNext;
    aFrom = aNext;
  }
  aChunks.back().Limit = anEnd;
  if (aChunks.size() < 2) {
    return;
  }
  const std::size_t aFirstLane = theState.AddLanes (aChunks.size());
  P21RM_ParallelFor (0, aChunks.size(), [&] (std::size_t theIndex) {
    const P21RM_ParseState::LaneScope aLane (theState, aFirstLane + theIndex);
    ScanChunk& aChunk = aChunks[theIndex];
    aChunk.Records.reserve (static_cast<std::size_t> (aChunk.Limit - aChunk.Start) / 48 + 16);
    ScanChunkRecords (aChunk, anEnd, theState, theStatus);
  });

  std::uint64_t aLine = theScanner.Line();
  std::size_t aTaken = 0;
  for (; aTaken < aChunks.size(); ++aTaken) {
    ScanChunk& aChunk = aChunks[aTaken];
    if (aChunk.Counts.Canceled) {
      theScan.Canceled = true;
      return;
    }
    if (aChunk.IsFailed) {
      // The serial scan reads the chunk again and reports the fault with its line.
      theScanner.Reset (aChunk.Start, aLine);
      break;
    }
    for (Record& aRecord : aChunk.Records) {
      if (aRecord.Line != UINT32_MAX) {
        aRecord.Line = static_cast<std::uint32_t> (std::min<std::uint64_t> (aLine + aRecord.Line, UINT32_MAX));
      }
    }
    theScan.MaxNumber = std::max (theScan.MaxNumber, aChunk.Counts.MaxNumber);
    theScan.ComplexRecords += aChunk.Counts.ComplexRecords;
    theScan.ZeroNumbers += aChunk.Counts.ZeroNumbers;
    theScan.Skipped.insert (theScan.Skipped.end(), std::make_move_iterator (aChunk.Counts.Skipped.begin()),
                            std::make_move_iterator (aChunk.Counts.Skipped.end()));
    aLine += aChunk.Lines;
    if (!aChunk.IsAtLimit) {
      theScanner.Reset (aChunk.Stop, aLine);
      ++aTaken;
      break;
    }
    theScanner.Reset (aChunk.Stop, aLine);
  }
  for (std::size_t i = aTaken; i < aChunks.size(); ++i) {
    theState.ClearLane (aFirstLane + i);
  }
  // The lists of the chunks taken are compacted now that their bounds are known.
  P21RM_ParallelFor (0, aTaken, [&] (std::size_t theIndex) {
    ScanChunk& aChunk = aChunks[theIndex];
    for (const std::size_t anIndex : aChunk.ToCompact) {
      Record& aRecord = aChunk.Records[anIndex];
      Scanner aScanner (const_cast<char*> (aRecord.Begin), anEnd, 0);
      char* aListEnd = nullptr;
      aScanner.ScanList (aListEnd);
      aRecord.Length = static_cast<std::uint32_t> (aListEnd - aRecord.Begin);
    }
  });
  for (std::size_t i = 0; i < aTaken; ++i) {
    theSegments.push_back (std::move (aChunks[i].Records));
  }
}

//! Scans the DATA sections and the end of the frame. theChunkSize, unless 0, is the
//! size of the chunks in which the first DATA section is scanned on all cores.
bool ScanData (Scanner& theScanner, P21RM_ParseState& theState, RecordSegments& theSegments,
               DataScan& theScan, const Base_ProgressStatus& theStatus, std::size_t theChunkSize)
{
  boost::string_view aKeyword;
  if (!theScanner.SkipBlanks() || !theScanner.ReadKeyword (aKeyword, "'DATA;'")) {
    return false;
  }
  if (aKeyword != "DATA") {
    return theScanner.Fail ("expected 'DATA;', found '" + std::string (aKeyword.data(), aKeyword.size()) + "'",
                            theScanner.Line());
  }
  if (!ScanSectionStart (theScanner)) {
    return false;
  }
  if (theChunkSize != 0) {
    ScanInChunks (theScanner, theState, theSegments, theScan, theStatus, theChunkSize);
    if (theScan.Canceled) {
      return true;
    }
  }
  std::size_t aBefore = 0;
  for (const Base_Vector<Record>& aSegment : theSegments) {
    aBefore += aSegment.size();
  }
  theSegments.emplace_back();
  Base_Vector<Record>& theRecords = theSegments.back();
  // Room for records of 32 bytes on average: pages that no record reaches are never
  // touched, and a text of smaller records grows the vector as usual.
  theRecords.reserve (static_cast<std::size_t> (theScanner.End() - theScanner.Position()) / 32 + 16);
  for (;;) {
    if (!theScanner.SkipBlanks()) {
      return false;
    }
    if (theScanner.Current() == '#') {
      if (!ScanRecord<true> (theScanner, theState, theRecords, theScan)) {
        return false;
      }
      if ((aBefore + theRecords.size()) % THE_PROGRESS_STEP == 0 && theStatus.WasCanceled()) {
        theScan.Canceled = true;
        return true;
      }
      continue;
    }
    if (theScanner.AtEnd()) {
      return theScanner.Fail ("the file ends inside the DATA section (no 'ENDSEC;', truncated file)",
                              theScanner.Line());
    }
    if (!theScanner.ReadKeyword (aKeyword, "a record or 'ENDSEC;'")) {
      return false;
    }
    if (aKeyword != "ENDSEC") {
      return theScanner.Fail ("expected a record or 'ENDSEC;', found '" + std::string (aKeyword.data(), aKeyword.size())
                                + "'",
                              theScanner.Line());
    }
    if (!theScanner.Expect (';', "';'") || !theScanner.SkipBlanks()) {
      return false;
    }
    // Further DATA sections, or the end of the frame.
    boost::string_view aNext;
    if (IsKeywordStart (theScanner.Current())) {
      theScanner.ReadKeyword (aNext, "");
    }
    if (aNext == "DATA") {
      if (!ScanSectionStart (theScanner)) {
        return false;
      }
      continue;
    }
    theScan.MissingEnd = aNext != "END-ISO-10303-21";
    return true;
  }
}

//! One warning line per keyword, attribute and kind of the values that did not read.
void LogLosses (const P21RM_ParseState& theState, const P21RM_ParserContext& theContext, const Base_String& thePath)
{
  if (!theState.HasLosses()) {
    return;
  }
  std::vector<std::pair<const P21RM_BaseDriver*, boost::string_view>> aKeywords;
  theState.ForEachKeyword ([&aKeywords] (boost::string_view theKeyword, const P21RM_ParseState::KeywordEntry& theEntry) {
    if (theEntry.Driver) {
      aKeywords.emplace_back (theEntry.Driver, theKeyword);
    }
  });
  std::sort (aKeywords.begin(), aKeywords.end());
  struct Line
  {
    std::string Keyword;
    std::uint32_t Index;
    P21RM_ParseState::LossKind Kind;
    bool IsOptional;
    bool operator< (const Line& theOther) const
    {
      return std::tie (Keyword, Index, Kind) < std::tie (theOther.Keyword, theOther.Index, theOther.Kind);
    }
  };
  std::map<Line, std::uint64_t> aLines;
  theState.ForEachLoss ([&] (const P21RM_ParseState::Loss& aLoss) {
    const auto anIt = std::lower_bound (aKeywords.begin(), aKeywords.end(),
                                        std::make_pair (aLoss.Driver, boost::string_view()));
    std::string aKeyword = anIt != aKeywords.end() && anIt->first == aLoss.Driver
                             ? std::string (anIt->second.data(), anIt->second.size())
                             : std::string ("?");
    if (aLoss.Kind == P21RM_ParseState::LossKind::Missing && aLoss.Index >= theContext.AttributeCount (aKeyword)) {
      return; // an attribute of a newer schema than the file's
    }
    ++aLines[Line {std::move (aKeyword), aLoss.Index, aLoss.Kind, aLoss.IsOptional}];
  });
  using Kind = P21RM_ParseState::LossKind;
  for (const auto& anItem : aLines) {
    const Line& aLine = anItem.first;
    std::string aName;
    bool isListedOptional = false;
    const bool isOptional = aLine.IsOptional;
    std::string anAttribute = "attribute " + std::to_string (aLine.Index + 1);
    if (theContext.DescribeAttribute (aLine.Keyword, aLine.Index, aName, isListedOptional)) {
      anAttribute += " (" + aName + ")";
    }
    const std::string aWhere = aLine.Keyword + " " + anAttribute;
    const char* const aKept = isOptional ? "left absent" : "left at the default";
    switch (aLine.Kind) {
      case Kind::Unreadable:
        MIROL_P21_LOG (Base_Logger::Warning, thePath,
                       anItem.second << " value(s) of " << aWhere << " do not read: " << aKept);
        break;
      case Kind::WrongClass:
        MIROL_P21_LOG (Base_Logger::Warning, thePath,
                       anItem.second << " reference(s) of " << aWhere << " to an instance of the wrong class: "
                                     << (isOptional ? "left absent" : "stored as null"));
        break;
      case Kind::ElementUnreadable:
        MIROL_P21_LOG (Base_Logger::Warning, thePath,
                       anItem.second << " list element(s) of " << aWhere << " do not read: left at the default");
        break;
      case Kind::ElementWrongClass:
        MIROL_P21_LOG (Base_Logger::Warning, thePath,
                       anItem.second << " list element(s) of " << aWhere
                                     << " refer to an instance of the wrong class: stored as null");
        break;
      case Kind::Missing:
        MIROL_P21_LOG (Base_Logger::Warning, thePath,
                       anItem.second << " record(s) of " << aLine.Keyword << " end before " << anAttribute
                                     << ", shorter than the attribute list: " << aKept);
        break;
      case Kind::Longer:
        MIROL_P21_LOG (Base_Logger::Warning, thePath,
                       anItem.second << " record(s) of " << aLine.Keyword << " longer than the attribute list: the values from "
                                     << "attribute " << aLine.Index + 1 << " on dropped");
        break;
    }
  }
}

//! Resets the parse-state pointers of the parser and the context on the way out.
class StateBinding
{
public:
  StateBinding (P21RM_ParseState*& theParserState, P21RM_ParseState*& theContextState, P21RM_ParseState& theState)
    : myParserState (theParserState), myContextState (theContextState)
  {
    myParserState = &theState;
    myContextState = &theState;
  }
  ~StateBinding()
  {
    myParserState = nullptr;
    myContextState = nullptr;
  }
  StateBinding (const StateBinding&) = delete;
  StateBinding& operator= (const StateBinding&) = delete;

private:
  P21RM_ParseState*& myParserState;
  P21RM_ParseState*& myContextState;
};

}

P21RM_BaseParser::P21RM_BaseParser (const Bindings& theBindings, std::shared_ptr<void> theModel,
                                    std::shared_ptr<Base_ReaderParametersImpl> theParameters,
                                    Inserter theInserter) noexcept
  : myModel (std::move (theModel)),
    myRegistry (theBindings.Registry),
    myFormatName (theBindings.FormatName),
    myCombinedBases (theBindings.CombinedBases),
    myParameters (std::move (theParameters)),
    myInserter (theInserter),
    myChunkSize (THE_CHUNK_SIZE),
    myScanChunkSize (THE_SCAN_CHUNK_SIZE),
    myParseState (nullptr)
{
}

P21RM_BaseParser::~P21RM_BaseParser() = default;

std::shared_ptr<P21RM_ParserContext> P21RM_BaseParser::CreateContext() const
{
  return std::make_shared<P21RM_ParserContext> (myRegistry, myModel.get());
}

bool P21RM_BaseParser::Parse (const Base_UTF16String& thePath)
{
  if (myParseState) {
    return false; // a parse is running on this parser
  }
  const Base_String aPath = thePath.ToUTF8();
  TextBuffer aText;
  const bool isParallel = (!myParameters || myParameters->ParallelProcessing())
                          && oneapi::tbb::this_task_arena::max_concurrency() > 1;
  if (!aText.Read (aPath, isParallel)) {
    return false;
  }
  return ParseText (aText.Data(), aText.Size(), aPath, aText.IsMapped());
}

bool P21RM_BaseParser::ParseText (char* theText, std::size_t theSize, const Base_String& thePath, bool theIsMapped)
{
  if (myProgressStatus.WasCanceled()) {
    return false;
  }
  Base_ProgressScope aScope (myProgressStatus);
  Scanner aScanner (theText, theSize);

  Base_String aHeader;
  if (!ScanHeader (aScanner, aHeader)) {
    MIROL_P21_LOG (Base_Logger::Failure, thePath, "line " << aScanner.ErrorLine() << ": " << aScanner.Error());
    return false;
  }
  if (myHeaderExtractor) {
    myHeaderExtractor->SetIt (aHeader.data(), aHeader.data() + aHeader.size());
  }

  const std::shared_ptr<P21RM_ParserContext> aContext = CreateContext();
  if (!aContext) {
    MIROL_P21_LOG (Base_Logger::Failure, thePath, "no parse context");
    return false;
  }
  P21RM_ParseState aState (myRegistry);
  aState.SetText (theText, theText + theSize);
  const StateBinding aBinding (myParseState, aContext->myParseState, aState);

  // Pass 1: the records, compacted in place, with their drivers; on all cores when
  // the read is parallel and the text long enough.
  const bool isParallelRead = (!myParameters || myParameters->ParallelProcessing())
                              && oneapi::tbb::this_task_arena::max_concurrency() > 1;
  RecordSegments aSegments;
  DataScan aScan;
  // Chunks of at most ScanChunkSize(), and about eight per thread on smaller files.
  const std::size_t aThreads = static_cast<std::size_t> (oneapi::tbb::this_task_arena::max_concurrency());
  const std::size_t aScanChunkSize =
    isParallelRead ? std::min (myScanChunkSize, std::max (THE_SMALLEST_SCAN_CHUNK, theSize / (8 * aThreads))) : 0;
  {
    Base_ProgressScope aScanScope (aScope, 20.f);
    if (!ScanData (aScanner, aState, aSegments, aScan, myProgressStatus, aScanChunkSize)) {
      MIROL_P21_LOG (Base_Logger::Failure, thePath, "line " << aScanner.ErrorLine() << ": " << aScanner.Error());
      return false;
    }
  }
  if (aScan.Canceled || aScope.WasCanceled()) {
    return false;
  }

  // The work of the later passes: spans of at most ChunkSize() records, in file order.
  struct Span
  {
    Record* First;
    Record* Last;
    std::uint64_t Ordinal; //!< the place of First among all records
  };
  std::vector<Span> aSpans;
  const std::size_t aChunkSize = myChunkSize;
  std::uint64_t aRecordCount = 0;
  for (Base_Vector<Record>& aSegment : aSegments) {
    for (std::size_t i = 0; i < aSegment.size(); i += aChunkSize) {
      aSpans.push_back (Span {aSegment.data() + i, aSegment.data() + std::min (aSegment.size(), i + aChunkSize),
                              aRecordCount + i});
    }
    aRecordCount += aSegment.size();
  }
  const auto aForEachRecord = [&aSegments] (auto theFunction) {
    for (Base_Vector<Record>& aSegment : aSegments) {
      for (Record& aRecord : aSegment) {
        theFunction (aRecord);
      }
    }
  };

  struct Skipped
  {
    std::string Keyword;
    std::uint64_t Records;
    std::uint64_t Values;
  };
  std::vector<Skipped> aSkipped;
  const auto aCollectSkipped = [&aState, &aSkipped]() {
    aSkipped.clear();
    aState.ForEachKeyword ([&aSkipped] (boost::string_view theKeyword, const P21RM_ParseState::KeywordEntry& theEntry) {
      if (theEntry.SkippedRecords != 0 || theEntry.SkippedValues != 0) {
        aSkipped.push_back ({std::string (theKeyword.data(), theKeyword.size()), theEntry.SkippedRecords,
                             theEntry.SkippedValues});
      }
    });
    std::sort (aSkipped.begin(), aSkipped.end(),
               [] (const Skipped& theLeft, const Skipped& theRight) { return theLeft.Keyword < theRight.Keyword; });
    // The lanes of a parallel read count a keyword each on their own.
    std::size_t aKept = 0;
    for (std::size_t i = 0; i < aSkipped.size(); ++i) {
      if (aKept != 0 && aSkipped[aKept - 1].Keyword == aSkipped[i].Keyword) {
        aSkipped[aKept - 1].Records += aSkipped[i].Records;
        aSkipped[aKept - 1].Values += aSkipped[i].Values;
      } else {
        if (aKept != i) {
          aSkipped[aKept] = std::move (aSkipped[i]);
        }
        ++aKept;
      }
    }
    aSkipped.resize (aKept);
  };
  aCollectSkipped();
  if (aScan.MissingEnd) {
    MIROL_P21_LOG (Base_Logger::Warning, thePath, "no 'END-ISO-10303-21;' behind the DATA section");
  }
  for (const Skipped& anItem : aSkipped) {
    if (anItem.Records == 0) {
      continue;
    }
    MIROL_P21_LOG (Base_Logger::Warning, thePath,
                   anItem.Records << " instance(s) of " << anItem.Keyword << " skipped: no driver for the keyword");
  }
  if (aScan.ComplexRecords != 0) {
    MIROL_P21_LOG (Base_Logger::Warning, thePath,
                   aScan.ComplexRecords << " complex instance(s) (#n=(A(...)B(...));) skipped");
  }
  if (aScan.ZeroNumbers != 0) {
    MIROL_P21_LOG (Base_Logger::Warning, thePath, aScan.ZeroNumbers << " instance(s) numbered #0 skipped");
  }

  // Every instance exists before any attribute is read, so forward references resolve.
  aState.PrepareTable (aScan.MaxNumber, static_cast<std::size_t> (aRecordCount));
  if (mySkippedReferenceNoter) {
    aState.SetSkippedKeywords (std::move (aScan.Skipped));
  }
  const bool isParallel = isParallelRead && aSpans.size() > 1;
  if (isParallel) {
    P21RM_ParallelFor (0, aSpans.size(), [&aSpans] (std::size_t theSpan) {
      for (Record* aRecord = aSpans[theSpan].First; aRecord != aSpans[theSpan].Last; ++aRecord) {
        if (aRecord->Driver && !aRecord->Entity) {
          aRecord->Entity = aRecord->Driver->CreateEntity();
        }
      }
    });
  }
  std::uint64_t aDuplicates = 0;
  std::size_t aLive = 0;
  const auto aReportDuplicate = [&aDuplicates, &thePath] (std::uint64_t theLine, std::uint64_t theNumber) {
    if (aDuplicates++ < THE_REPORTED_DUPLICATES) {
      MIROL_P21_LOG (Base_Logger::Warning, thePath,
                     "line " << theLine << ": instance #" << theNumber
                             << " is defined again; the first definition is kept");
    }
  };
  if (isParallel && aState.IsDense()) {
    // The first record of a number wins, whichever thread claims first.
    P21RM_ParallelFor (0, aSpans.size(), [&aSpans, &aState] (std::size_t theSpan) {
      std::uint64_t anOrdinal = aSpans[theSpan].Ordinal;
      for (Record* aRecord = aSpans[theSpan].First; aRecord != aSpans[theSpan].Last; ++aRecord, ++anOrdinal) {
        aState.Claim (aRecord->Number, anOrdinal);
      }
    });
    struct SpanResult
    {
      std::size_t Live = 0;
      std::uint64_t Duplicates = 0;
      std::vector<std::pair<std::uint64_t, std::uint64_t>> Reported; //!< line and number
    };
    std::vector<SpanResult> aResults (aSpans.size());
    P21RM_ParallelFor (0, aSpans.size(), [&aSpans, &aState, &aResults] (std::size_t theSpan) {
      SpanResult& aResult = aResults[theSpan];
      std::uint64_t anOrdinal = aSpans[theSpan].Ordinal;
      for (Record* aRecord = aSpans[theSpan].First; aRecord != aSpans[theSpan].Last; ++aRecord, ++anOrdinal) {
        if (!aState.IsClaimedBy (aRecord->Number, anOrdinal)) {
          if (aResult.Duplicates++ < THE_REPORTED_DUPLICATES) {
            aResult.Reported.emplace_back (aRecord->Line, aRecord->Number);
          }
          aRecord->Entity.reset();
          aRecord->Driver = nullptr;
          aRecord->Number = 0; // no longer an instance of the table
        } else if (aRecord->Entity) {
          aRecord->Entity->SetRank (aRecord->Number);
          ++aResult.Live;
        } else {
          aRecord->Driver = nullptr;
        }
      }
    });
    P21RM_ParallelFor (0, aSpans.size(), [&aSpans, &aState] (std::size_t theSpan) {
      for (Record* aRecord = aSpans[theSpan].First; aRecord != aSpans[theSpan].Last; ++aRecord) {
        if (aRecord->Number != 0) {
          aState.Settle (aRecord->Number, aRecord->Entity.get());
        }
      }
    });
    for (const SpanResult& aResult : aResults) {
      aLive += aResult.Live;
      for (const auto& aDuplicate : aResult.Reported) {
        aReportDuplicate (aDuplicate.first, aDuplicate.second);
      }
      aDuplicates += aResult.Duplicates - aResult.Reported.size();
    }
  } else {
    aForEachRecord ([&] (Record& aRecord) {
      if (aRecord.Driver && !aRecord.Entity) {
        aRecord.Entity = aRecord.Driver->CreateEntity();
      }
      if (!aState.Define (aRecord.Number, aRecord.Entity.get())) {
        aReportDuplicate (aRecord.Line, aRecord.Number);
        aRecord.Entity.reset();
        aRecord.Driver = nullptr;
        return;
      }
      if (aRecord.Entity) {
        aRecord.Entity->SetRank (aRecord.Number);
        ++aLive;
      } else {
        aRecord.Driver = nullptr;
      }
    });
  }
  if (aDuplicates > THE_REPORTED_DUPLICATES) {
    MIROL_P21_LOG (Base_Logger::Warning, thePath, aDuplicates << " instance numbers are defined more than once in all");
  }

  // Pass 2: attributes, in file order, then into the model. Whatever ends the pass early
  // (a cancel, a driver's exception), every created instance still goes to the model, so
  // that the model's release frees them, reference cycles included. An instance entered
  // leaves its record.
  const auto anEnter = [this] (Record& theRecord) {
    if (theRecord.Entity && myInserter) {
      myInserter (myModel.get(), theRecord.Number, theRecord.Entity);
    }
    theRecord.Entity.reset();
  };
  struct EnterRest
  {
    const decltype (aForEachRecord)& ForEach;
    const decltype (anEnter)& Enter;
    bool IsDone;
    ~EnterRest()
    {
      if (!IsDone) {
        ForEach (Enter);
      }
    }
  } anEnterRest {aForEachRecord, anEnter, false};
  // On all cores the instances go into a model that can take them so from the threads
  // that read them.
  const bool isConcurrent = isParallel && myInserter && myConcurrentInserter.Begin
                            && myConcurrentInserter.Begin (myModel.get(), aScan.MaxNumber, aLive);
  if (!isConcurrent && myReserver) {
    myReserver (myModel.get(), aScan.MaxNumber, aLive);
  }
  std::atomic<std::size_t> aConcurrentCount (0);
  struct EndConcurrent
  {
    P21RM_BaseParser& Parser;
    bool IsConcurrent;
    const std::atomic<std::size_t>& Count;
    ~EndConcurrent()
    {
      if (IsConcurrent) {
        Parser.myConcurrentInserter.End (Parser.myModel.get(), Count.load());
      }
    }
  } anEndConcurrent {*this, isConcurrent, aConcurrentCount};
  // The text of records already read goes back to the system (whole pages of thePage
  // bytes only, a power of two).
  const auto aRelease = [theIsMapped] (const char* theBegin, const char* theEnd, std::uintptr_t thePage) {
    if (!theIsMapped) {
      return;
    }
    const std::uintptr_t aPage = std::max (thePage, static_cast<std::uintptr_t> (::sysconf (_SC_PAGESIZE)));
    const std::uintptr_t aFirst = (reinterpret_cast<std::uintptr_t> (theBegin) + aPage - 1) / aPage * aPage;
    const std::uintptr_t aLast = reinterpret_cast<std::uintptr_t> (theEnd) / aPage * aPage;
    if (aFirst < aLast) {
      ::madvise (reinterpret_cast<void*> (aFirst), aLast - aFirst, MADV_DONTNEED);
    }
  };
  const auto aReadRecord = [&aState, &aContext] (Record& theRecord) {
    boost::string_view aSource (theRecord.Begin, static_cast<std::size_t> (theRecord.Length));
    aState.BeginRecord (theRecord.Driver, theRecord.Begin, theRecord.End(), theRecord.Number);
    theRecord.Driver->ReadAttributes (aSource, *theRecord.Entity, *aContext, true);
    if (!aSource.empty()) {
      aState.NoteLongerRecord (aSource.data());
    }
  };
  if (isParallel) {
    // Spans of records on all cores, each with a lane of its own; then into the model
    // in file order.
    const std::size_t aFirstLane = aState.AddLanes (aSpans.size());
    Base_ProgressScope aReadScope (aScope, 80.f);
    aReadScope.SetRange (0.f, static_cast<float> (std::max<std::size_t> (aLive, 1)));
    std::atomic<bool> isCanceled (false);
    const char* const aTextEnd = theText + theSize;
    P21RM_ParallelFor (0, aSpans.size(), [&] (std::size_t theSpan) {
      if (isCanceled.load (std::memory_order_relaxed)) {
        return;
      }
      if (aReadScope.WasCanceled()) {
        isCanceled.store (true, std::memory_order_relaxed);
        return;
      }
      const P21RM_ParseState::LaneScope aLane (aState, aFirstLane + theSpan);
      std::size_t aRead = 0;
      const Span& aSpan = aSpans[theSpan];
      for (Record* aRecord = aSpan.First; aRecord != aSpan.Last; ++aRecord) {
        if (aRecord->Entity) {
          aReadRecord (*aRecord);
          ++aRead;
        }
      }
      if (isConcurrent) {
        std::size_t anEntered = 0;
        for (Record* aRecord = aSpan.First; aRecord != aSpan.Last; ++aRecord) {
          if (aRecord->Entity) {
            anEntered += myConcurrentInserter.Insert (myModel.get(), aRecord->Number, aRecord->Entity) ? 1 : 0;
            aRecord->Entity.reset();
          }
        }
        aConcurrentCount.fetch_add (anEntered, std::memory_order_relaxed);
      }
      aRelease (aSpan.First->Begin, theSpan + 1 < aSpans.size() ? aSpans[theSpan + 1].First->Begin : aTextEnd, 0);
      if (aRead != 0) {
        Base_ProgressScope aStep (aReadScope, static_cast<float> (aRead));
      }
    });
    if (isCanceled.load() || aReadScope.WasCanceled()) {
      return false;
    }
    if (!isConcurrent) {
      aForEachRecord (anEnter);
    }
    anEnterRest.IsDone = true;
    // The records go on all cores too.
    aSpans.clear();
    P21RM_ParallelFor (0, aSegments.size(), [&aSegments] (std::size_t theSegment) {
      Base_Vector<Record>().swap (aSegments[theSegment]);
    });
  } else {
    Base_ProgressScope aReadScope (aScope, 80.f);
    aReadScope.SetRange (0.f, static_cast<float> (std::max<std::size_t> (aLive, 1)));
    std::size_t aDone = 0;
    const char* aReleased = theText;
    for (const Span& aSpan : aSpans) {
      for (Record* aRecord = aSpan.First; aRecord != aSpan.Last; ++aRecord) {
        if (!aRecord->Entity) {
          continue;
        }
        aReadRecord (*aRecord);
        anEnter (*aRecord);
        if (++aDone % THE_PROGRESS_STEP == 0) {
          if (aReadScope.WasCanceled()) {
            return false;
          }
          Base_ProgressScope aStep (aReadScope, static_cast<float> (THE_PROGRESS_STEP));
          if (static_cast<std::size_t> (aRecord->Begin - aReleased) >= 2 * THE_RELEASE_PAGE) {
            // Whole large pages, which the text may lie on.
            aRelease (aReleased, aRecord->Begin, THE_RELEASE_PAGE);
            aReleased = aRecord->Begin - THE_RELEASE_PAGE;
          }
        }
      }
    }
    anEnterRest.IsDone = true;
  }
  if (aScope.WasCanceled()) {
    return false;
  }

  aCollectSkipped();
  for (const Skipped& anItem : aSkipped) {
    if (anItem.Values != 0) {
      MIROL_P21_LOG (Base_Logger::Warning, thePath,
                     anItem.Values << " typed value(s) " << anItem.Keyword
                                   << " left their selects empty: no driver for the keyword");
    }
  }
  LogLosses (aState, *aContext, thePath);
  if (mySkippedReferenceNoter) {
    void* const aModel = myModel.get();
    const SkippedReferenceNoter aNoter = mySkippedReferenceNoter;
    aState.ForEachSkippedReference ([aModel, aNoter] (const P21RM_ParseState::SkippedReference& theReference) {
      aNoter (aModel, theReference.Number, theReference.Index, *theReference.Keyword);
    });
  }
  if (aState.UndefinedReferences() != 0) {
    MIROL_P21_LOG (Base_Logger::Warning, thePath,
                   aState.UndefinedReferences() << " reference(s) to instances that the file does not define read as null");
  }
  return true;
}

}
}

#ifndef Base_LoggerDeferral_HeaderFile
#define Base_LoggerDeferral_HeaderFile

#include <Base_Export.hxx>
#include <Base_LoggerMessageBuffer.hxx>

#include <cstdint>
#include <string>
#include <vector>

namespace mirol {

//! Keeps back the lines that a thread logs while a Scope of the deferral lives on it, so
//! that work done in pieces on several threads can give its lines out afterwards in the
//! order a single thread would have: each piece logs under a deferral of its own, and the
//! pieces' Replay calls follow their order. A line logged inside a Once scope carries that
//! scope's check and is given out at replay only when the check answers true then
//! (log-once bookkeeping is settled in replay order, not in the order of the threads).
//! Scopes nest; the innermost one takes the lines.
class MIROLCORE_EXPORT Base_LoggerDeferral
{
public:
  //! Answers, at replay, whether a line kept with theKey is still to be given out.
  using OnceCheck = bool (*) (std::uint64_t theKey);

  Base_LoggerDeferral() noexcept : myCheck (nullptr), myKey (0) {}

  Base_LoggerDeferral (const Base_LoggerDeferral&) = delete;
  Base_LoggerDeferral& operator= (const Base_LoggerDeferral&) = delete;
  Base_LoggerDeferral (Base_LoggerDeferral&&) = default;
  Base_LoggerDeferral& operator= (Base_LoggerDeferral&&) = default;

  //! Puts the deferral on this thread while it lives.
  class MIROLCORE_EXPORT Scope
  {
  public:
    explicit Scope (Base_LoggerDeferral& theDeferral) noexcept;
    ~Scope();
    Scope (const Scope&) = delete;
    Scope& operator= (const Scope&) = delete;

  private:
    Base_LoggerDeferral* myOuter;
  };

  //! The deferral of this thread, or null.
  static Base_LoggerDeferral* Current() noexcept;

  //! True the first time theKey is met under this deferral.
  bool FirstHere (std::uint64_t theKey);

  //! Lines logged while it lives carry theCheck and theKey (see the class).
  class MIROLCORE_EXPORT Once
  {
  public:
    Once (Base_LoggerDeferral* theDeferral, OnceCheck theCheck, std::uint64_t theKey) noexcept;
    ~Once();
    Once (const Once&) = delete;
    Once& operator= (const Once&) = delete;

  private:
    Base_LoggerDeferral* myDeferral;
  };

  //! True when nothing was kept back.
  bool IsEmpty() const noexcept { return myLines.empty(); }

  //! Gives the kept lines to the global logger in order (see the class) and forgets them.
  //! Call it on a thread that is not under this deferral.
  void Replay();

  //! Keeps the line when this thread is under a deferral (the logger's hook).
  static bool Keep (int theLevel, const Base_LoggerMessageBuffer& theText,
                    const char* theFile, const char* theFunction, int theLine);

private:
  struct Line
  {
    int Level;
    std::string Text;
    std::string File;
    std::string Function;
    int LineNumber;
    OnceCheck Check;
    std::uint64_t Key;
  };

  std::vector<Line> myLines;
  std::vector<std::uint64_t> mySeen;
  OnceCheck myCheck;
  std::uint64_t myKey;
};

}

#endif

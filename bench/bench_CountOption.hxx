// The command line of the benches that take one optional count.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>

//! Parses the arguments from theArgv[theFirst] on: nothing but "theName N", which sets
//! theCount to N (at least 1). False on any other argument, theCount then unchanged by it.
inline bool BenchParseCountOption (int theArgc, char** theArgv, int theFirst, const char* theName, int& theCount)
{
  for (int i = theFirst; i < theArgc; ++i) {
    if (std::strcmp (theArgv[i], theName) != 0 || i + 1 >= theArgc) {
      return false;
    }
    theCount = std::max (1, std::atoi (theArgv[++i]));
  }
  return true;
}

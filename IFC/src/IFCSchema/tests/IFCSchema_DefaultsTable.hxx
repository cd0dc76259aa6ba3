#ifndef IFCSchema_DefaultsTable_HeaderFile
#define IFCSchema_DefaultsTable_HeaderFile

// Helpers of the generated table test that checks the defaults of every made class.

#include <Base_String.hxx>
#include <P21Schema_BaseSelect.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace mirol {
namespace internal {

inline bool IFCSchema_IsDefault (const Base_String& theValue) { return theValue.empty(); }
inline bool IFCSchema_IsDefault (double theValue) { return theValue == 0.0; }
inline bool IFCSchema_IsDefault (std::int32_t theValue) { return theValue == 0; }
inline bool IFCSchema_IsDefault (bool theValue) { return !theValue; }
inline bool IFCSchema_IsDefault (const P21Schema_BaseSelect& theValue) { return theValue.IsEmpty(); }

template <typename E, typename = std::enable_if_t<std::is_enum<E>::value>>
bool IFCSchema_IsDefault (E theValue)
{
  static_assert (sizeof (E) == 4, "enumerations are held in 32 bits");
  return static_cast<std::uint32_t> (theValue) == 0;
}

template <typename T>
bool IFCSchema_IsDefault (const boost::intrusive_ptr<T>& theValue) { return !theValue; }

template <typename T>
bool IFCSchema_IsDefault (const boost::optional<T>& theValue) { return !theValue; }

template <typename T>
bool IFCSchema_IsDefault (const Base_Vector<T>& theValue) { return theValue.empty(); }

inline void Check (std::string& theFailures, const char* theWhat, bool theIsDefault)
{
  if (!theIsDefault) {
    theFailures += ' ';
    theFailures += theWhat;
  }
}

//! One class of the table: its name and the check, which answers the number of attributes it checked.
struct IFCSchema_DefaultsRow
{
  const char* Class;
  std::size_t (*Check) (std::string& theFailures);
};

//! Runs the check of every class: 391 entity classes and 46 typed values.
inline void IFCSchema_RunDefaultsTable (const IFCSchema_DefaultsRow* theRows, std::size_t theCount)
{
  EXPECT_EQ (theCount, 391u + 46u);
  std::size_t anAttributes = 0;
  for (std::size_t i = 0; i < theCount; ++i) {
    std::string aFailures;
    anAttributes += theRows[i].Check (aFailures);
    EXPECT_TRUE (aFailures.empty()) << theRows[i].Class << ":" << aFailures;
  }
  EXPECT_GT (anAttributes, theCount);
}

}
}

#endif

#ifndef IFCRM_DriverFixtures_HeaderFile
#define IFCRM_DriverFixtures_HeaderFile

// What the tests of the hand-written read drivers share: two sets of fixtures
// (fixtures/drivers1_*.ifc and fixtures/drivers2_*.ifc), each holding the same instances
// once per schema version, written with that version's attribute list; their instances by
// number; and short checks of optional values.

#include <IFCRM_TestFiles.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <Base_UTF16String.hxx>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>

namespace mirol {
namespace internal {
namespace DriverTest {

using IFCRM_FixtureModel = std::shared_ptr<IFCBase_Model>;
using Model = IFCRM_FixtureModel;

const char* const THE_DRIVER_SCHEMAS[] = {"IFC2X3", "IFC4", "IFC4X3"};

//! The two sets of driver fixtures.
enum class IFCRM_FixtureSet
{
  First,  //!< fixtures/drivers1_*.ifc
  Second, //!< fixtures/drivers2_*.ifc
};

//! The model of the fixture of theSet in schema version theVersion (0 IFC2X3, 1 IFC4,
//! 2 IFC4X3), read once; null when it does not read.
inline const IFCRM_FixtureModel& IFCRM_DriverFixture (IFCRM_FixtureSet theSet, std::uint32_t theVersion)
{
  static std::array<std::array<IFCRM_FixtureModel, 3>, 2> aModels;
  static std::array<std::array<bool, 3>, 2> isRead {};
  const std::size_t aSet = theSet == IFCRM_FixtureSet::First ? 0 : 1;
  IFCRM_FixtureModel& aModel = aModels.at (aSet).at (theVersion);
  if (!isRead[aSet][theVersion]) {
    isRead[aSet][theVersion] = true;
    static const char* const THE_SUFFIXES[] = {"_ifc2x3.ifc", "_ifc4.ifc", "_ifc4x3.ifc"};
    InitDrivers();
    const std::string aPath = std::string (MIROL_SOURCE_DIR) + "/IFC/src/IFCRM/tests/fixtures/"
                            + (aSet == 0 ? "drivers1" : "drivers2") + THE_SUFFIXES[theVersion];
    IFCRM_Parser aParser;
    if (aParser.Parse (Base_UTF16String (aPath.c_str()))) {
      aModel = aParser.Model();
    }
  }
  return aModel;
}

//! Instance #theRank of theModel as a T; a failed test, and a default T, when it is missing.
template <typename T>
const T& IFCRM_Get (const IFCRM_FixtureModel& theModel, std::uint64_t theRank)
{
  const T* anEntity = theModel == nullptr ? nullptr : IFCRM_Instance<T> (theModel, theRank);
  if (anEntity == nullptr) {
    ADD_FAILURE() << "no " << typeid (T).name() << " #" << theRank;
    static const auto aDefault = MakeEntity<T>();
    return *aDefault;
  }
  return *anEntity;
}

//! The text of an optional string, "<unset>" when absent.
inline std::string Str (const boost::optional<Base_String>& theValue)
{
  return theValue ? std::string (theValue->data(), theValue->size()) : std::string ("<unset>");
}

//! An optional real that is set to theExpected.
inline void ExpectReal (const boost::optional<double>& theValue, double theExpected)
{
  ASSERT_TRUE (theValue.has_value());
  EXPECT_DOUBLE_EQ (*theValue, theExpected);
}

//! An optional enumeration (or other value) that is set to theExpected.
template <typename E>
::testing::AssertionResult HasValue (const boost::optional<E>& theValue, E theExpected)
{
  if (!theValue.has_value()) {
    return ::testing::AssertionFailure() << "unset";
  }
  if (*theValue != theExpected) {
    return ::testing::AssertionFailure() << "value " << static_cast<std::uint64_t> (*theValue);
  }
  return ::testing::AssertionSuccess();
}

const int THE_ABSENT = -1; //!< an optional enumeration left unset
const int THE_NONE = -2;   //!< the class has no PredefinedType

template <typename E>
int Value (E theValue)
{
  return static_cast<int> (theValue);
}

//! An optional enumeration as a number, THE_ABSENT when unset.
template <typename E>
int Value (const boost::optional<E>& theValue)
{
  return theValue ? static_cast<int> (*theValue) : THE_ABSENT;
}

//! The double held by the typed value of theSelect, or NaN.
template <typename Select>
double RealOf (const Select& theSelect)
{
  const auto* aValue = dynamic_cast<const P21Schema_ValueEntity<double>*> (theSelect.Entity().get());
  return aValue == nullptr ? std::numeric_limits<double>::quiet_NaN() : aValue->Value();
}

//! Runs theCheck (theVersion) for every schema version, traced with the schema's name.
template <typename Check>
void ForEachVersion (Check theCheck)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_DRIVER_SCHEMAS[aVersion]);
    theCheck (aVersion);
  }
}

//! The fixtures of the first set.
inline const IFCRM_FixtureModel& Ifc2x3()
{
  return IFCRM_DriverFixture (IFCRM_FixtureSet::First, 0);
}

inline const IFCRM_FixtureModel& Ifc4()
{
  return IFCRM_DriverFixture (IFCRM_FixtureSet::First, 1);
}

inline const IFCRM_FixtureModel& Ifc4x3()
{
  return IFCRM_DriverFixture (IFCRM_FixtureSet::First, 2);
}

//! Instance #theRank of a fixture of the first set.
template <typename T>
const T& Get (const IFCRM_FixtureModel& theModel, std::uint64_t theRank)
{
  return IFCRM_Get<T> (theModel, theRank);
}

//! Instance #theRank of the fixture of the second set in theVersion.
template <typename T>
const T& Get (std::uint32_t theVersion, std::uint64_t theRank)
{
  return IFCRM_Get<T> (IFCRM_DriverFixture (IFCRM_FixtureSet::Second, theVersion), theRank);
}

//! Instance #theRank of the fixture of the second set in theVersion, whatever its class.
inline const P21Schema_BaseEntity* Any (std::uint32_t theVersion, std::uint64_t theRank)
{
  return IFCRM_Instance<P21Schema_BaseEntity> (IFCRM_DriverFixture (IFCRM_FixtureSet::Second, theVersion), theRank);
}

//! Reads theText (the attributes behind the opening parenthesis, without references) into
//! theEntity with the driver of theKeyword in a context of theVersion; returns what is left.
inline std::string Read (const char* theKeyword, const std::string& theText, P21Schema_BaseEntity& theEntity,
                         std::uint32_t theVersion, bool theWithSupertypes = true)
{
  return IFCRM_ReadWithDriver (theKeyword, theText.c_str(), theEntity, theWithSupertypes, theVersion);
}

}
}
}

#endif

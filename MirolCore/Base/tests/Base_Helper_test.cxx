/*
 * Checks the static helpers for splitting paths, one-time initialisation and unit factors, and the
 * settings kept by numeric id. Initialisation and settings are state of the whole process, so
 * these tests consume or reset what they change.
 */
#include <Base_AnalyticsCollector.hxx>
#include <Base_Exception.hxx>
#include <Base_Helper.hxx>
#include <Base_Settings.hxx>

#include <gtest/gtest.h>

using mirol::Base_UTF16String;
using mirol::internal::Base_Helper;

TEST (Base_Helper, DirectoryAndNameGiveThePathBack)
{
  struct Case { const char* Path; const char* Dir; const char* Name; };
  // Both slash kinds separate, and the last one of either kind decides. The directory keeps its
  // closing separator, so directory plus name gives the path back: "rel/dir\mixed/" and "n".
  const Case aCases[] = {
    {"/tmp/out.ifc", "/tmp/", "out.ifc"},
    {"out.ifc", "", "out.ifc"},
    {"C:\\data\\model.ifc", "C:\\data\\", "model.ifc"},
    {"rel/dir\\mixed/n", "rel/dir\\mixed/", "n"},
    {"/\xC3\xA9t\xC3\xA9/\xF0\x9F\x8F\xA0.ifc", "/\xC3\xA9t\xC3\xA9/", "\xF0\x9F\x8F\xA0.ifc"},
    {"/top", "/", "top"},
  };
  for (const Case& aCase : aCases) {
    const Base_UTF16String aPath (aCase.Path);
    // Filled beforehand to show that the results are overwritten, even with an empty directory for
    // "out.ifc".
    Base_UTF16String aDir ("junk"), aName ("junk");
    ASSERT_TRUE (Base_Helper::FileName (aPath, aName)) << aCase.Path;
    ASSERT_TRUE (Base_Helper::FileDir (aPath, aDir)) << aCase.Path;
    EXPECT_EQ (aDir.ToStdString(), aCase.Dir);
    EXPECT_EQ (aName.ToStdString(), aCase.Name);
    EXPECT_EQ (aDir + aName, aPath);
  }
}

TEST (Base_Helper, FileNameFailsWithoutAName)
{
  Base_UTF16String aName ("kept");
  EXPECT_FALSE (Base_Helper::FileName (Base_UTF16String(), aName));
  EXPECT_FALSE (Base_Helper::FileName (Base_UTF16String ("/tmp/"), aName));
  EXPECT_FALSE (Base_Helper::FileName (Base_UTF16String ("dir\\"), aName));
  EXPECT_EQ (aName.ToStdString(), "kept");
  Base_UTF16String aDir;
  EXPECT_FALSE (Base_Helper::FileDir (Base_UTF16String(), aDir));
  // Unlike FileName, FileDir accepts a path that ends in a separator and returns it whole; only an
  // empty path fails.
  EXPECT_TRUE (Base_Helper::FileDir (Base_UTF16String ("/tmp/"), aDir));
  EXPECT_EQ (aDir.ToStdString(), "/tmp/");
}

TEST (Base_Helper, InitStaticIsIdempotentAndCanBeMadeToFailOnce)
{
  Base_Helper::InitStatic();
  Base_Helper::InitStatic();
  // The requested failure takes effect although initialisation has already succeeded. The next
  // call uses it up, so later callers in the process are not hit by it.
  Base_Helper::SetInitStaticFailuresForTest (1);
  EXPECT_THROW (Base_Helper::InitStatic(), mirol::Base_Exception);
  EXPECT_NO_THROW (Base_Helper::InitStatic()); // the retry succeeds
  EXPECT_NO_THROW (Base_Helper::InitStatic());
}

TEST (Base_Helper, UnitCoefficients)
{
  EXPECT_DOUBLE_EQ (Base_Helper::UnitCoef (mirol::Base_LU_Millimeter), 1.0);
  EXPECT_DOUBLE_EQ (Base_Helper::UnitCoef (mirol::Base_LU_Meter), 1000.0);
  EXPECT_DOUBLE_EQ (Base_Helper::UnitCoef (mirol::Base_LU_Inch), 25.4);
  EXPECT_DOUBLE_EQ (Base_Helper::UnitCoef (mirol::Base_LU_Mile), 1609344.0);
  // A value outside the enumeration falls back to the factor 1.0.
  EXPECT_DOUBLE_EQ (Base_Helper::UnitCoef (static_cast<mirol::Base_LengthUnit> (42)), 1.0);
}

TEST (Base_Settings, BoolValuesById)
{
  mirol::Base_Settings& aSettings = mirol::Base_Settings::Default();
  EXPECT_FALSE (aSettings.BoolValue (mirol::Base_Settings::KeepGlobalIds, false));
  aSettings.SetBoolValue (5060, true);
  EXPECT_TRUE (aSettings.BoolValue (5060, false));
  EXPECT_TRUE (aSettings.BoolValue (5061, true)); // other ids keep their defaults
  // Puts the shared default settings back, and the caller's default applies again.
  aSettings.Reset (5060);
  EXPECT_FALSE (aSettings.BoolValue (5060, false));
}

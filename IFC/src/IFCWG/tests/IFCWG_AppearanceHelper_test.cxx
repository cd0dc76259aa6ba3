// Surface and curve styles made from colours, written through the file writer.

#include <IFCWG_AppearanceHelper.hxx>

#include <IFCSchema_MakeEntity.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_WriterParameters.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! The DATA section written for theStyle in theVersion.
std::string Written (const IFCSchema_IfcPresentationStyleHandle& theStyle, int theVersion)
{
  // The doubled parentheses make this an object; with one pair it would parse as the declaration
  // of a function.
  IFCWG_ModelBuilder aBuilder ((Base_UTF16String()));
  aBuilder.AddEntity (theStyle);
  IFC_WriterParameters aParameters;
  // The version arrives as an int so that callers can loop over 0 and 1; the cast turns it into
  // the enumeration here.
  aParameters.Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  aParameters.NoTimestamp() = true;
  const std::filesystem::path aDir = std::filesystem::path (MIROL_BINARY_DIR) / "IFCWG_tests";
  std::filesystem::create_directories (aDir);
  // One file per process: CTest runs the tests of this program at once.
  const std::string aPath =
    (aDir / ("style_" + std::to_string (::getpid()) + "_" + std::to_string (theVersion) + ".ifc")).string();
  // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this function
  // returns a string.
  EXPECT_TRUE (IFCWM_FileWriter::Write (aBuilder, aParameters, Base_UTF16String (aPath.c_str())));
  std::ifstream aFile (aPath);
  std::stringstream aText;
  aText << aFile.rdbuf();
  const std::string aContent = aText.str();
  const std::size_t aStart = aContent.find ("DATA;");
  // The header is cut off so that its text, such as the file name, cannot match or spoil a search.
  // Without a DATA section the whole content is returned, so the failure message still shows what
  // was written.
  return aStart == std::string::npos ? aContent : aContent.substr (aStart);
}

}

TEST (IFCWG_AppearanceHelper, SurfaceStyleOfAColour)
{
  for (int aVersion : {0, 1}) {
    SCOPED_TRACE (aVersion);
    // Alpha is opacity and the file holds transparency, so alpha 0.25 has to appear as 1 - 0.25 =
    // 0.75.
    const std::string aRed = Written (IFCWG_AppearanceHelper::CreateSurfaceStyle (ModelData_Color (1.f, 0.f, 0.f, 0.25f)), aVersion);
    EXPECT_NE (aRed.find ("IFCCOLOURRGB($,1.,0.,0.)"), std::string::npos) << aRed;
    EXPECT_NE (aRed.find (",0.75,$,$,$,$,$,$,.BLINN.)"), std::string::npos) << aRed;
    EXPECT_NE (aRed.find ("IFCSURFACESTYLE($,.BOTH.,(#"), std::string::npos) << aRed;
    // Opaque: the transparency 0 is written, not left out.
    const std::string anOpaque = Written (IFCWG_AppearanceHelper::CreateSurfaceStyle (ModelData_Color()), aVersion);
    // The leading comma ties the match to a whole attribute: a value such as 10. would not pass
    // for 0.
    EXPECT_NE (anOpaque.find (",0.,$,$,$,$,$,$,.BLINN.)"), std::string::npos) << anOpaque;
  }
}

TEST (IFCWG_AppearanceHelper, AppearanceForms)
{
  const ModelData_Appearance aBlue (ModelData_Color (0.f, 0.f, 1.f, 0.5f));
  // An appearance that holds no colour gives a null style from both functions, not a default one.
  EXPECT_FALSE (IFCWG_AppearanceHelper::CreateSurfaceStyle (ModelData_Appearance()));
  EXPECT_FALSE (IFCWG_AppearanceHelper::CreateCurveStyle (ModelData_Appearance()));

  const auto aSurface = IFCWG_AppearanceHelper::CreateSurfaceStyle (aBlue);
  ASSERT_TRUE (aSurface);
  EXPECT_NE (Written (aSurface, 1).find (",0.5,$,$,$,$,$,$,.BLINN.)"), std::string::npos);

  // Every call makes new entities.
  const auto aCurve = IFCWG_AppearanceHelper::CreateCurveStyle (aBlue);
  ASSERT_TRUE (aCurve);
  // aCurve is still held while the second style is made, so its address cannot be reused and the
  // handles differ only if the entities do.
  EXPECT_NE (aCurve, IFCWG_AppearanceHelper::CreateCurveStyle (aBlue));
  for (int aVersion : {0, 1}) {
    SCOPED_TRACE (aVersion);
    const std::string aText = Written (aCurve, aVersion);
    EXPECT_NE (aText.find ("IFCDRAUGHTINGPREDEFINEDCURVEFONT('continuous')"), std::string::npos) << aText;
    EXPECT_NE (aText.find ("IFCCOLOURRGB($,0.,0.,1.)"), std::string::npos) << aText;
    EXPECT_NE (aText.find (",IFCPOSITIVELENGTHMEASURE(1.),#"), std::string::npos) << aText;
    // Blue with alpha 0.5 is the input, and no other value of a curve style here contains 0.5, so
    // finding it would mean that the alpha leaked into the file.
    EXPECT_EQ (aText.find ("0.5"), std::string::npos) << "alpha is not written: " << aText;
  }
}

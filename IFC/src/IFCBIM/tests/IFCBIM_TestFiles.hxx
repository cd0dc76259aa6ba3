#ifndef IFCBIM_TestFiles_HeaderFile
#define IFCBIM_TestFiles_HeaderFile

// Small IFC files written by the conversion tests, and reading them.

#include <IFCBase_Model.hxx>
#include <IFCSchema_BaseEntity.hxx>
#include <IFC_Reader.hxx>
#include <ModelData_Body.hxx>
#include <ModelData_BodyList.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace ifcbimtest {

//! The folder of the files the tests write.
inline std::filesystem::path TestDir()
{
  const std::filesystem::path aDir = std::filesystem::path (MIROL_BINARY_DIR) / "IFCBIM_tests";
  std::filesystem::create_directories (aDir);
  return aDir;
}

//! Writes theData (DATA section records) as an IFC file of theSchema; answers the path.
inline std::string WriteIFC (const std::string& theName, const std::string& theSchema, const std::string& theData)
{
  // CTest runs the cases of one suite as separate processes at once, and several of them write the
  // same fixture: each process gets its own copy, so none reads a file another one is rewriting.
  std::filesystem::path aPath = TestDir() / theName;
  aPath.replace_filename (aPath.stem().string() + "." + std::to_string (::getpid()) + aPath.extension().string());
  std::ofstream aFile (aPath, std::ios::binary | std::ios::trunc);
  aFile << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
           "FILE_NAME('" << theName << "','2026-01-01T00:00:00',(''),(''),'','','');\n"
           "FILE_SCHEMA(('" << theSchema << "'));\nENDSEC;\nDATA;\n" << theData << "ENDSEC;\nEND-ISO-10303-21;\n";
  return aPath.string();
}

//! A reader that has read thePath (the test fails when it cannot).
inline std::unique_ptr<mirol::IFC_Reader> Read (const std::string& thePath, bool theGlobalIds = false)
{
  std::unique_ptr<mirol::IFC_Reader> aReader (new mirol::IFC_Reader());
  aReader->Parameters().ReadGlobalIds() = theGlobalIds;
  EXPECT_TRUE (aReader->ReadFile (mirol::Base_UTF16String (thePath))) << thePath;
  return aReader;
}

//! The entity numbered theRank of theReader's model.
inline const mirol::internal::IFCSchema_BaseEntity& EntityOf (const mirol::IFC_Reader& theReader, std::uint64_t theRank)
{
  const auto& anIndex = theReader.EntityModel()->Entities();
  const auto anIter = anIndex.find (theRank);
  if (anIter == anIndex.end()) {
    throw std::runtime_error ("no entity #" + std::to_string (theRank));
  }
  return static_cast<const mirol::internal::IFCSchema_BaseEntity&> (*anIter->Entity);
}

//! Expects theSecond to hold the same bodies as theFirst, in order: same type, validity,
//! numbers of solids and faces, and volume (to a relative 1e-7).
inline void ExpectSameBodies (const mirol::ModelData_BodyList& theFirst, const mirol::ModelData_BodyList& theSecond)
{
  ASSERT_EQ (theFirst.Size(), theSecond.Size());
  const auto Count = [] (const TopoDS_Shape& theShape, TopAbs_ShapeEnum theType) {
    TopTools_IndexedMapOfShape aMap;
    TopExp::MapShapes (theShape, theType, aMap);
    return aMap.Extent();
  };
  const auto Volume = [] (const TopoDS_Shape& theShape) {
    GProp_GProps aProps;
    BRepGProp::VolumeProperties (theShape, aProps);
    return aProps.Mass();
  };
  for (std::size_t i = 0; i < theFirst.Size(); ++i) {
    SCOPED_TRACE ("body " + std::to_string (i));
    const TopoDS_Shape& aFirst = theFirst.Element (i).Shape();
    const TopoDS_Shape& aSecond = theSecond.Element (i).Shape();
    EXPECT_EQ (theFirst.Element (i).BodyType(), theSecond.Element (i).BodyType());
    EXPECT_EQ (BRepCheck_Analyzer (aFirst).IsValid(), BRepCheck_Analyzer (aSecond).IsValid());
    EXPECT_EQ (Count (aFirst, TopAbs_SOLID), Count (aSecond, TopAbs_SOLID));
    EXPECT_EQ (Count (aFirst, TopAbs_FACE), Count (aSecond, TopAbs_FACE));
    const double aVolume = Volume (aFirst);
    EXPECT_NEAR (Volume (aSecond), aVolume, 1e-7 * std::max (1.0, std::abs (aVolume)));
  }
}

}

#endif

#ifndef IFCBIM_TestFiles_HeaderFile
#define IFCBIM_TestFiles_HeaderFile

// Small IFC files written by the conversion tests, and reading them.

#include <Base_TestFiles.hxx>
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
#include <vector>

#include <unistd.h>

namespace ifcbimtest {

//! Writes theData (DATA section records) as an IFC file of theSchema; answers the path.
inline std::string WriteIFC (const std::string& theName, const std::string& theSchema, const std::string& theData)
{
  return mirol::internal::Base_WriteTestFile ("IFCBIM_tests", theName, theSchema, theData);
}

//! The items that an Iterator of the platform (HasNext, Next) over theSource gives, in order.
template <class Item, class Iterator, class Source>
std::vector<Item> ItemsOf (const Source& theSource)
{
  std::vector<Item> anItems;
  for (Iterator anIter (theSource); anIter.HasNext();) {
    anItems.push_back (anIter.Next());
  }
  return anItems;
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

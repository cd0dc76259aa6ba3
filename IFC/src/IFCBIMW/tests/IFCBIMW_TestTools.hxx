#ifndef IFCBIMW_TestTools_HeaderFile
#define IFCBIMW_TestTools_HeaderFile

// Building BIM models, writing them through the export and reading the files back.

#include "../../IFCWM/tests/IFCWM_CheckedWrite.hxx"

#include <IFCBase_Model.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFC_Reader.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParameters.hxx>

#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Part.hxx>

#include <BRepPrimAPI_MakeBox.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace ifcbimwtest {

using namespace mirol;
using namespace mirol::internal;

inline std::string TestPath (const std::string& theName)
{
  // One folder per test process: CTest runs the cases of a suite as processes at once.
  const std::filesystem::path aDir = std::filesystem::path (MIROL_BINARY_DIR) / "IFCBIMW_tests" / std::to_string (::getpid());
  std::filesystem::create_directories (aDir);
  return (aDir / theName).string();
}

//! A part named theName holding a cube of edge theSize as its B-rep.
inline ModelData_Part MakeBoxPart (const std::string& theName, double theSize)
{
  ModelData_Part aPart {Base_UTF16String (theName.c_str())};
  ModelData_BRepRepresentation aBRep;
  aBRep.Add (BRepPrimAPI_MakeBox (theSize, theSize, theSize).Shape());
  aPart.AddRepresentation (aBRep);
  return aPart;
}

//! Appends theObject to theHost (a site, building or storey).
inline void AddTo (const ModelData_BIMHost& theHost, const ModelData_BIMBaseObject& theObject)
{
  theHost.Impl<ModelData_BIMHostImpl>()->Add (theObject);
}

template <class T>
T Named (const char* theName)
{
  T anObject;
  anObject.SetName (Base_UTF16String (theName));
  return anObject;
}

//! A model whose one storey (in a site) holds theObjects.
inline ModelData_BIMModel InStorey (const std::vector<ModelData_BIMBaseObject>& theObjects)
{
  ModelData_BIMSite aSite = Named<ModelData_BIMSite> ("Site");
  ModelData_BIMStorey aStorey = Named<ModelData_BIMStorey> ("Storey");
  aSite.Add (aStorey);
  for (const ModelData_BIMBaseObject& anObject : theObjects) {
    AddTo (aStorey, anObject);
  }
  ModelData_BIMModel aModel;
  aModel.SetRoot (aSite);
  return aModel;
}

inline void SetPrototype (const ModelData_BIMGeometryElement& theElement, const ModelData_BIMGeometryElement& thePrototype)
{
  theElement.Impl<ModelData_BIMGeometryElementImpl>()->SetPrototype (thePrototype);
}

//! A file read back: the reader and the instances by class.
struct ReadBack
{
  std::unique_ptr<IFC_Reader> Reader;
  std::string Path;

  template <class T>
  std::vector<boost::intrusive_ptr<T>> All() const
  {
    std::vector<boost::intrusive_ptr<T>> aResult;
    for (const auto& anEntry : Reader->EntityModel()->Entities()) {
      if (T* anEntity = dynamic_cast<T*> (anEntry.Entity.get())) {
        aResult.emplace_back (anEntity);
      }
    }
    return aResult;
  }

  //! The relation of class T named theName; null when there is none or several.
  template <class T>
  boost::intrusive_ptr<T> Relation (const std::string& theName) const
  {
    boost::intrusive_ptr<T> aFound;
    int aCount = 0;
    for (const auto& aRelation : All<T>()) {
      if (aRelation->Name && *aRelation->Name == theName.c_str()) {
        aFound = aRelation;
        ++aCount;
      }
    }
    return aCount == 1 ? aFound : nullptr;
  }
};

//! Reads thePath back; the test fails when the file does not read.
inline ReadBack ReadFile (const std::string& thePath)
{
  ReadBack aResult;
  aResult.Path = thePath;
  aResult.Reader.reset (new IFC_Reader());
  EXPECT_TRUE (aResult.Reader->ReadFile (Base_UTF16String (thePath.c_str()))) << thePath;
  return aResult;
}

//! Writes theModel through a writer of theVersion (no time stamps) to theName and reads it back.
inline ReadBack Export (const ModelData_BIMModel& theModel, int theVersion, const std::string& theName,
                        Base_LengthUnit theUnit = Base_LU_Millimeter)
{
  IFC_Writer aWriter;
  aWriter.Parameters().Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  aWriter.Parameters().NoTimestamp() = true;
  aWriter.Parameters().LengthUnit() = theUnit;
  EXPECT_TRUE (aWriter.Transfer (theModel));
  const std::string aPath = TestPath (theName);
  EXPECT_TRUE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));
  return ReadFile (aPath);
}

//! The checker finds no error in thePath.
inline void ExpectValid (const std::string& thePath)
{
  const std::map<std::string, int> aCounts = IFCWM_CheckFile (thePath);
  ASSERT_EQ (aCounts.count ("checked"), 1u) << "the checker did not run on " << thePath;
  EXPECT_EQ (aCounts.size(), 1u) << "errors in " << thePath;
}

template <class Handle>
std::vector<std::string> NamesOf (const Base_Vector<Handle>& theList)
{
  std::vector<std::string> aNames;
  for (const auto& anEntity : theList) {
    const auto* aRoot = dynamic_cast<const IFCSchema_IfcRoot*> (anEntity.get());
    aNames.emplace_back (aRoot && aRoot->Name ? aRoot->Name->c_str() : "?");
  }
  return aNames;
}

}

#endif

#ifndef IFCModelG_TestFiles_HeaderFile
#define IFCModelG_TestFiles_HeaderFile

// Small IFC files written by the tests of the product-structure road, read and indexed.

#include <Base_TestFiles.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_Model.hxx>
#include <IFCModelG_StructuredModel.hxx>
#include <IFCModelG_StructuredModelBuilder.hxx>
#include <IFCSchema_BaseEntity.hxx>
#include <IFC_Reader.hxx>

#include <Base_RWInfo.hxx>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace ifcmodelgtest {

//! Writes theData (DATA section records) as an IFC file of theSchema named theName in the
//! folder theFolder of the build tree; answers the path.
inline std::string WriteIFCIn (const std::string& theFolder, const std::string& theName, const std::string& theSchema,
                               const std::string& theData)
{
  return mirol::internal::Base_WriteTestFile (theFolder, theName, theSchema, theData);
}

//! Writes theData (DATA section records) as an IFC file of theSchema; answers the path.
inline std::string WriteIFC (const std::string& theName, const std::string& theSchema, const std::string& theData)
{
  return WriteIFCIn ("IFCModelG_tests", theName, theSchema, theData);
}

//! A file read and indexed; the import errors of the index in Info.
struct Indexed
{
  Indexed (const std::string& theName, const std::string& theData, const std::string& theSchema = "IFC4")
    : Reader (new mirol::IFC_Reader()),
      Info (std::make_shared<mirol::internal::Base_RWInfo>()),
      Saver (std::make_shared<mirol::internal::IFCBase_ImportErrorSaver> (Info))
  {
    const std::string aPath = WriteIFC (theName, theSchema, theData);
    if (!Reader->ReadFile (mirol::Base_UTF16String (aPath))) {
      throw std::runtime_error ("cannot read " + aPath);
    }
  }

  //! Builds the index (again).
  const mirol::internal::IFCModelG_StructuredModel& Build()
  {
    Model = mirol::internal::IFCModelG_StructuredModelBuilder::Build (*Reader->EntityModel(), Saver);
    return *Model;
  }

  const mirol::internal::IFCSchema_BaseEntity& Entity (std::uint64_t theRank) const
  {
    const auto& anIndex = Reader->EntityModel()->Entities();
    const auto anIter = anIndex.find (theRank);
    if (anIter == anIndex.end()) {
      throw std::runtime_error ("no entity #" + std::to_string (theRank));
    }
    return static_cast<const mirol::internal::IFCSchema_BaseEntity&> (*anIter->Entity);
  }

  template <class T>
  const T& As (std::uint64_t theRank) const
  {
    const T* anEntity = dynamic_cast<const T*> (&Entity (theRank));
    if (!anEntity) {
      throw std::runtime_error ("#" + std::to_string (theRank) + " is not of the class asked for");
    }
    return *anEntity;
  }

  std::unique_ptr<mirol::IFC_Reader> Reader;
  std::shared_ptr<mirol::internal::Base_RWInfo> Info;
  std::shared_ptr<mirol::internal::IFCBase_ImportErrorSaver> Saver;
  std::shared_ptr<mirol::internal::IFCModelG_StructuredModel> Model;
};

//! The instance numbers of a list of handles (0 for an empty handle).
template <class List>
std::vector<std::uint64_t> Ranks (const List& theList)
{
  std::vector<std::uint64_t> aRanks;
  for (const auto& anEntity : theList) {
    aRanks.push_back (anEntity ? anEntity->Rank() : 0);
  }
  return aRanks;
}

//! As above for a shared list; empty for an empty pointer.
template <class T>
std::vector<std::uint64_t> Ranks (const std::shared_ptr<T>& theList)
{
  return theList ? Ranks (*theList) : std::vector<std::uint64_t>();
}

}

#endif

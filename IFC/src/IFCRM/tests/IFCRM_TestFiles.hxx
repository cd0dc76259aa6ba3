#ifndef IFCRM_TestFiles_HeaderFile
#define IFCRM_TestFiles_HeaderFile

#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCRM_ParserContext.hxx>

#include <Base_UTF16String.hxx>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace mirol {
namespace internal {

//! Writes a Part 21 file with theHeader (the records between HEADER; and ENDSEC;)
//! and theData (the DATA records) into the build folder; removed on destruction.
//! The name carries the process id: CTest runs every test case in a process of its own,
//! several at once, and their files must not meet.
class IFCRM_TestFile
{
public:
  IFCRM_TestFile (const std::string& theName, const std::string& theHeader, const std::string& theData)
    : myPath (std::string (MIROL_BINARY_DIR) + "/IFCRM_test_" + std::to_string (::getpid()) + "_" + theName + ".ifc")
  {
    std::ofstream aFile (myPath, std::ios::binary);
    aFile << "ISO-10303-21;\nHEADER;\n" << theHeader << "\nENDSEC;\nDATA;\n" << theData << "\nENDSEC;\nEND-ISO-10303-21;\n";
  }
  ~IFCRM_TestFile() { std::remove (myPath.c_str()); }

  const std::string& Path() const { return myPath; }

private:
  std::string myPath;
};

//! The header of a file in schema theSchema ('IFC4X3' ...).
inline std::string IFCRM_TestHeader (const std::string& theSchema)
{
  return "FILE_DESCRIPTION(('ViewDefinition'),'2;1');\nFILE_NAME('t.ifc','2024-01-01T00:00:00',(''),(''),'','','');\n"
         "FILE_SCHEMA(('" + theSchema + "'));";
}

//! Reads theData as the DATA section of a file of theSchema; null when the parse fails.
inline std::shared_ptr<IFCBase_Model> IFCRM_ReadData (const std::string& theSchema, const std::string& theData)
{
  InitDrivers();
  static int aCounter = 0;
  IFCRM_TestFile aFile ("data" + std::to_string (++aCounter), IFCRM_TestHeader (theSchema), theData);
  IFCRM_Parser aParser;
  if (!aParser.Parse (Base_UTF16String (aFile.Path().c_str()))) {
    return nullptr;
  }
  return aParser.Model();
}

//! A parser whose CreateContext tests may call.
struct IFCRM_TestParser : IFCRM_Parser
{
  using IFCRM_Parser::CreateContext;
  using IFCRM_Parser::IFCRM_Parser;
};

//! The registered driver of theKeyword (which must have one).
inline const P21RM_BaseDriver& IFCRM_TestDriver (const char* theKeyword)
{
  InitDrivers();
  static const std::shared_ptr<P21RM_ParserContext> aContext = IFCRM_TestParser().CreateContext();
  return *aContext->Registry()->find (Base_String (theKeyword))->second;
}

//! Runs the driver of theKeyword on theText (the attribute text behind the record's
//! opening parenthesis, without references) in a context of theVersion; returns the text left.
inline std::string IFCRM_ReadWithDriver (const char* theKeyword, const char* theText, P21Schema_BaseEntity& theEntity,
                                         bool theWithSupertypes, std::uint32_t theVersion = 2)
{
  const IFCRM_ParserContext aContext (nullptr, nullptr, theVersion);
  boost::string_view aSource (theText);
  IFCRM_TestDriver (theKeyword).ReadAttributes (aSource, theEntity, aContext, theWithSupertypes);
  return std::string (aSource.data(), aSource.size());
}

//! The instance #theRank of theModel as a T (null when absent or of another class).
template <typename T>
const T* IFCRM_Instance (const std::shared_ptr<IFCBase_Model>& theModel, std::uint64_t theRank)
{
  const auto anEntry = theModel->Entities().find (theRank);
  return anEntry == theModel->Entities().end() ? nullptr : dynamic_cast<const T*> (anEntry->Entity.get());
}

}
}

#endif

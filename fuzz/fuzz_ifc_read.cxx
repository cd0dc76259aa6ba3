// Fuzzes the IFC reader: the input is written to a file and read with the IFC
// parser and every read driver of the schema. Unsupported schema versions and the
// class checks of the drivers throw by design; anything else (a crash, a hang, a
// sanitizer report, another exception) is a fault.

#include <BaseError_UnsupportedVersion.hxx>
#include <Base_Logger.hxx>
#include <Base_UTF16String.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>

#include "FuzzInputFile.hxx"

#include <cstdint>
#include <typeinfo>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
  mirol::Base_Logger::GlobalInstance().SetConsoleOutput (false);
  mirol::internal::InitDrivers();
  fuzzinput::InitInput ("fuzz_ifc_read", ".ifc");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* theData, std::size_t theSize)
{
  if (!fuzzinput::WriteInput (theData, theSize)) {
    return 0;
  }
  mirol::internal::IFCRM_Parser aParser;
  try {
    aParser.Parse (mirol::Base_UTF16String (fuzzinput::InputPath()));
  } catch (const mirol::BaseError_UnsupportedVersion&) {
    // a FILE_SCHEMA naming another schema
  } catch (const std::bad_cast&) {
    // a driver given an instance of another class
  }
  return 0;
}

// Fuzzes the IFC reader: the input is written to a file and read with the IFC
// parser and every read driver of the schema. Unsupported schema versions and the
// class checks of the drivers throw by design; anything else (a crash, a hang, a
// sanitizer report, another exception) is a fault.

#include <BaseError_UnsupportedVersion.hxx>
#include <Base_Allocator.hxx>
#include <Base_Logger.hxx>
#include <Base_ReaderParametersImpl.hxx>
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
  // On one thread and in parallel (read in chunks of four records): the two reads must agree.
  fuzzinput::CompareSerialAndParallel (theData, theSize, [] (bool theIsParallel, std::size_t theScanChunkSize) {
    std::shared_ptr<mirol::internal::Base_ReaderParametersImpl> aParameters =
      std::allocate_shared<mirol::internal::Base_ReaderParametersImpl> (
        mirol::internal::Base_Allocator<mirol::internal::Base_ReaderParametersImpl>());
    aParameters->ParallelProcessing() = theIsParallel;
    mirol::internal::IFCRM_Parser aParser (aParameters);
    aParser.SetChunkSize (4);
    aParser.SetScanChunkSize (theScanChunkSize);
    int aResult;
    try {
      aResult = aParser.Parse (mirol::Base_UTF16String (fuzzinput::InputPath())) ? 1 : 0;
    } catch (const mirol::BaseError_UnsupportedVersion&) {
      // a FILE_SCHEMA naming another schema
      aResult = 2;
    } catch (const std::bad_cast&) {
      // a driver given an instance of another class
      aResult = 3;
    }
    return std::make_pair (aResult, aParser.Model()->Entities().size());
  });
  return 0;
}

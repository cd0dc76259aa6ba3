/*
 * Tests the plug-in factory, once through the entry point of the built shared module and otherwise
 * as a local object. The tests cover lazy start-up, recognition by file extension, and how
 * parameter records pass from the factory to its readers and writers. A reader or writer takes the
 * factory's record when it is created, so replacing that record affects only objects created
 * later, while a change inside a shared record shows in all its holders.
 */
#include <IFCExport_ConverterExportedFactory.hxx>

#include <Base_ReaderParametersImpl.hxx>
#include <Base_WriterParametersImpl.hxx>
#include <IFC_StartUp.hxx>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace mirol {

using internal::Base_ConverterExportedFactory;

namespace {

using FactoryEntry = Base_ConverterExportedFactory* (*) ();

//! The factory as the core gets it: through the plug-in entry of the built module.
std::unique_ptr<Base_ConverterExportedFactory> LoadFactory()
{
  // RTLD_NOW resolves the module's symbols at once, so an unresolved one fails here and not at a
  // later call. The module is not closed again, because the returned factory's code and virtual
  // destructor live in it.
  void* aModule = ::dlopen (MIROL_BINARY_DIR "/IFC/libMirolIFC.so", RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE (aModule, nullptr) << ::dlerror();
  if (!aModule) {
    return nullptr;
  }
  const auto anEntry = reinterpret_cast<FactoryEntry> (::dlsym (aModule, "CreateConverterFactory"));
  EXPECT_NE (anEntry, nullptr) << ::dlerror();
  return std::unique_ptr<Base_ConverterExportedFactory> (anEntry ? anEntry() : nullptr);
}

}

TEST (IFCExport_ConverterExportedFactory, LoadsThroughThePlainEntryWithoutStartingUp)
{
  internal::IFC_StartUp::ResetForTest();
  // The count is taken before loading, so that start-up work done by the module load or the
  // factory's constructor would show as a difference.
  const unsigned aRuns = internal::IFC_StartUp::CompletedRunsForTest();
  const std::unique_ptr<Base_ConverterExportedFactory> aFactory = LoadFactory();
  ASSERT_TRUE (aFactory);
  EXPECT_NE (dynamic_cast<internal::IFCExport_ConverterExportedFactory*> (aFactory.get()), nullptr);
  EXPECT_EQ (internal::IFC_StartUp::CompletedRunsForTest(), aRuns);

  EXPECT_TRUE (aFactory->CreateReader());
  // Creating the first reader is what triggers start-up, and it completes exactly once.
  EXPECT_EQ (internal::IFC_StartUp::CompletedRunsForTest(), aRuns + 1);
}

TEST (IFCExport_ConverterExportedFactory, RecognisesIfcByExtension)
{
  internal::IFCExport_ConverterExportedFactory aFactory;
  const std::shared_ptr<internal::Base_FileFormatRecognizer> aRecognizer = aFactory.CreateRecognizer();
  ASSERT_TRUE (aRecognizer);
  EXPECT_EQ (aRecognizer->ExtensionsToRead(), std::vector<std::string> {".ifc"});
  EXPECT_EQ (aRecognizer->ExtensionsToWrite(), std::vector<std::string> {".ifc"});

  const struct
  {
    // The cases show that letter case is ignored, that .ifcxml does not pass as .ifc, and that a
    // bare name "ifc" without a dot has no matching extension.
    const char* Path;
    bool IsIFC;
  } aCases[] = {{"a.ifc", true}, {"dir/a.IFC", true}, {"a.stp", false}, {"a.ifcxml", false}, {"ifc", false}};
  for (const auto& aCase : aCases) {
    EXPECT_EQ (aFactory.RecognizeFileToRead (Base_UTF16String (aCase.Path)), aCase.IsIFC) << aCase.Path;
    EXPECT_EQ (aFactory.RecognizeFileToWrite (Base_UTF16String (aCase.Path)), aCase.IsIFC) << aCase.Path;
  }
}

TEST (IFCExport_ConverterExportedFactory, ReadersShareTheFactoryRecord)
{
  internal::IFCExport_ConverterExportedFactory aFactory;
  const auto aFirst = std::dynamic_pointer_cast<IFC_Reader> (aFactory.CreateReader());
  ASSERT_TRUE (aFirst);
  EXPECT_TRUE (aFirst->Parameters().IgnoreVirtualObjects());
  // Written through the first reader, yet expected in the second, since both refer to the
  // factory's record.
  aFirst->Parameters().ReadGlobalIds() = true;
  const auto aSecond = std::dynamic_pointer_cast<IFC_Reader> (aFactory.CreateReader());
  ASSERT_TRUE (aSecond);
  EXPECT_TRUE (aSecond->Parameters().ReadGlobalIds());

  // Another record: later readers share it, earlier ones keep theirs.
  IFC_ReaderParameters aNew;
  EXPECT_TRUE (aFactory.SetReaderParameters (aNew.Impl()));
  const auto aThird = std::dynamic_pointer_cast<IFC_Reader> (aFactory.CreateReader());
  EXPECT_FALSE (aThird->Parameters().ReadGlobalIds());
  // Compares the record pointers: the factory adopts the given record itself, not a copy.
  EXPECT_EQ (aThird->Parameters().Impl(), aNew.Impl());
  EXPECT_TRUE (aFirst->Parameters().ReadGlobalIds());
}

TEST (IFCExport_ConverterExportedFactory, NewWriterParametersReachOnlyLaterWriters)
{
  internal::IFCExport_ConverterExportedFactory aFactory;
  const auto aBefore = std::dynamic_pointer_cast<IFC_Writer> (aFactory.CreateWriter());
  ASSERT_TRUE (aBefore);

  IFC_WriterParameters aParameters;
  aParameters.Version() = IFC_WriterParameters::IFC4;
  EXPECT_TRUE (aFactory.SetWriterParameters (aParameters.Impl()));
  const auto anAfter = std::dynamic_pointer_cast<IFC_Writer> (aFactory.CreateWriter());
  ASSERT_TRUE (anAfter);
  EXPECT_EQ (anAfter->Parameters().Version(), IFC_WriterParameters::IFC4);
  // The earlier writer keeps the old record, whose version is still the default IFC2X3.
  EXPECT_EQ (aBefore->Parameters().Version(), IFC_WriterParameters::IFC2X3);
}

TEST (IFCExport_ConverterExportedFactory, RefusesParametersOfAnotherKind)
{
  internal::IFCExport_ConverterExportedFactory aFactory;
  // The records are kept as pointers, so the final checks prove that a refused call left the very
  // same objects in place.
  const auto aRecord = aFactory.ReaderParameters().Impl();
  const auto aWriterRecord = aFactory.WriterParameters().Impl();
  // A record of the plain base type is refused just like null, because the factory needs its
  // IFC-specific type.
  EXPECT_FALSE (aFactory.SetReaderParameters (std::make_shared<internal::Base_ReaderParametersImpl>()));
  EXPECT_FALSE (aFactory.SetReaderParameters (nullptr));
  EXPECT_FALSE (aFactory.SetWriterParameters (std::make_shared<internal::Base_WriterParametersImpl>()));
  EXPECT_EQ (aFactory.ReaderParameters().Impl(), aRecord);
  EXPECT_EQ (aFactory.WriterParameters().Impl(), aWriterRecord);
}

}

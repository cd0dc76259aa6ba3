// The C# and Java exports seen from C++: the export table of the built library, and the
// exports' answers and error reports (the JNI functions through a stand-in environment
// that records what they ask of the JVM), so that they also run under the sanitizers.
#include <IFC_Binding.hxx>
#include <IFC_CSharpBinding.hxx>

#include <Base_Helper.hxx>
#include <Base_TestHooks.hxx>
#include <IFC_StartUp.hxx>

#ifdef MIROLIFC_WITH_JAVA
#include <mirol_MirolIFCJNI.h>
#endif

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace mirol {

namespace {

// The 25 C# names: three registration functions, then 22 functions under the CSharp_mirol_ prefix.
// A new export has to be added here and to the counts in the export test, which also fails on a
// prefixed export that is not listed.
const char* const TheCSharpExports[] = {"SWIGRegisterExceptionCallbacks_MirolIFC",
                                        "SWIGRegisterExceptionArgumentCallbacks_MirolIFC",
                                        "SWIGRegisterStringCallback_MirolIFC",
                                        "CSharp_mirol_new_IFC_ReaderParameters",
                                        "CSharp_mirol_delete_IFC_ReaderParameters",
                                        "CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects",
                                        "CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects",
                                        "CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds",
                                        "CSharp_mirol_IFC_ReaderParameters_SetReadGlobalIds",
                                        "CSharp_mirol_IFC_ReaderParameters_SWIGUpcast",
                                        "CSharp_mirol_new_IFC_Reader",
                                        "CSharp_mirol_delete_IFC_Reader",
                                        "CSharp_mirol_IFC_Reader_Parameters",
                                        "CSharp_mirol_IFC_Reader_SetParameters",
                                        "CSharp_mirol_IFC_Reader_GlobalIdPropertyName",
                                        "CSharp_mirol_IFC_Reader_SWIGUpcast",
                                        "CSharp_mirol_new_IFC_WriterParameters",
                                        "CSharp_mirol_delete_IFC_WriterParameters",
                                        "CSharp_mirol_IFC_WriterParameters_Version__SWIG_0",
                                        "CSharp_mirol_IFC_WriterParameters_SWIGUpcast",
                                        "CSharp_mirol_new_IFC_Writer",
                                        "CSharp_mirol_delete_IFC_Writer",
                                        "CSharp_mirol_IFC_Writer_Parameters",
                                        "CSharp_mirol_IFC_Writer_SetParameters",
                                        "CSharp_mirol_IFC_Writer_SWIGUpcast"};

// The 22 Java names, in JNI spelling, where an underscore of the Java method name is written as
// _1. So new_IFC_Reader becomes new_1IFC_1Reader, and Version__SWIG_0 becomes Version_1_1SWIG_10,
// whose end is _1 followed by the digit 0.
const char* const TheJavaExports[] = {"Java_mirol_MirolIFCJNI_new_1IFC_1ReaderParameters",
                                      "Java_mirol_MirolIFCJNI_delete_1IFC_1ReaderParameters",
                                      "Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1IgnoreVirtualObjects",
                                      "Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SetIgnoreVirtualObjects",
                                      "Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1ReadGlobalIds",
                                      "Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SetReadGlobalIds",
                                      "Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SWIGUpcast",
                                      "Java_mirol_MirolIFCJNI_new_1IFC_1Reader",
                                      "Java_mirol_MirolIFCJNI_delete_1IFC_1Reader",
                                      "Java_mirol_MirolIFCJNI_IFC_1Reader_1Parameters",
                                      "Java_mirol_MirolIFCJNI_IFC_1Reader_1SetParameters",
                                      "Java_mirol_MirolIFCJNI_IFC_1Reader_1GlobalIdPropertyName",
                                      "Java_mirol_MirolIFCJNI_IFC_1Reader_1SWIGUpcast",
                                      "Java_mirol_MirolIFCJNI_new_1IFC_1WriterParameters",
                                      "Java_mirol_MirolIFCJNI_delete_1IFC_1WriterParameters",
                                      "Java_mirol_MirolIFCJNI_IFC_1WriterParameters_1Version_1_1SWIG_10",
                                      "Java_mirol_MirolIFCJNI_IFC_1WriterParameters_1SWIGUpcast",
                                      "Java_mirol_MirolIFCJNI_new_1IFC_1Writer",
                                      "Java_mirol_MirolIFCJNI_delete_1IFC_1Writer",
                                      "Java_mirol_MirolIFCJNI_IFC_1Writer_1Parameters",
                                      "Java_mirol_MirolIFCJNI_IFC_1Writer_1SetParameters",
                                      "Java_mirol_MirolIFCJNI_IFC_1Writer_1SWIGUpcast"};

bool StartsWith (const std::string& theText, const char* thePrefix)
{
  // A text shorter than the prefix compares as different, so it needs no length check of its own.
  return theText.compare (0, std::strlen (thePrefix), thePrefix) == 0;
}

// Reads theSize bytes at theOffset of theFile; empty when the file is shorter.
std::string ReadAt (std::ifstream& theFile, std::uint64_t theOffset, std::uint64_t theSize)
{
  std::string aBytes (theSize, '\0');
  // An earlier read past the end leaves the stream in a failed state, in which seekg would do
  // nothing; clearing it keeps the reads independent of each other.
  theFile.clear();
  theFile.seekg (static_cast<std::streamoff> (theOffset));
  if (!theFile.read (&aBytes[0], static_cast<std::streamsize> (theSize))) {
    return {};
  }
  return aBytes;
}

// The functions a shared library exports (defined, global or weak, default or protected
// visibility in its dynamic symbol table) whose names start with one of the prefixes.
// Only the headers and the dynamic symbol and string tables are read.
std::set<std::string> ExportedFunctions (const std::string& thePath, const std::vector<const char*>& thePrefixes)
{
  std::set<std::string> aNames;
  std::ifstream aFile (thePath, std::ios::binary);
  const std::string anIdent = ReadAt (aFile, 0, sizeof (Elf64_Ehdr));
  // ReadAt gives either all the bytes asked for or none, so a string that is not empty holds a
  // complete header and can be copied below. A file that could not be opened ends here too.
  if (anIdent.empty() || std::memcmp (anIdent.data(), ELFMAG, SELFMAG) != 0 || anIdent[EI_CLASS] != ELFCLASS64) {
    ADD_FAILURE() << thePath << " is no 64-bit ELF file";
    return aNames;
  }
  Elf64_Ehdr aHeader;
  std::memcpy (&aHeader, anIdent.data(), sizeof aHeader);
  // The count and the entry size are 16-bit fields that would be multiplied as int. Widening the
  // first operand avoids an overflow: 65535 * 65535 is 4294836225, above the largest 32-bit int.
  const std::string aSections = ReadAt (aFile, aHeader.e_shoff, std::uint64_t {aHeader.e_shnum} * aHeader.e_shentsize);
  // Gives the section header at an index, or a zeroed one when the index lies outside the table. A
  // zeroed header has type 0, which is not SHT_DYNSYM, and size 0, so callers need no error path.
  // With 30 entries of 64 bytes (1920 in all), index 29 ends exactly at 1920 and is accepted,
  // while index 30 is not.
  auto aSection = [&] (std::size_t i) {
    Elf64_Shdr aSection {};
    if ((i + 1) * aHeader.e_shentsize <= aSections.size()) {
      std::memcpy (&aSection, aSections.data() + i * aHeader.e_shentsize, sizeof aSection);
    }
    return aSection;
  };
  for (std::size_t i = 0; i < aHeader.e_shnum; ++i) {
    const Elf64_Shdr aSymbolSection = aSection (i);
    if (aSymbolSection.sh_type != SHT_DYNSYM) {
      continue;
    }
    // For a dynamic symbol table, sh_link is the index of the string table that holds its names.
    const Elf64_Shdr aStringSection = aSection (aSymbolSection.sh_link);
    const std::string aSymbols = ReadAt (aFile, aSymbolSection.sh_offset, aSymbolSection.sh_size);
    // The added terminator ensures that a name starting anywhere inside the buffer ends inside it,
    // even when the table was cut short or could not be read.
    const std::string aStrings = ReadAt (aFile, aStringSection.sh_offset, aStringSection.sh_size) + '\0';
    // The division drops an incomplete entry at the end, and an unread table gives zero rounds.
    for (std::size_t k = 0; k < aSymbols.size() / sizeof (Elf64_Sym); ++k) {
      Elf64_Sym aSymbol;
      // Copied out rather than accessed through a cast pointer, because the bytes of a string need
      // not be aligned for the structure.
      std::memcpy (&aSymbol, aSymbols.data() + k * sizeof (Elf64_Sym), sizeof aSymbol);
      const unsigned char aBinding = ELF64_ST_BIND (aSymbol.st_info);
      const unsigned char aVisibility = ELF64_ST_VISIBILITY (aSymbol.st_other);
      // An undefined section index marks a symbol the library imports rather than provides. The
      // last condition guards the name lookup that follows: an offset at or beyond the end of the
      // strings is skipped.
      if (aSymbol.st_shndx == SHN_UNDEF || (aBinding != STB_GLOBAL && aBinding != STB_WEAK)
          || (aVisibility != STV_DEFAULT && aVisibility != STV_PROTECTED)
          || ELF64_ST_TYPE (aSymbol.st_info) != STT_FUNC || aSymbol.st_name >= aStrings.size()) {
        continue;
      }
      const std::string aName (aStrings.data() + aSymbol.st_name);
      for (const char* aPrefix : thePrefixes) {
        if (StartsWith (aName, aPrefix)) {
          // The set keeps a name once even if several prefixes match it or several symbols carry
          // it.
          aNames.insert (aName);
        }
      }
    }
  }
  return aNames;
}

// The path of the loaded module library.
std::string ModulePath()
{
  Dl_info anInfo {};
  // Asks the dynamic linker which loaded object contains one of the exports, so the test examines
  // the library it really runs against and needs no configured path. A failed lookup gives an
  // empty path, which the export test rejects.
  if (!dladdr (reinterpret_cast<void*> (&CSharp_mirol_new_IFC_Reader), &anInfo) || !anInfo.dli_fname) {
    return {};
  }
  return anInfo.dli_fname;
}

// What the C# callbacks were called with.
struct CallbackRecord
{
  // -1 while nothing was called, 0 to 10 for the exception callbacks and 100 to 102 for the
  // argument callbacks.
  int Index = -1;
  int Calls = 0;
  std::string Message;
  bool NullParameterName = false;
};
// Global because the callbacks are plain function pointers and receive no context in which a
// record could be passed.
CallbackRecord TheCallbacks;

// One instantiation for each place in the registration, so the recorded index tells which place
// the binding called.
template <int I>
void ExceptionCallback (const char* theMessage)
{
  TheCallbacks.Index = I;
  ++TheCallbacks.Calls;
  TheCallbacks.Message = theMessage ? theMessage : "";
}

// The offset of 100 keeps these apart from the exception callbacks: ArgumentCallback<1> records
// 101, ExceptionCallback<1> records 1.
template <int I>
void ArgumentCallback (const char* theMessage, const char* theParameterName)
{
  TheCallbacks.Index = 100 + I;
  ++TheCallbacks.Calls;
  TheCallbacks.Message = theMessage ? theMessage : "";
  TheCallbacks.NullParameterName = theParameterName == nullptr;
}

// Each C# test starts with this call, because the registered functions and the record are shared
// by the whole process and one test leaves the argument callbacks unset.
void RegisterCallbacks()
{
  SWIGRegisterExceptionCallbacks_MirolIFC (
    ExceptionCallback<0>, ExceptionCallback<1>, ExceptionCallback<2>, ExceptionCallback<3>, ExceptionCallback<4>,
    ExceptionCallback<5>, ExceptionCallback<6>, ExceptionCallback<7>, ExceptionCallback<8>, ExceptionCallback<9>,
    ExceptionCallback<10>);
  SWIGRegisterExceptionArgumentCallbacks_MirolIFC (ArgumentCallback<0>, ArgumentCallback<1>, ArgumentCallback<2>);
  SWIGRegisterStringCallback_MirolIFC (nullptr);
  // Clears what earlier tests recorded, so that the call counts start at 0.
  TheCallbacks = CallbackRecord();
}

}

// Checks the export list in both directions: dlsym finds each listed name, and the symbol table
// read from the file shows no further name under the same prefixes. The lookup alone would miss an
// export that was added by accident.
TEST (IFC_Bindings, EveryExportIsInTheLibraryAndNoneMore)
{
  const std::string aPath = ModulePath();
  ASSERT_FALSE (aPath.empty());
  // RTLD_NOLOAD only gives a handle to a library that is already loaded, so no second copy can be
  // examined by mistake. The handle still counts as a reference, which the dlclose at the end
  // gives back.
  void* aLibrary = dlopen (aPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE (aLibrary, nullptr) << dlerror();

  std::vector<const char*> aNames (std::begin (TheCSharpExports), std::end (TheCSharpExports));
#ifdef MIROLIFC_WITH_JAVA
  aNames.insert (aNames.end(), std::begin (TheJavaExports), std::end (TheJavaExports));
#else
  // A build without Java fails here on purpose instead of passing with half of the list; the count
  // below then fails as well, with 25 names.
  ADD_FAILURE() << "libMirolIFC was built without its Java binding: install the Debian package "
                   "default-jdk-headless (javac, jni.h) and configure again";
#endif
  // 25 C# names and 22 Java names.
  EXPECT_EQ (aNames.size(), 47u);
  std::set<std::string> anExpected;
  for (const char* aName : aNames) {
    EXPECT_NE (dlsym (aLibrary, aName), nullptr) << aName << " is not exported";
    // The three SWIGRegister names have neither prefix and stay out of this set, which leaves 47 -
    // 3 = 44. They are counted separately below.
    if (StartsWith (aName, "CSharp_mirol_") || StartsWith (aName, "Java_mirol_MirolIFCJNI_")) {
      anExpected.insert (aName);
    }
  }
  EXPECT_EQ (anExpected.size(), 44u);
  EXPECT_EQ (ExportedFunctions (aPath, {"CSharp_mirol_", "Java_mirol_MirolIFCJNI_"}), anExpected);
  // The registrations: exactly the three, under their own prefix.
  EXPECT_EQ (ExportedFunctions (aPath, {"SWIGRegister"}).size(), 3u);
  dlclose (aLibrary);
}

// A null parameters argument must be reported once and leave the object as it was. The settings
// made first differ from each other, so that a reset of the reader's parameters would show.
TEST (IFC_Bindings, CSharpNullParametersCallArgumentCallbackOnce)
{
  RegisterCallbacks();
  void* aReader = CSharp_mirol_new_IFC_Reader();
  ASSERT_NE (aReader, nullptr);
  void* aParameters = CSharp_mirol_IFC_Reader_Parameters (aReader);
  CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects (aParameters, 0);
  // A nonzero integer counts as true; the check of ReadGlobalIds below depends on it.
  CSharp_mirol_IFC_ReaderParameters_SetReadGlobalIds (aParameters, 7);

  CSharp_mirol_IFC_Reader_SetParameters (aReader, nullptr);
  EXPECT_EQ (TheCallbacks.Calls, 1);
  // 100 + 1: the second of the three argument callbacks.
  EXPECT_EQ (TheCallbacks.Index, 101);
  EXPECT_EQ (TheCallbacks.Message, "mirol::IFC_ReaderParameters & is null");
  EXPECT_TRUE (TheCallbacks.NullParameterName);
  // Reads through the C++ object what was set through the exported handle, which shows that both
  // refer to one record.
  const IFC_Reader& aTyped = *static_cast<IFC_Reader*> (aReader);
  EXPECT_FALSE (aTyped.Parameters().IgnoreVirtualObjects());
  EXPECT_TRUE (aTyped.Parameters().ReadGlobalIds());

  void* aWriter = CSharp_mirol_new_IFC_Writer();
  // Holding the record keeps it alive, so the comparison after the rejected call cannot be fooled
  // by a new record at a reused address.
  const auto aRecord = static_cast<IFC_Writer*> (aWriter)->Parameters().Impl();
  CSharp_mirol_IFC_Writer_SetParameters (aWriter, nullptr);
  // The count goes on from the reader's report, so 2 means exactly one more call.
  EXPECT_EQ (TheCallbacks.Calls, 2);
  EXPECT_EQ (TheCallbacks.Message, "mirol::IFC_WriterParameters & is null");
  EXPECT_EQ (static_cast<IFC_Writer*> (aWriter)->Parameters().Impl(), aRecord);

  // Deleting the handle that Parameters gave leaves the reader's record; the upcasts
  // keep the address.
  CSharp_mirol_delete_IFC_ReaderParameters (aParameters);
  EXPECT_TRUE (aTyped.Parameters().ReadGlobalIds());
  EXPECT_EQ (CSharp_mirol_IFC_Reader_SWIGUpcast (aReader), static_cast<Base_Reader*> (static_cast<IFC_Reader*> (aReader)));
  EXPECT_EQ (CSharp_mirol_IFC_Writer_SWIGUpcast (aWriter), static_cast<Base_Writer*> (static_cast<IFC_Writer*> (aWriter)));

  void* aName = CSharp_mirol_IFC_Reader_GlobalIdPropertyName();
  EXPECT_EQ (static_cast<Base_UTF16String*> (aName)->ToStdString(), "MIROL_IFC_GLOBAL_ID");
  // The export hands out a new string and not the address of the library's own one, so the caller
  // has to delete it, as done next.
  EXPECT_NE (aName, &IFC_Reader::GlobalIdPropertyName());
  delete static_cast<Base_UTF16String*> (aName);

  CSharp_mirol_delete_IFC_Writer (aWriter);
  CSharp_mirol_delete_IFC_Reader (aReader);
  // Neither the deletes, the upcasts nor the name query reported anything after the second null
  // argument.
  EXPECT_EQ (TheCallbacks.Calls, 2);
}

TEST (IFC_Bindings, CSharpFailuresBecomeExceptionCallbacks)
{
  RegisterCallbacks();
  // No memory: callback 8 and a null answer, for each export that makes an object.
  using Maker = void* (*)();
  // All five exports share the signature without arguments, so one loop can cover them.
  for (Maker aMaker : {CSharp_mirol_new_IFC_ReaderParameters, CSharp_mirol_new_IFC_WriterParameters,
                       CSharp_mirol_new_IFC_Reader, CSharp_mirol_new_IFC_Writer,
                       CSharp_mirol_IFC_Reader_GlobalIdPropertyName}) {
    // Reset for each export, otherwise the expected single call would hold only in the first
    // round.
    TheCallbacks = CallbackRecord();
    internal::Base_TestHooks::FailAllocationsAfter (0);
    void* anObject = aMaker();
    // Switched off before the checks, since the test framework may itself need memory to report a
    // result.
    internal::Base_TestHooks::StopFailingAllocations();
    EXPECT_EQ (anObject, nullptr);
    EXPECT_EQ (TheCallbacks.Calls, 1);
    EXPECT_EQ (TheCallbacks.Index, 8);
  }

  // A failed start-up of the module: callback 0 with the error's text; the next
  // construction succeeds.
  internal::IFC_StartUp::ResetForTest();
  // The start-up has to be marked as not done first: InitStatic returns at once when its flag is
  // set, and the injected failure would never be reached.
  internal::Base_Helper::SetInitStaticFailuresForTest (1);
  TheCallbacks = CallbackRecord();
  EXPECT_EQ (CSharp_mirol_new_IFC_Writer(), nullptr);
  EXPECT_EQ (TheCallbacks.Calls, 1);
  EXPECT_EQ (TheCallbacks.Index, 0);
  EXPECT_FALSE (TheCallbacks.Message.empty());
  // The failed run left the done flag unset, so this construction runs the whole sequence again,
  // now without an injected failure.
  void* aWriter = CSharp_mirol_new_IFC_Writer();
  EXPECT_NE (aWriter, nullptr);
  CSharp_mirol_delete_IFC_Writer (aWriter);
  // Takes back any failure still pending, so that it cannot reach a later test.
  internal::Base_Helper::SetInitStaticFailuresForTest (0);
}

// A null object is treated differently from a null parameters argument: getters answer zero or
// null, setters and deletes do nothing, and no callback is called.
TEST (IFC_Bindings, NullObjectsAnswerZeroAndChangeNothing)
{
  RegisterCallbacks();
  EXPECT_EQ (CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects (nullptr), 0u);
  EXPECT_EQ (CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (nullptr), 0u);
  CSharp_mirol_IFC_ReaderParameters_SetReadGlobalIds (nullptr, 1);
  CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects (nullptr, 1);
  EXPECT_EQ (CSharp_mirol_IFC_WriterParameters_Version__SWIG_0 (nullptr), 0);
  EXPECT_EQ (CSharp_mirol_IFC_Reader_Parameters (nullptr), nullptr);
  EXPECT_EQ (CSharp_mirol_IFC_Writer_Parameters (nullptr), nullptr);
  void* aParameters = CSharp_mirol_new_IFC_ReaderParameters();
  // Here the reader is null and the parameters are valid, the reverse of the case that is
  // reported. The parameters handle still belongs to the caller and is deleted next.
  CSharp_mirol_IFC_Reader_SetParameters (nullptr, aParameters);
  CSharp_mirol_delete_IFC_ReaderParameters (aParameters);
  CSharp_mirol_delete_IFC_ReaderParameters (nullptr);
  CSharp_mirol_delete_IFC_WriterParameters (nullptr);
  CSharp_mirol_delete_IFC_Reader (nullptr);
  CSharp_mirol_delete_IFC_Writer (nullptr);
  // Covers all the calls above at once, so a single report from any of them fails the test.
  EXPECT_EQ (TheCallbacks.Calls, 0);

  // Without registered callbacks an error report is dropped rather than called through null.
  SWIGRegisterExceptionArgumentCallbacks_MirolIFC (nullptr, nullptr, nullptr);
  void* aReader = CSharp_mirol_new_IFC_Reader();
  // Raises the null argument report while its callback is unset; the test passes by getting
  // through the call.
  CSharp_mirol_IFC_Reader_SetParameters (aReader, nullptr);
  CSharp_mirol_delete_IFC_Reader (aReader);
}

#ifdef MIROLIFC_WITH_JAVA

namespace {

// A JNI environment that records the calls the binding makes to throw.
struct JavaRecord
{
  // Calls of ExceptionClear, which the binding makes before it throws.
  int Clears = 0;
  std::vector<std::string> FoundClasses;
  std::vector<std::string> Thrown;
  // Set to false to make FindClass answer null, as a JVM does for a class it cannot find.
  bool ClassExists = true;
};
JavaRecord TheJava;
// Only its address is used, as a recognisable class handle; the value is never read.
int TheClassToken;

void JNICALL RecordClear (JNIEnv*)
{
  ++TheJava.Clears;
}

jclass JNICALL RecordFindClass (JNIEnv*, const char* theName)
{
  // Recorded before the answer is chosen, so a lookup that fails appears in the list too.
  TheJava.FoundClasses.push_back (theName);
  return TheJava.ClassExists ? reinterpret_cast<jclass> (&TheClassToken) : nullptr;
}

jint JNICALL RecordThrowNew (JNIEnv*, jclass theClass, const char* theMessage)
{
  // The binding must throw with the class that FindClass returned.
  EXPECT_EQ (theClass, reinterpret_cast<jclass> (&TheClassToken));
  TheJava.Thrown.push_back (theMessage);
  // Zero is the JNI code for success.
  return 0;
}

// Holds a JNI function table with just the three entries needed for throwing. Env points into the
// same object, so a RecordingEnv must not be copied: the copy would go on using the original's
// table. Creating one also clears the shared record.
struct RecordingEnv
{
  RecordingEnv()
  {
    // The other entries stay null, so a binding that called any further JNI function would crash
    // the test rather than go unnoticed.
    std::memset (&Functions, 0, sizeof Functions);
    Functions.ExceptionClear = RecordClear;
    Functions.FindClass = RecordFindClass;
    Functions.ThrowNew = RecordThrowNew;
    Env.functions = &Functions;
    TheJava = JavaRecord();
  }
  JNINativeInterface_ Functions;
  JNIEnv Env;
};

// Turns the jlong in which Java keeps a native address back into a pointer, through an integer of
// pointer size.
void* Object (jlong theAddress)
{
  return reinterpret_cast<void*> (static_cast<std::intptr_t> (theAddress));
}

}

// The Java counterpart of the C# null test: a native address of 0 for the parameters must lead to
// one NullPointerException and leave the object's record in place. It goes on to cover record
// sharing, upcasts and deletes.
TEST (IFC_Bindings, JavaNullParametersThrowNullPointerException)
{
  RecordingEnv aJava;
  JNIEnv* anEnv = &aJava.Env;
  const jlong aWriter = Java_mirol_MirolIFCJNI_new_1IFC_1Writer (anEnv, nullptr);
  ASSERT_NE (aWriter, 0);
  const auto aRecord = static_cast<IFC_Writer*> (Object (aWriter))->Parameters().Impl();
  // The address 0 is the null parameters object; the writer's own address is valid.
  Java_mirol_MirolIFCJNI_IFC_1Writer_1SetParameters (anEnv, nullptr, aWriter, nullptr, 0, nullptr);
  EXPECT_EQ (TheJava.Clears, 1);
  EXPECT_EQ (TheJava.FoundClasses, std::vector<std::string> {"java/lang/NullPointerException"});
  EXPECT_EQ (TheJava.Thrown, std::vector<std::string> {"mirol::IFC_WriterParameters & is null"});
  EXPECT_EQ (static_cast<IFC_Writer*> (Object (aWriter))->Parameters().Impl(), aRecord);
  const jlong aShared = Java_mirol_MirolIFCJNI_IFC_1Writer_1Parameters (anEnv, nullptr, aWriter, nullptr);
  // 0 is the default version of a new writer, IFC2X3.
  EXPECT_EQ (Java_mirol_MirolIFCJNI_IFC_1WriterParameters_1Version_1_1SWIG_10 (anEnv, nullptr, aShared, nullptr), 0);

  // The reader's message; a class that cannot be found throws nothing more.
  const jlong aReader = Java_mirol_MirolIFCJNI_new_1IFC_1Reader (anEnv, nullptr);
  TheJava = JavaRecord();
  TheJava.ClassExists = false;
  Java_mirol_MirolIFCJNI_IFC_1Reader_1SetParameters (anEnv, nullptr, aReader, nullptr, 0, nullptr);
  EXPECT_EQ (TheJava.FoundClasses, std::vector<std::string> {"java/lang/NullPointerException"});
  // With no class to throw, the binding must stop after the lookup and not pass null to ThrowNew.
  EXPECT_TRUE (TheJava.Thrown.empty());
  TheJava.ClassExists = true;
  Java_mirol_MirolIFCJNI_IFC_1Reader_1SetParameters (anEnv, nullptr, aReader, nullptr, 0, nullptr);
  // The list was still empty after the failed lookup, so it holds just the message of this second
  // attempt.
  EXPECT_EQ (TheJava.Thrown, std::vector<std::string> {"mirol::IFC_ReaderParameters & is null"});

  // Flags through two handles of one record, deletes of 0, upcasts.
  TheJava = JavaRecord();
  // Two separate handles to the reader's one record. Each flag below is set through one and read
  // through the other, so a handle with a copied record would fail.
  const jlong aFirst = Java_mirol_MirolIFCJNI_IFC_1Reader_1Parameters (anEnv, nullptr, aReader, nullptr);
  const jlong aSecond = Java_mirol_MirolIFCJNI_IFC_1Reader_1Parameters (anEnv, nullptr, aReader, nullptr);
  EXPECT_TRUE (Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1IgnoreVirtualObjects (anEnv, nullptr, aSecond, nullptr));
  Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SetIgnoreVirtualObjects (anEnv, nullptr, aFirst, nullptr, JNI_FALSE);
  EXPECT_FALSE (Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1IgnoreVirtualObjects (anEnv, nullptr, aSecond, nullptr));
  // 2 instead of JNI_TRUE, to check that any nonzero value switches the flag on.
  Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SetReadGlobalIds (anEnv, nullptr, aSecond, nullptr, 2);
  EXPECT_TRUE (Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1ReadGlobalIds (anEnv, nullptr, aFirst, nullptr));
  // The addresses must stay equal because the Java side uses the upcast value as the base object's
  // address.
  EXPECT_EQ (Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SWIGUpcast (anEnv, nullptr, aFirst), aFirst);
  EXPECT_EQ (Java_mirol_MirolIFCJNI_IFC_1Reader_1SWIGUpcast (anEnv, nullptr, aReader), aReader);
  EXPECT_EQ (Java_mirol_MirolIFCJNI_IFC_1Writer_1SWIGUpcast (anEnv, nullptr, aWriter), aWriter);
  EXPECT_EQ (Java_mirol_MirolIFCJNI_IFC_1WriterParameters_1SWIGUpcast (anEnv, nullptr, aShared), aShared);
  const jlong aName = Java_mirol_MirolIFCJNI_IFC_1Reader_1GlobalIdPropertyName (anEnv, nullptr);
  EXPECT_EQ (static_cast<Base_UTF16String*> (Object (aName))->ToStdString(), "MIROL_IFC_GLOBAL_ID");
  // As in C#, the name is a new string that the caller owns.
  delete static_cast<Base_UTF16String*> (Object (aName));

  // Both handles are deleted although they share a record, since each is an object of its own; 0
  // stands for a null object and must be accepted.
  for (jlong anAddress : {aFirst, aSecond, jlong {0}}) {
    Java_mirol_MirolIFCJNI_delete_1IFC_1ReaderParameters (anEnv, nullptr, anAddress);
  }
  Java_mirol_MirolIFCJNI_delete_1IFC_1WriterParameters (anEnv, nullptr, aShared);
  Java_mirol_MirolIFCJNI_delete_1IFC_1WriterParameters (anEnv, nullptr, 0);
  Java_mirol_MirolIFCJNI_delete_1IFC_1Reader (anEnv, nullptr, aReader);
  Java_mirol_MirolIFCJNI_delete_1IFC_1Reader (anEnv, nullptr, 0);
  Java_mirol_MirolIFCJNI_delete_1IFC_1Writer (anEnv, nullptr, aWriter);
  Java_mirol_MirolIFCJNI_delete_1IFC_1Writer (anEnv, nullptr, 0);
  // The record was cleared before the flag checks, so this covers everything since then, the
  // deletes of 0 included.
  EXPECT_TRUE (TheJava.Thrown.empty());
}

// The same two failures as in the C# test, but each has to arrive as a Java exception of a fitting
// class, with 0 returned in place of an address.
TEST (IFC_Bindings, JavaFailuresBecomeJavaExceptions)
{
  RecordingEnv aJava;
  JNIEnv* anEnv = &aJava.Env;
  internal::Base_TestHooks::FailAllocationsAfter (0);
  const jlong aReader = Java_mirol_MirolIFCJNI_new_1IFC_1Reader (anEnv, nullptr);
  // Ended before the checks, which may allocate memory themselves.
  internal::Base_TestHooks::StopFailingAllocations();
  EXPECT_EQ (aReader, 0);
  EXPECT_EQ (TheJava.FoundClasses, std::vector<std::string> {"java/lang/OutOfMemoryError"});
  EXPECT_EQ (TheJava.Thrown.size(), 1u);

  TheJava = JavaRecord();
  // Without this the start-up would count as done from earlier constructions, and the injected
  // failure would not be met.
  internal::IFC_StartUp::ResetForTest();
  internal::Base_Helper::SetInitStaticFailuresForTest (1);
  EXPECT_EQ (Java_mirol_MirolIFCJNI_new_1IFC_1Writer (anEnv, nullptr), 0);
  internal::Base_Helper::SetInitStaticFailuresForTest (0);
  EXPECT_EQ (TheJava.FoundClasses, std::vector<std::string> {"java/lang/RuntimeException"});
  // Stops the test if nothing was thrown, because the next line reads the first entry.
  ASSERT_EQ (TheJava.Thrown.size(), 1u);
  EXPECT_FALSE (TheJava.Thrown[0].empty());
}

#endif

}

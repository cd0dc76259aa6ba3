// The native methods of the Java class mirol.MirolIFCJNI. Their declarations come from
// the header that javac writes for that class at build time, so every definition here
// is checked against the Java source.
#ifdef MIROLIFC_WITH_JAVA

#include <IFC_Binding.hxx>

#include <mirol_MirolIFCJNI.h>

#include <cstdint>
#include <exception>
#include <new>

using mirol::Base_Reader;
using mirol::Base_Writer;
using mirol::IFC_Reader;
using mirol::IFC_ReaderParameters;
using mirol::IFC_Writer;
using mirol::IFC_WriterParameters;
using mirol::internal::IFC_Binding;

namespace {

struct JavaException
{
  int Code;
  const char* ClassName;
};

// Looked up by code; the closing entry 0 answers every other code.
const JavaException TheJavaExceptions[] = {{1, "java/lang/OutOfMemoryError"},
                                           {2, "java/io/IOException"},
                                           {3, "java/lang/RuntimeException"},
                                           {4, "java/lang/IndexOutOfBoundsException"},
                                           {5, "java/lang/ArithmeticException"},
                                           {6, "java/lang/IllegalArgumentException"},
                                           {7, "java/lang/NullPointerException"},
                                           {8, "java/lang/RuntimeException"},
                                           {9, "java/lang/UnknownError"},
                                           {10, "java/lang/IllegalStateException"},
                                           {0, "java/lang/UnknownError"}};

constexpr int TheOutOfMemoryError = 1;
constexpr int TheRuntimeException = 3;
constexpr int TheNullPointerException = 7;

// Leaves a pending Java exception of the class of theCode. When the class cannot be
// found, the failed lookup's own error is left pending instead.
void ThrowJava (JNIEnv* theEnv, int theCode, const char* theMessage) noexcept
{
  const JavaException* anEntry = TheJavaExceptions;
  while (anEntry->Code != 0 && anEntry->Code != theCode) {
    ++anEntry;
  }
  theEnv->ExceptionClear();
  if (jclass aClass = theEnv->FindClass (anEntry->ClassName)) {
    theEnv->ThrowNew (aClass, theMessage);
  }
}

jlong Address (const void* theObject) noexcept
{
  return static_cast<jlong> (reinterpret_cast<std::intptr_t> (theObject));
}

void* Object (jlong theAddress) noexcept
{
  return reinterpret_cast<void*> (static_cast<std::intptr_t> (theAddress));
}

// Runs a method that can throw; a C++ exception must not unwind into the JVM, so it
// becomes a pending Java exception and the method answers 0.
template <class F>
jlong Guarded (JNIEnv* theEnv, F theBody) noexcept
{
  try {
    return Address (theBody());
  } catch (const std::bad_alloc& anError) {
    ThrowJava (theEnv, TheOutOfMemoryError, anError.what());
  } catch (const std::exception& anError) {
    ThrowJava (theEnv, TheRuntimeException, anError.what());
  } catch (...) {
    ThrowJava (theEnv, TheRuntimeException, "unknown C++ exception");
  }
  return 0;
}

jboolean Flag (bool theValue) noexcept
{
  return theValue ? JNI_TRUE : JNI_FALSE;
}

}

extern "C" {

// Reader parameters

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_new_1IFC_1ReaderParameters (JNIEnv* theEnv, jclass)
{
  return Guarded (theEnv, [] { return IFC_Binding::New<IFC_ReaderParameters>(); });
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_delete_1IFC_1ReaderParameters (JNIEnv*, jclass, jlong theParameters)
{
  IFC_Binding::Delete<IFC_ReaderParameters> (Object (theParameters));
}

JNIEXPORT jboolean JNICALL Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1IgnoreVirtualObjects (JNIEnv*, jclass,
                                                                                               jlong theParameters,
                                                                                               jobject)
{
  return Flag (IFC_Binding::IgnoreVirtualObjects (Object (theParameters)));
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SetIgnoreVirtualObjects (JNIEnv*, jclass,
                                                                                              jlong theParameters,
                                                                                              jobject,
                                                                                              jboolean theValue)
{
  IFC_Binding::SetIgnoreVirtualObjects (Object (theParameters), theValue != 0);
}

JNIEXPORT jboolean JNICALL Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1ReadGlobalIds (JNIEnv*, jclass,
                                                                                        jlong theParameters, jobject)
{
  return Flag (IFC_Binding::ReadGlobalIds (Object (theParameters)));
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SetReadGlobalIds (JNIEnv*, jclass,
                                                                                       jlong theParameters, jobject,
                                                                                       jboolean theValue)
{
  IFC_Binding::SetReadGlobalIds (Object (theParameters), theValue != 0);
}

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_IFC_1ReaderParameters_1SWIGUpcast (JNIEnv*, jclass,
                                                                                  jlong theParameters)
{
  return Address (IFC_Binding::Upcast (Object (theParameters)));
}

// Reader

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_new_1IFC_1Reader (JNIEnv* theEnv, jclass)
{
  return Guarded (theEnv, [] { return IFC_Binding::New<IFC_Reader>(); });
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_delete_1IFC_1Reader (JNIEnv*, jclass, jlong theReader)
{
  IFC_Binding::Delete<Base_Reader> (Object (theReader));
}

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_IFC_1Reader_1Parameters (JNIEnv* theEnv, jclass, jlong theReader,
                                                                        jobject)
{
  return Guarded (theEnv, [theReader] { return IFC_Binding::Parameters<IFC_Reader> (Object (theReader)); });
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_IFC_1Reader_1SetParameters (JNIEnv* theEnv, jclass, jlong theReader,
                                                                          jobject, jlong theParameters, jobject)
{
  if (!IFC_Binding::SetParameters<IFC_Reader, IFC_ReaderParameters> (Object (theReader), Object (theParameters))) {
    ThrowJava (theEnv, TheNullPointerException, IFC_Binding::NullReaderParameters());
  }
}

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_IFC_1Reader_1GlobalIdPropertyName (JNIEnv* theEnv, jclass)
{
  return Guarded (theEnv, [] { return IFC_Binding::GlobalIdPropertyName(); });
}

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_IFC_1Reader_1SWIGUpcast (JNIEnv*, jclass, jlong theReader)
{
  return Address (IFC_Binding::Upcast (Object (theReader)));
}

// Writer parameters

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_new_1IFC_1WriterParameters (JNIEnv* theEnv, jclass)
{
  return Guarded (theEnv, [] { return IFC_Binding::New<IFC_WriterParameters>(); });
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_delete_1IFC_1WriterParameters (JNIEnv*, jclass, jlong theParameters)
{
  IFC_Binding::Delete<IFC_WriterParameters> (Object (theParameters));
}

JNIEXPORT jint JNICALL Java_mirol_MirolIFCJNI_IFC_1WriterParameters_1Version_1_1SWIG_10 (JNIEnv*, jclass,
                                                                                         jlong theParameters, jobject)
{
  return static_cast<jint> (IFC_Binding::Version (Object (theParameters)));
}

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_IFC_1WriterParameters_1SWIGUpcast (JNIEnv*, jclass,
                                                                                  jlong theParameters)
{
  return Address (IFC_Binding::Upcast (Object (theParameters)));
}

// Writer

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_new_1IFC_1Writer (JNIEnv* theEnv, jclass)
{
  return Guarded (theEnv, [] { return IFC_Binding::New<IFC_Writer>(); });
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_delete_1IFC_1Writer (JNIEnv*, jclass, jlong theWriter)
{
  IFC_Binding::Delete<Base_Writer> (Object (theWriter));
}

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_IFC_1Writer_1Parameters (JNIEnv* theEnv, jclass, jlong theWriter,
                                                                        jobject)
{
  return Guarded (theEnv, [theWriter] { return IFC_Binding::Parameters<IFC_Writer> (Object (theWriter)); });
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_IFC_1Writer_1SetParameters (JNIEnv* theEnv, jclass, jlong theWriter,
                                                                          jobject, jlong theParameters, jobject)
{
  if (!IFC_Binding::SetParameters<IFC_Writer, IFC_WriterParameters> (Object (theWriter), Object (theParameters))) {
    ThrowJava (theEnv, TheNullPointerException, IFC_Binding::NullWriterParameters());
  }
}

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_IFC_1Writer_1SWIGUpcast (JNIEnv*, jclass, jlong theWriter)
{
  return Address (IFC_Binding::Upcast (Object (theWriter)));
}
}

#endif

// The native methods of the Java class mirol.MirolIFCJNI. Their declarations come from
// the header that javac writes for that class at build time, so every definition here
// is checked against the Java source.
#ifdef MIROLIFC_WITH_JAVA

#include <IFC_Binding.hxx>

#include <mirol_MirolIFCJNI.h>

#include <cstdint>
#include <exception>
#include <new>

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

// Leaves a NullPointerException with the message it is called with.
struct NullPointerThrower
{
  JNIEnv* Env;

  void operator() (const char* theMessage) const noexcept { ThrowJava (Env, TheNullPointerException, theMessage); }
};

}

extern "C" {

// The three methods of every class handed out: new (its default constructor), delete
// (through Base, its core base or itself) and the upcast; Name is the class's name in
// the method names.
#define MIROL_JNI_CLASS(Name, Class, Base)                                                         \
  JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_new_1##Name (JNIEnv* theEnv, jclass)              \
  {                                                                                                \
    return Guarded (theEnv, [] { return IFC_Binding::New<Class>(); });                             \
  }                                                                                                \
  JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_delete_1##Name (JNIEnv*, jclass, jlong theObject)  \
  {                                                                                                \
    IFC_Binding::Delete<Base> (Object (theObject));                                                \
  }                                                                                                \
  JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_##Name##_1SWIGUpcast (JNIEnv*, jclass, jlong theObject) \
  {                                                                                                \
    return Address (IFC_Binding::Upcast (Object (theObject)));                                     \
  }

// The parameters methods of the reader and the writer: a new handle sharing the record,
// and sharing the record of a handle (a null one leaves a NullPointerException).
#define MIROL_JNI_PARAMETERS(Name, Owner, Handle)                                                  \
  JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_##Name##_1Parameters (JNIEnv* theEnv, jclass,     \
                                                                       jlong theOwner, jobject)    \
  {                                                                                                \
    return Guarded (theEnv, [theOwner] { return IFC_Binding::Parameters<Owner> (Object (theOwner)); }); \
  }                                                                                                \
  JNIEXPORT void JNICALL Java_mirol_MirolIFCJNI_##Name##_1SetParameters (                          \
    JNIEnv* theEnv, jclass, jlong theOwner, jobject, jlong theParameters, jobject)                 \
  {                                                                                                \
    IFC_Binding::SetParameters<Owner, Handle> (Object (theOwner), Object (theParameters),          \
                                               NullPointerThrower {theEnv});                       \
  }

MIROL_JNI_CLASS (IFC_1ReaderParameters, mirol::IFC_ReaderParameters, mirol::IFC_ReaderParameters)
MIROL_JNI_CLASS (IFC_1Reader, mirol::IFC_Reader, mirol::Base_Reader)
MIROL_JNI_CLASS (IFC_1WriterParameters, mirol::IFC_WriterParameters, mirol::IFC_WriterParameters)
MIROL_JNI_CLASS (IFC_1Writer, mirol::IFC_Writer, mirol::Base_Writer)

MIROL_JNI_PARAMETERS (IFC_1Reader, mirol::IFC_Reader, mirol::IFC_ReaderParameters)
MIROL_JNI_PARAMETERS (IFC_1Writer, mirol::IFC_Writer, mirol::IFC_WriterParameters)

// Reader parameters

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

// Reader

JNIEXPORT jlong JNICALL Java_mirol_MirolIFCJNI_IFC_1Reader_1GlobalIdPropertyName (JNIEnv* theEnv, jclass)
{
  return Guarded (theEnv, [] { return IFC_Binding::GlobalIdPropertyName(); });
}

// Writer parameters

JNIEXPORT jint JNICALL Java_mirol_MirolIFCJNI_IFC_1WriterParameters_1Version_1_1SWIG_10 (JNIEnv*, jclass,
                                                                                         jlong theParameters, jobject)
{
  return static_cast<jint> (IFC_Binding::Version (Object (theParameters)));
}
}

#endif

// Native helpers of the Java binding test: the text of a string the module handed
// out, and its release (the module's string lives in the core allocator).
#include <Base_UTF16String.hxx>

#include <mirol_MirolIFCJNITest.h>

#include <cstdint>

namespace {

mirol::Base_UTF16String* String (jlong theAddress)
{
  return reinterpret_cast<mirol::Base_UTF16String*> (static_cast<std::intptr_t> (theAddress));
}

}

extern "C" {

JNIEXPORT jstring JNICALL Java_mirol_MirolIFCJNITest_text (JNIEnv* theEnv, jclass, jlong theString)
{
  const mirol::Base_UTF16String* aString = String (theString);
  if (!aString) {
    return nullptr;
  }
  static_assert (sizeof (jchar) == sizeof (char16_t), "UTF-16 code units");
  return theEnv->NewString (reinterpret_cast<const jchar*> (aString->Data()), static_cast<jsize> (aString->Length()));
}

JNIEXPORT void JNICALL Java_mirol_MirolIFCJNITest_deleteText (JNIEnv*, jclass, jlong theString)
{
  delete String (theString);
}
}

# The C# and Java bindings of the module. Their functions are part of libMirolIFC
# (src/IFC/IFC_CSharpBinding.cxx, src/IFC/IFC_JavaBinding.cxx). The Java class
# mirol.MirolIFCJNI is compiled here, and the header javac writes for it declares the
# JNI functions, so their names and arguments are checked against the class.
# Included by IFC/CMakeLists.txt after the MirolIFC target and its tests.
set(mirol_binding_dir ${CMAKE_CURRENT_LIST_DIR})

find_package(Java 1.8 COMPONENTS Development Runtime)
find_package(JNI COMPONENTS JVM)
if(Java_FOUND AND JNI_FOUND)
  set(MIROLIFC_WITH_JAVA ON)
  include(UseJava)
  add_jar(MirolIFCJNI SOURCES ${mirol_binding_dir}/java/mirol/MirolIFCJNI.java
          GENERATE_NATIVE_HEADERS MirolIFCJNI_headers)
  target_include_directories(MirolIFCJNI_headers INTERFACE ${JNI_INCLUDE_DIRS})
  target_link_libraries(MirolIFC PRIVATE MirolIFCJNI_headers)
  target_compile_definitions(MirolIFC PRIVATE MIROLIFC_WITH_JAVA)
  if(TARGET MirolIFC_IFC_tests)
    target_link_libraries(MirolIFC_IFC_tests PRIVATE MirolIFCJNI_headers)
    target_compile_definitions(MirolIFC_IFC_tests PRIVATE MIROLIFC_WITH_JAVA)
  endif()
else()
  set(MIROLIFC_WITH_JAVA OFF)
  message(WARNING "libMirolIFC is built without its Java binding: install the Debian package "
                  "default-jdk-headless (javac, java, jni.h); the binding tests fail until then")
endif()
if(TARGET MirolIFC_IFC_tests)
  target_link_libraries(MirolIFC_IFC_tests PRIVATE ${CMAKE_DL_LIBS})
endif()

# The Java and C# programs run in builds without sanitizers only: neither the JVM nor
# mono runs under them. The export table itself is checked in every build (IFC tests).
if(NOT MIROL_TESTS OR MIROL_SANITIZE OR MIROL_SANITIZE_THREAD)
  return()
endif()

# mirol_binding_missing(<test> <what>): a test that fails with a message naming what is missing.
function(mirol_binding_missing test what)
  add_test(NAME ${test} COMMAND sh -c "echo '${test}: ${what} is not installed (see tools/setup.sh)' >&2; exit 1")
  set_tests_properties(${test} PROPERTIES LABELS "MirolIFC_bindings")
endfunction()

if(MIROLIFC_WITH_JAVA)
  add_jar(MirolIFCJNITest SOURCES ${mirol_binding_dir}/tests/bindings/mirol/MirolIFCJNITest.java
          INCLUDE_JARS MirolIFCJNI GENERATE_NATIVE_HEADERS MirolIFCJNITest_headers)
  target_include_directories(MirolIFCJNITest_headers INTERFACE ${JNI_INCLUDE_DIRS})
  # Native helpers of the test program: the text of a string the module handed out.
  add_library(MirolIFCJNITestHelper SHARED ${mirol_binding_dir}/tests/bindings/IFC_JavaTestHelper.cxx)
  target_link_libraries(MirolIFCJNITestHelper PRIVATE MirolCore MirolIFCJNITest_headers)
  target_compile_options(MirolIFCJNITestHelper PRIVATE ${MIROL_WARNINGS})
  get_target_property(mirol_jni_jar MirolIFCJNI JAR_FILE)
  get_target_property(mirol_jni_test_jar MirolIFCJNITest JAR_FILE)
  add_test(NAME MirolIFC_binding_java
           COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni
                   "-Djava.library.path=$<TARGET_FILE_DIR:MirolIFC>:$<TARGET_FILE_DIR:MirolIFCJNITestHelper>"
                   -cp "${mirol_jni_jar}:${mirol_jni_test_jar}" mirol.MirolIFCJNITest)
  set_tests_properties(MirolIFC_binding_java PROPERTIES LABELS "MirolIFC_bindings;jvm"
                       FAIL_REGULAR_EXPRESSION "FAILED|WARNING in native method")
else()
  mirol_binding_missing(MirolIFC_binding_java "the Debian package default-jdk-headless (javac, java, jni.h)")
endif()

find_program(MIROL_MCS mcs)
find_program(MIROL_MONO mono)
if(MIROL_MCS AND MIROL_MONO)
  set(mirol_cs_source ${mirol_binding_dir}/tests/bindings/MirolIFCBindingTest.cs)
  set(mirol_cs_program ${CMAKE_CURRENT_BINARY_DIR}/MirolIFCBindingTest.exe)
  add_custom_command(OUTPUT ${mirol_cs_program}
                     COMMAND ${MIROL_MCS} -nologo -warnaserror -out:${mirol_cs_program} ${mirol_cs_source}
                     DEPENDS ${mirol_cs_source}
                     COMMENT "Compiling the C# binding test")
  add_custom_target(MirolIFCBindingTest ALL DEPENDS ${mirol_cs_program} MirolIFC)
  add_test(NAME MirolIFC_binding_csharp COMMAND ${MIROL_MONO} --debug ${mirol_cs_program})
  set_tests_properties(MirolIFC_binding_csharp PROPERTIES LABELS "MirolIFC_bindings;mono"
                       ENVIRONMENT "LD_LIBRARY_PATH=$<TARGET_FILE_DIR:MirolIFC>")
else()
  set(mirol_cs_missing)
  if(NOT MIROL_MCS)
    list(APPEND mirol_cs_missing mono-mcs)
  endif()
  if(NOT MIROL_MONO)
    list(APPEND mirol_cs_missing mono-runtime)
  endif()
  list(JOIN mirol_cs_missing " and " mirol_cs_missing)
  message(WARNING "The C# binding test cannot run: install the Debian packages ${mirol_cs_missing}")
  mirol_binding_missing(MirolIFC_binding_csharp "the Debian package(s) ${mirol_cs_missing} (mcs, mono)")
endif()

# mirol_build_include_dirs(<out-var> <dir>...)
# The given folders as include directories of the build tree only ($<BUILD_INTERFACE:...>
# each); the installed package names its own include folder instead.
function(mirol_build_include_dirs out)
  set(result)
  foreach(dir IN LISTS ARGN)
    list(APPEND result "$<BUILD_INTERFACE:${dir}>")
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# mirol_package_files(<out-var> <ending> <dir>...)
# The files of the given package folders whose names end in <ending> (tests excluded):
# .cxx for the sources, .hxx for the public headers.
function(mirol_package_files out ending)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB files CONFIGURE_DEPENDS "${dir}/*${ending}")
    list(APPEND result ${files})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# mirol_generator_outputs(<prefix> <failure-text> <command>...)
# The files a code generator writes, as it lists them when run with --list at configure
# time: one "kind|path" line each, kind source, test or header. Sets <prefix>_outputs (every
# path), <prefix>_sources and <prefix>_tests. A failing run stops the configuration with
# <failure-text> and what the generator printed on stderr.
function(mirol_generator_outputs prefix failure)
  execute_process(COMMAND ${ARGN} --list
                  OUTPUT_VARIABLE listing
                  RESULT_VARIABLE result
                  ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${failure}:\n${error}")
  endif()
  string(STRIP "${listing}" listing)
  string(REPLACE "\n" ";" listing "${listing}")
  set(outputs)
  set(sources)
  set(tests)
  foreach(line IN LISTS listing)
    string(REGEX REPLACE "^([a-z]+)\\|.*$" "\\1" kind "${line}")
    string(REGEX REPLACE "^[a-z]+\\|" "" path "${line}")
    list(APPEND outputs ${path})
    if(kind STREQUAL "source")
      list(APPEND sources ${path})
    elseif(kind STREQUAL "test")
      list(APPEND tests ${path})
    endif()
  endforeach()
  set(${prefix}_outputs ${outputs} PARENT_SCOPE)
  set(${prefix}_sources ${sources} PARENT_SCOPE)
  set(${prefix}_tests ${tests} PARENT_SCOPE)
endfunction()

# mirol_package_tests(<name> <dir> <libs>...)
# One GoogleTest executable per package: every .cxx under <dir>/tests, plus the sources
# listed in the global property MIROL_EXTRA_TEST_SOURCES_<name> (e.g. generated tests;
# set it before this call). Extra sources that are generated make the executable depend
# on the targets listed in MIROL_EXTRA_TEST_DEPENDS_<name>.
# Tests of a suite whose name ends in "Parallel" (TEST (Foo_Parallel, ...)) run threads:
# they also carry the label "parallel" (run under the thread sanitizer) and a timeout.
# Tests of a suite whose name ends in "Slow" carry the label "slow" (left out of the
# sanitizer builds) and a longer timeout.
function(mirol_package_tests name dir)
  if(NOT MIROL_TESTS)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/tests/*.cxx")
  if(NOT srcs)
    return()
  endif()
  get_property(extra_srcs GLOBAL PROPERTY MIROL_EXTRA_TEST_SOURCES_${name})
  get_property(extra_deps GLOBAL PROPERTY MIROL_EXTRA_TEST_DEPENDS_${name})
  add_executable(${name} ${srcs} ${extra_srcs})
  if(extra_deps)
    add_dependencies(${name} ${extra_deps})
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_options(${name} PRIVATE ${MIROL_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    MIROL_CORPUS_DIR="${MIROL_SHARED_LINK}/corpus"
    MIROL_SHARED_DIR="${MIROL_SHARED_LINK}"
    MIROL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MIROL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_include_directories(${name} PRIVATE "${dir}/tests" "${PROJECT_SOURCE_DIR}/MirolCore/Base/tests")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_FILTER "-*Parallel.*:*Slow.*"
    PROPERTIES LABELS ${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_FILTER "*Slow.*"
    TEST_LIST ${name}_SLOW_TESTS PROPERTIES TIMEOUT 1800)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_FILTER "*Parallel.*"
    TEST_LIST ${name}_PARALLEL_TESTS PROPERTIES TIMEOUT 300)
  # Two labels do not pass through gtest_discover_tests: set them once the tests are known.
  set(label_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_parallel_labels.cmake")
  file(WRITE "${label_script}"
    "if(${name}_PARALLEL_TESTS)\n"
    "  set_tests_properties(\${${name}_PARALLEL_TESTS} PROPERTIES LABELS \"${name};parallel\")\n"
    "endif()\n"
    "if(${name}_SLOW_TESTS)\n"
    "  set_tests_properties(\${${name}_SLOW_TESTS} PROPERTIES LABELS \"${name};slow\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_script}")
endfunction()

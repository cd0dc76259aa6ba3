# Part 21 writers of every class, per target schema, generated from the schema table
# (schema.txt) and the per-version facts of the published schemas (versions.txt).
set(MIROL_WRITERS_GENERATOR ${CMAKE_CURRENT_SOURCE_DIR}/schema/gen_writers.py)
set(MIROL_WRITERS_DIR ${MIROLIFC_GENERATED_DIR})
set(MIROL_WRITERS_OUTPUTS
  ${MIROL_WRITERS_DIR}/IFCWM_GeneratedWriters.hxx
  ${MIROL_WRITERS_DIR}/IFCWM_EntityClasses.hxx
  ${MIROL_WRITERS_DIR}/IFCWM_EnumTypes.hxx
  ${MIROL_WRITERS_DIR}/IFCWM_GeneratedWriters.cxx
  ${MIROL_WRITERS_DIR}/IFCWM_GeneratedWritersIFC2X3.cxx
  ${MIROL_WRITERS_DIR}/IFCWM_GeneratedWritersIFC4.cxx
  ${MIROL_WRITERS_DIR}/IFCWM_AllClassesMake.cxx)

if(EXISTS ${MIROL_WRITERS_GENERATOR})
  add_custom_command(
    OUTPUT ${MIROL_WRITERS_OUTPUTS}
    COMMAND ${Python3_EXECUTABLE} ${MIROL_WRITERS_GENERATOR} ${MIROL_WRITERS_DIR}
    DEPENDS ${MIROL_WRITERS_GENERATOR}
            ${CMAKE_CURRENT_SOURCE_DIR}/schema/schema_table.py
            ${CMAKE_CURRENT_SOURCE_DIR}/schema/schema.txt
            ${CMAKE_CURRENT_SOURCE_DIR}/schema/versions.txt
    COMMENT "Generating the Part 21 writers"
    VERBATIM)
  add_custom_target(mirol_writers_generated DEPENDS ${MIROL_WRITERS_OUTPUTS})
  set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_SOURCES_MirolIFC_IFCWM_tests
               ${MIROL_WRITERS_DIR}/IFCWM_AllClassesMake.cxx)
  set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_DEPENDS_MirolIFC_IFCWM_tests mirol_writers_generated)
  if(TARGET mirol_schema_generated)
    add_dependencies(mirol_writers_generated mirol_schema_generated)
  endif()
  list(APPEND MIROLIFC_GENERATED_SOURCES
    ${MIROL_WRITERS_DIR}/IFCWM_GeneratedWriters.cxx
    ${MIROL_WRITERS_DIR}/IFCWM_GeneratedWritersIFC2X3.cxx
    ${MIROL_WRITERS_DIR}/IFCWM_GeneratedWritersIFC4.cxx)
endif()

if(MIROL_TESTS)
  add_test(NAME IFC_schema_versions
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/schema/tests/check_versions.py ${MIROL_SHARED_LINK})
  set_tests_properties(IFC_schema_versions PROPERTIES SKIP_RETURN_CODE 77)
endif()

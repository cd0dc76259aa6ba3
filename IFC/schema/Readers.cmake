# Part 21 read drivers generated from the schema table (schema.txt) by gen_readers.py.
# Included from IFC/CMakeLists.txt (same scope): appends the generated sources to
# MIROLIFC_GENERATED_SOURCES and the generated completeness test to the IFCRM tests.
# The hand-written drivers (IFC/src/IFCRM/IFCRM_VersionConversions.cxx) are an input too: the
# generator checks that every driver marked `reader: custom` has one body there.

set(readers_dir ${CMAKE_CURRENT_LIST_DIR})
set(readers_hand_written ${CMAKE_CURRENT_LIST_DIR}/../src/IFCRM/IFCRM_VersionConversions.cxx)
set(readers_inputs ${readers_dir}/schema.txt ${readers_dir}/versions.txt ${readers_dir}/schema_table.py ${readers_dir}/gen_readers.py
    ${readers_hand_written})
set(readers_command ${Python3_EXECUTABLE} ${readers_dir}/gen_readers.py --out ${MIROLIFC_GENERATED_DIR})

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${readers_dir}/schema.txt ${readers_dir}/versions.txt ${readers_dir}/schema_table.py
             ${readers_dir}/gen_readers.py)
mirol_generator_outputs(readers "Read driver generation failed" ${readers_command})

add_custom_command(
  OUTPUT ${readers_outputs}
  COMMAND ${readers_command}
  DEPENDS ${readers_inputs}
  COMMENT "Generating the Part 21 read drivers from the schema table"
  VERBATIM)
add_custom_target(mirol_readers_generated DEPENDS ${readers_outputs})
if(TARGET mirol_schema_generated)
  add_dependencies(mirol_readers_generated mirol_schema_generated)
endif()

list(APPEND MIROLIFC_GENERATED_SOURCES ${readers_sources})
set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_SOURCES_MirolIFC_IFCRM_tests ${readers_tests})
set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_DEPENDS_MirolIFC_IFCRM_tests mirol_readers_generated)

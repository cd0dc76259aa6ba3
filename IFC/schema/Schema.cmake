# Schema classes generated from the schema table (schema.txt) by gen_schema.py.
# Included from IFC/CMakeLists.txt (same scope): appends the generated sources to
# MIROLIFC_GENERATED_SOURCES, writes into MIROLIFC_GENERATED_DIR and defines the target
# mirol_schema_generated. Generated tests are announced through the global property
# MIROL_EXTRA_TEST_SOURCES_MirolIFC_IFCSchema_tests (see mirol_package_tests).

set(schema_dir ${CMAKE_CURRENT_LIST_DIR})
set(schema_inputs ${schema_dir}/schema.txt ${schema_dir}/schema_table.py ${schema_dir}/gen_schema.py)
set(schema_command ${Python3_EXECUTABLE} ${schema_dir}/gen_schema.py --out ${MIROLIFC_GENERATED_DIR})

# The list of outputs depends on the table: a change to it (or the scripts) reconfigures.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${schema_inputs})
mirol_generator_outputs(schema "Schema table check failed" ${schema_command})

set(schema_stamp ${MIROLIFC_GENERATED_DIR}/gen_schema.stamp)
add_custom_command(
  OUTPUT ${schema_stamp}
  BYPRODUCTS ${schema_outputs}
  COMMAND ${schema_command} --stamp ${schema_stamp}
  DEPENDS ${schema_inputs}
  COMMENT "Generating the schema classes from the schema table"
  VERBATIM)
add_custom_target(mirol_schema_generated DEPENDS ${schema_stamp})

list(APPEND MIROLIFC_GENERATED_SOURCES ${schema_sources})
set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_SOURCES_MirolIFC_IFCSchema_tests ${schema_tests})
set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_DEPENDS_MirolIFC_IFCSchema_tests mirol_schema_generated)

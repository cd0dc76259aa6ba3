# Literal tables of the enumeration types generated from the schema table (schema.txt) by
# gen_enum_tables.py. Included from IFC/CMakeLists.txt (same scope): appends the generated
# sources to MIROLIFC_GENERATED_SOURCES, writes into MIROLIFC_GENERATED_DIR and defines the
# target mirol_enums_generated; the generated test joins MirolIFC_IFCSchema_tests. The
# sources include IFCSchema_Enums.hxx, so the step runs after mirol_schema_generated.

set(enum_tables_dir ${CMAKE_CURRENT_LIST_DIR})
set(enum_tables_inputs ${enum_tables_dir}/schema.txt ${enum_tables_dir}/schema_table.py
    ${enum_tables_dir}/gen_enum_tables.py)
set(enum_tables_sources ${MIROLIFC_GENERATED_DIR}/IFCSchema_EnumTableObjects.cxx)
foreach(chunk RANGE 0 7)
  list(APPEND enum_tables_sources ${MIROLIFC_GENERATED_DIR}/IFCSchema_EnumTables_0${chunk}.cxx)
endforeach()

set(enum_tables_stamp ${MIROLIFC_GENERATED_DIR}/gen_enum_tables.stamp)
add_custom_command(
  OUTPUT ${enum_tables_stamp}
  BYPRODUCTS ${enum_tables_sources} ${MIROLIFC_GENERATED_DIR}/tests/IFCSchema_EnumTablesAll.cxx
  COMMAND ${Python3_EXECUTABLE} ${enum_tables_dir}/gen_enum_tables.py
          --out ${MIROLIFC_GENERATED_DIR} --stamp ${enum_tables_stamp}
  DEPENDS ${enum_tables_inputs}
  COMMENT "Generating the enumeration literal tables from the schema table"
  VERBATIM)
add_custom_target(mirol_enums_generated DEPENDS ${enum_tables_stamp})
# mirol_schema_generated is defined by Schema.cmake, included after this file.
add_dependencies(mirol_enums_generated mirol_schema_generated)

list(APPEND MIROLIFC_GENERATED_SOURCES ${enum_tables_sources})

set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_SOURCES_MirolIFC_IFCSchema_tests
             ${MIROLIFC_GENERATED_DIR}/tests/IFCSchema_EnumTablesAll.cxx)
set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_DEPENDS_MirolIFC_IFCSchema_tests mirol_enums_generated)

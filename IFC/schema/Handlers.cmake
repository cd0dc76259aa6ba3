# The geometry handlers that only call a converter, generated from their table
# (IFC/src/IFCGTopo/IFCG_DriverDispatcher_Handlers.txt) by gen_handlers.py. Included from
# IFC/CMakeLists.txt (same scope): appends the generated source and the header of the
# handlers' declarations to MIROLIFC_GENERATED_SOURCES.
# The table's classes are checked against the schema table.

set(handlers_table ${CMAKE_CURRENT_LIST_DIR}/../src/IFCGTopo/IFCG_DriverDispatcher_Handlers.txt)
set(handlers_source ${MIROLIFC_GENERATED_DIR}/IFCG_DriverDispatcher_Handlers.cxx)
set(handlers_header ${MIROLIFC_GENERATED_DIR}/IFCG_DriverDispatcher_Handlers.hxx)
add_custom_command(
  OUTPUT ${handlers_source} ${handlers_header}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/gen_handlers.py ${handlers_table} ${MIROLIFC_GENERATED_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gen_handlers.py ${handlers_table}
          ${CMAKE_CURRENT_LIST_DIR}/schema_table.py ${CMAKE_CURRENT_LIST_DIR}/schema.txt
  COMMENT "Generating the geometry handlers from their table"
  VERBATIM)
list(APPEND MIROLIFC_GENERATED_SOURCES ${handlers_source} ${handlers_header})

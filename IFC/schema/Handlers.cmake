# The geometry handlers of the dispatcher, generated from their table
# (IFC/src/IFCGTopo/IFCG_DriverDispatcher_Handlers.txt) by gen_handlers.py. Included from
# IFC/CMakeLists.txt (same scope): appends the generated source (the handlers that only call a
# converter) and the header of all the handlers' declarations to MIROLIFC_GENERATED_SOURCES.
# The table's classes are checked against the schema table.

set(handlers_table ${CMAKE_CURRENT_LIST_DIR}/../src/IFCGTopo/IFCG_DriverDispatcher_Handlers.txt)
set(handlers_source ${MIROLIFC_GENERATED_DIR}/IFCG_DriverDispatcher_Handlers.cxx)
set(handlers_header ${MIROLIFC_GENERATED_DIR}/IFCG_DriverDispatcher_Handlers.hxx)
# The sources of the handlers written by hand, which the generator checks.
file(GLOB handlers_own_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../src/IFCGTopo/IFCG_DriverDispatcher_*.cxx)
add_custom_command(
  OUTPUT ${handlers_source} ${handlers_header}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/gen_handlers.py ${handlers_table} ${MIROLIFC_GENERATED_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gen_handlers.py ${handlers_table} ${handlers_own_sources}
          ${CMAKE_CURRENT_LIST_DIR}/schema_table.py ${CMAKE_CURRENT_LIST_DIR}/schema.txt
  COMMENT "Generating the geometry handlers from their table"
  VERBATIM)
list(APPEND MIROLIFC_GENERATED_SOURCES ${handlers_source} ${handlers_header})

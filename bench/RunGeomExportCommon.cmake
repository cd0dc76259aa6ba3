# What RunGeomExport.cmake and RunGeomExportBodies.cmake share (include it, then call).
include(${CMAKE_CURRENT_LIST_DIR}/RunBench.cmake)

# For every class of the JSON object group (CLASS:{FIELD:n,..}), reads the fields named
# after condition into variables of their names and asks condition (a list of if()
# arguments over them); else fails with "<label><class>: <field> <n>, ..".
function(geomexport_check_classes label group condition)
  string(JSON count LENGTH "${group}")
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON class MEMBER "${group}" ${i})
    set(fields)
    foreach(field IN LISTS ARGN)
      string(JSON ${field} GET "${group}" ${class} ${field})
      list(APPEND fields "${field} ${${field}}")
    endforeach()
    if(NOT (${condition}))
      list(JOIN fields ", " fields)
      message(FATAL_ERROR "${label}${class}: ${fields}")
    endif()
  endforeach()
endfunction()

# Asks OUT clean under the checker (CHECKER, PYTHON) and prints the answer out.
function(geomexport_check)
  execute_process(COMMAND ${PYTHON} ${CHECKER} --no-counts ${OUT} RESULT_VARIABLE check_rc OUTPUT_VARIABLE check_out)
  if(NOT check_out MATCHES "errors: +0")
    message(FATAL_ERROR "checker: ${check_out}")
  endif()
  message(STATUS "${out}")
endfunction()

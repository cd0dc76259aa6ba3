# What RunGeomExport.cmake and RunGeomExportBodies.cmake share (include it, then call).

# Runs "ifcbench geomexport FILE <args>" into out and err; with MALFORMED only asks an exit
# without a crash (0, 1 or 2) and returns from the calling script, else asks exit 0.
macro(geomexport_run)
  execute_process(COMMAND ${BENCH} geomexport ${FILE} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(MALFORMED)
    if(NOT rc MATCHES "^[012]$")
      message(FATAL_ERROR "ifcbench geomexport ${FILE} ended with ${rc}: ${err}")
    endif()
    return()
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ifcbench geomexport ${FILE} exited with ${rc}: ${err}")
  endif()
endmacro()

# Asks OUT clean under the checker (CHECKER, PYTHON) and prints the answer out.
function(geomexport_check)
  execute_process(COMMAND ${PYTHON} ${CHECKER} --no-counts ${OUT} RESULT_VARIABLE check_rc OUTPUT_VARIABLE check_out)
  if(NOT check_out MATCHES "errors: +0")
    message(FATAL_ERROR "checker: ${check_out}")
  endif()
  message(STATUS "${out}")
endfunction()

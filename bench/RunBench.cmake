# What the cmake -P scripts that run one ifcbench command share (include it, then call).

# Runs "ifcbench <command> FILE <args>" (BENCH, FILE) into out and err; with MALFORMED only
# asks an exit without a crash (0, 1 or 2) and returns from the calling script, else asks
# exit 0.
macro(ifcbench_run command)
  execute_process(COMMAND ${BENCH} ${command} ${FILE} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(MALFORMED)
    if(NOT rc MATCHES "^[012]$")
      message(FATAL_ERROR "ifcbench ${command} ${FILE} ended with ${rc}: ${err}")
    endif()
    return()
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ifcbench ${command} ${FILE} exited with ${rc}: ${err}")
  endif()
endmacro()

# Runs "ifcbench geomexport --geometry" on FILE and checks the round trip (cmake -P):
# exit 0; per class of curve, trimmed curve and surface no failed export and every export
# read back; max_rel_dev at most 1e-6; OUT clean under the checker (CHECKER, PYTHON).
#   BENCH, FILE, OUT, PYTHON, CHECKER; UNIT_COEF: the export's length factor (else the file's)
#   MALFORMED: only an exit without a crash (0, 1 or 2) is asked
include(${CMAKE_CURRENT_LIST_DIR}/RunGeomExportCommon.cmake)
set(extra)
if(UNIT_COEF)
  set(extra --unit-coef ${UNIT_COEF})
endif()
ifcbench_run(geomexport --geometry --out ${OUT} ${extra})
foreach(key IN ITEMS curves trimmed surfaces)
  string(JSON group ERROR_VARIABLE json_error GET "${out}" ${key})
  if(json_error)
    message(FATAL_ERROR "unexpected answer: ${out}")
  endif()
  geomexport_check_classes("${key} " "${group}" "failed;EQUAL;0;AND;reread;EQUAL;exported" exported failed reread)
endforeach()
string(JSON deviation GET "${out}" max_rel_dev)
if(deviation GREATER 1e-6)
  message(FATAL_ERROR "max_rel_dev ${deviation}")
endif()
geomexport_check()

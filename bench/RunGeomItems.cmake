# Runs "ifcbench geom FILE --items" on the item fixture geom_items.ifc (cmake -P) and compares
# its item lines with the expected ones.
#   BENCH   the ifcbench executable
#   FILE    the fixture
execute_process(COMMAND ${BENCH} geom ${FILE} --items --unit-coef 1000 --angle-coef 0.017453292519943295
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ifcbench geom ${FILE} --items exited with ${rc}: ${err}")
endif()
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
list(POP_FRONT lines summary)
# The two unread entries of the body count as failed items of type "unread".
string(JSON unread ERROR_VARIABLE json_error GET "${summary}" items unread failed)
if(json_error OR NOT unread EQUAL 2)
  message(FATAL_ERROR "summary without the 2 unread entries: ${summary}")
endif()
set(expected
  [[{"item":10,"type":"IfcBlock","opening":false,"converted":true,"valid":true,"volume_mm3":6e+09,"bbox":[0,0,0,1000,2000,3000],"triangulated":0,"degenerate_skipped":0,"failures":[]}]]
  [[{"item":0,"type":"","opening":false,"converted":false,"valid":false,"volume_mm3":0,"bbox":[],"triangulated":0,"degenerate_skipped":0,"failures":[]}]]
  [[{"item":11,"type":"IfcTrimmedCurve","opening":false,"converted":false,"valid":false,"volume_mm3":0,"bbox":[],"triangulated":0,"degenerate_skipped":0,"failures":[]}]]
  [[{"item":12,"type":"IfcLine","opening":false,"converted":false,"valid":false,"volume_mm3":0,"bbox":[],"triangulated":0,"degenerate_skipped":0,"failures":["Invalid line"]}]]
  [[{"item":0,"type":"","opening":false,"converted":false,"valid":false,"volume_mm3":0,"bbox":[],"triangulated":0,"degenerate_skipped":0,"failures":[]}]]
  [[{"item":10,"type":"IfcBlock","opening":true,"converted":true,"valid":true,"volume_mm3":6e+09,"bbox":[0,0,0,1000,2000,3000],"triangulated":0,"degenerate_skipped":0,"failures":[]}]])
list(LENGTH lines count)
list(LENGTH expected expected_count)
if(NOT count EQUAL expected_count)
  message(FATAL_ERROR "${count} item lines, expected ${expected_count}:\n${out}")
endif()
foreach(i RANGE 1 ${count})
  math(EXPR index "${i} - 1")
  list(GET lines ${index} line)
  list(GET expected ${index} want)
  if(NOT line STREQUAL want)
    message(FATAL_ERROR "item line ${i}:\n  ${line}\nexpected\n  ${want}")
  endif()
endforeach()
message(STATUS "${out}")

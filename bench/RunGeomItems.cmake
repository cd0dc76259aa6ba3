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
  [[{"item":14,"type":"IfcTriangulatedFaceSet","opening":false,"converted":true,"valid":true,"volume_mm3":0,"bbox":[0,0,0,1000,1000,0],"triangulated":0,"degenerate_skipped":1,"failures":[]}]]
  [[{"item":16,"type":"IfcPolygonalFaceSet","opening":false,"converted":true,"valid":true,"volume_mm3":0,"bbox":[0,0,0,1000,1000,50],"triangulated":1,"degenerate_skipped":0,"failures":[]}]]
  [[{"item":10,"type":"IfcBlock","opening":true,"converted":true,"valid":true,"volume_mm3":6e+09,"bbox":[0,0,0,1000,2000,3000],"triangulated":0,"degenerate_skipped":0,"failures":[]}]])
# The face sets' polygons split into triangles and left out, summed over the file.
string(JSON triangulated ERROR_VARIABLE json_error GET "${summary}" triangulated)
string(JSON degenerate ERROR_VARIABLE json_error2 GET "${summary}" degenerate_skipped)
if(json_error OR json_error2 OR NOT triangulated EQUAL 1 OR NOT degenerate EQUAL 1)
  message(FATAL_ERROR "summary without 1 polygon triangulated and 1 degenerate one skipped: ${summary}")
endif()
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

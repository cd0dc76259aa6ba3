# ifcbench geomexport (B-rep round trip) on every corpus file, in the file's units and in
# metres and degrees; malformed files end without a crash. Included from bench/CMakeLists.txt
# after the curve-and-surface round trip, whose corpus list and run command it takes.
if(MIROL_TESTS)
  foreach(file IN LISTS geomexport_corpus)
    get_filename_component(stem ${file} NAME_WE)
    add_test(NAME ifcbench_geomexport_body_${stem}
      COMMAND ${geomexport_run} -DFILE=${file} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/geomexport-body-${stem}.ifc
              -P ${CMAKE_CURRENT_SOURCE_DIR}/RunGeomExportBodies.cmake)
    add_test(NAME ifcbench_geomexport_body_degree_${stem}
      COMMAND ${geomexport_run} -DFILE=${file} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/geomexport-body-degree-${stem}.ifc
              -DUNIT_COEF=1000 -DANGLE_COEF=0.017453292519943295 -P ${CMAKE_CURRENT_SOURCE_DIR}/RunGeomExportBodies.cmake)
  endforeach()
  foreach(kind IN ITEMS truncated cyclic deep)
    add_test(NAME ifcbench_geomexport_body_${kind}_run
      COMMAND ${geomexport_run} -DFILE=${CMAKE_CURRENT_BINARY_DIR}/geomexport-${kind}-in.ifc -DMALFORMED=1
              -DOUT=${CMAKE_CURRENT_BINARY_DIR}/geomexport-body-${kind}.ifc -P ${CMAKE_CURRENT_SOURCE_DIR}/RunGeomExportBodies.cmake)
    set_tests_properties(ifcbench_geomexport_body_${kind}_run PROPERTIES FIXTURES_REQUIRED geomexport_${kind})
  endforeach()
endif()

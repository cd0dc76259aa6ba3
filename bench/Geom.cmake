# ifcbench geom (ifcbench_geom.cxx): its class names come from a visitor generated from the
# schema table by gen_class_names.py. Included from bench/CMakeLists.txt.
set(geom_names ${CMAKE_CURRENT_BINARY_DIR}/ifcbench_ClassNames.cxx)
set(geom_names_inputs ${CMAKE_SOURCE_DIR}/IFC/schema/schema.txt ${CMAKE_SOURCE_DIR}/IFC/schema/schema_table.py
    ${CMAKE_CURRENT_SOURCE_DIR}/gen_class_names.py)
add_custom_command(OUTPUT ${geom_names}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gen_class_names.py --out ${geom_names}
  DEPENDS ${geom_names_inputs}
  COMMENT "Generating the class names of ifcbench geom")
target_sources(ifcbench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ifcbench_geom.cxx ${geom_names})

# ifcbench geom ends cleanly on every corpus file and on broken fixtures.
if(MIROL_TESTS)
  file(GLOB geom_corpus ${MIROL_CORPUS_DIR}/*.ifc)
  set(geom_run ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:ifcbench> -DPYTHON=${Python3_EXECUTABLE})
  foreach(file IN LISTS geom_corpus)
    get_filename_component(stem ${file} NAME_WE)
    set(expected)
    if(stem STREQUAL "duplex")
      set(expected -DEXPECT_ITEMS=IfcBooleanClippingResult=4,IfcExtrudedAreaSolid=173,IfcFaceBasedSurfaceModel=20,IfcMappedItem=99
                 -DEXPECT_OPENINGS=IfcExtrudedAreaSolid=50)
    endif()
    add_test(NAME ifcbench_geom_${stem}
      COMMAND ${geom_run} -DFILE=${file} ${expected} -P ${CMAKE_CURRENT_SOURCE_DIR}/RunGeom.cmake)
  endforeach()
  foreach(kind IN ITEMS truncated cyclic deep)
    add_test(NAME ifcbench_geom_${kind}
      COMMAND ${geom_run} -DKIND=${kind} -DMAKER=${CMAKE_CURRENT_SOURCE_DIR}/make_geom_fixture.py
              -DOUT=${CMAKE_CURRENT_BINARY_DIR}/geom-${kind}.ifc -P ${CMAKE_CURRENT_SOURCE_DIR}/RunGeom.cmake)
  endforeach()
endif()

# Timings of the generator framework (a program, not a test).
mirol_bench_program(geom_paste_bench geom_paste_bench.cxx)

# ifcbench geom --items: one line per body item, unread entries included.
if(MIROL_TESTS)
  add_test(NAME ifcbench_geom_items
    COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:ifcbench> -DFILE=${CMAKE_CURRENT_SOURCE_DIR}/geom_items.ifc
            -P ${CMAKE_CURRENT_SOURCE_DIR}/RunGeomItems.cmake)
endif()

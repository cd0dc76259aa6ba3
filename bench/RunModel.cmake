# Runs "ifcbench model FILE" (cmake -P): BENCH, FILE; EXPECT: a regular expression the line
# must match (exit 0 asked); MALFORMED: only an exit without a crash (0, 1 or 2) is asked.
include(${CMAKE_CURRENT_LIST_DIR}/RunBench.cmake)
ifcbench_run(model)
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "ifcbench model ${FILE}: ${out} does not match ${EXPECT}")
endif()

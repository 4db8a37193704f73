# Runs the include check on the planted fixture and passes only when the
# check fails and names the upward include.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -DMAP=${FIXTURE}/layer_map.cmake -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with an upward include:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "low/low.cpp \\(low\\) includes high/high.h \\(high\\)")
  message(FATAL_ERROR "the check failed without naming the planted include:\n${out}${err}")
endif()
if("${out}${err}" MATCHES "high/high.h \\(high\\) includes")
  message(FATAL_ERROR "the check refused a downward include:\n${out}${err}")
endif()

# Fails when PROGRAM needs the C++ runtime's shared libraries at start-up.
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} -d ${PROGRAM} failed: ${status}")
endif()
if(dynamic MATCHES "NEEDED[^\n]*(libstdc\\+\\+|libc\\+\\+|libgcc_s)")
  message(FATAL_ERROR "${PROGRAM} needs ${CMAKE_MATCH_1}:\n${dynamic}")
endif()

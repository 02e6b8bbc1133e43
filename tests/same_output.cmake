# Fails unless COMMAND, run without arguments, writes exactly the file EXPECTED.
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMMAND} failed: ${status}")
endif()
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "${EXPECTED} is not what ${COMMAND} writes: run it again and commit its output")
endif()

# Runs PROGRAM and fails unless its standard output is the file EXPECTED.
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "${EXPECTED} is not the output of ${PROGRAM}; write it anew with\n"
                      "  ${PROGRAM} > ${EXPECTED}")
endif()

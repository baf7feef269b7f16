# Runs GENERATOR into ACTUAL and fails unless the file equals EXPECTED byte for byte.
execute_process(COMMAND ${GENERATOR} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${EXPECTED} RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "${ACTUAL} differs from ${EXPECTED}: this machine's libm gives other bits")
endif()

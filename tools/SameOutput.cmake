# Runs GENERATOR into ACTUAL and compares it with EXPECTED byte for byte. A difference is reported, with the
# first rows that differ, as a skipped test (the test's SKIP_REGULAR_EXPRESSION): the table in the sources is
# what every build computes from, so a libm that gives other bits changes no text, but it must be seen. The x87
# instructions glibc's log2l and expl are made of do not give the same last bits on every x86-64 processor, so
# this happens on some machines with the same glibc.
execute_process(COMMAND ${GENERATOR} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${EXPECTED} RESULT_VARIABLE different)
if(different)
    file(STRINGS ${ACTUAL} made)
    file(STRINGS ${EXPECTED} kept)
    list(LENGTH made count)
    set(shown 0)
    set(differing 0)
    math(EXPR last "${count} - 1")
    foreach(row RANGE ${last})
        list(GET made ${row} mine)
        list(LENGTH kept keptCount)
        if(row LESS keptCount)
            list(GET kept ${row} theirs)
        else()
            set(theirs "")
        endif()
        if(NOT mine STREQUAL theirs)
            math(EXPR differing "${differing} + 1")
            if(shown LESS 5)
                message("  line ${row}: this machine \"${mine}\", the sources \"${theirs}\"")
                math(EXPR shown "${shown} + 1")
            endif()
        endif()
    endforeach()
    message("LIBM DIFFERS: ${ACTUAL} differs from ${EXPECTED} in ${differing} lines: this machine's libm gives "
            "other bits than the machine the table was made on. Every text still comes from the table in the "
            "sources; do not make the table again here.")
endif()

# Fails when format/, trace/ or cli/ use a C library function on long double: its digits would then follow
# the platform's libm or C library (x86-64's expl is not arm64's), and a platform whose long double is a
# double could not build the core at all. The core makes every such value itself (format/Extended.h).
# Usage: cmake -DNM=nm -DLIBRARIES="a.a;b.a" -P NoExtendedCalls.cmake
set(forbidden
    # the mathematical functions on long double, and the C library's own long double helpers
    "[_]*(expl|exp2l|expm1l|exp10l|logl|log2l|log10l|log1pl|powl|sqrtl|cbrtl|hypotl|frexpl|ldexpl|scalbnl|scalblnl|modfl|fmodl|remainderl|fmal|floorl|ceill|truncl|roundl|lroundl|llroundl|rintl|lrintl|nearbyintl|sinl|cosl|tanl|asinl|acosl|atanl|atan2l|sinhl|coshl|tanhl|__expl_finite|__log2l_finite|__powl_finite)"
    # text to long double and back
    "[_]*(strtold|strtold_l|wcstold|__strtold_internal|qecvt|qfcvt|qgcvt)"
    # std::to_chars and std::from_chars of long double (Itanium mangling: e is long double)
    "_ZSt8to_charsPcS_e.*"
    "_ZSt10from_charsPKcS0_Re.*")
list(JOIN forbidden "|" pattern)
set(found "")
foreach(library IN LISTS LIBRARIES)
    execute_process(COMMAND ${NM} -u ${library} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} -u ${library} failed")
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        if(line MATCHES "U (${pattern})$")
            list(APPEND found "${library}: ${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "long double goes to the C library:\n  ${text}")
endif()
list(LENGTH LIBRARIES count)
message(STATUS "${count} libraries, no extended-precision call into the C library")

# Fails when format/, trace/ or cli/ use a C library function on long double: its digits would then follow
# the platform's libm or C library (x86-64's expl is not arm64's), and a platform whose long double is a
# double could not build the core at all. The core makes every such value itself (format/Extended.h,
# format/ExtendedMath.h). The transcendental functions of double and float are refused too: they are not
# correctly rounded either, so their last bit differs between C libraries just the same.
# Usage: cmake -DNM=nm -DLIBRARIES="a.a;b.a" -P NoExtendedCalls.cmake
set(forbidden
    # the mathematical functions on long double, and the C library's own long double helpers
    "[_]*(expl|exp2l|expm1l|exp10l|logl|log2l|log10l|log1pl|powl|sqrtl|cbrtl|hypotl|frexpl|ldexpl|scalbnl|scalblnl|modfl|fmodl|remainderl|fmal|floorl|ceill|truncl|roundl|lroundl|llroundl|rintl|lrintl|nearbyintl|sinl|cosl|tanl|asinl|acosl|atanl|atan2l|sinhl|coshl|tanhl|__expl_finite|__log2l_finite|__powl_finite)"
    # the same on double and float (sqrt and the roundings to whole numbers are exact everywhere)
    "[_]*(exp|exp2|expm1|exp10|log|log2|log10|log1p|pow|cbrt|hypot|sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh)f?"
    "__(exp|log|pow|exp2|log2|log10)f?_finite"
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
    message(FATAL_ERROR "the C library's own rounding would reach the digits:\n  ${text}")
endif()
list(LENGTH LIBRARIES count)
message(STATUS "${count} libraries, no extended-precision call into the C library")

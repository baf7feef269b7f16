# Debian's hardening flags, as dpkg-buildflags gives them to a package build that asks for every hardening
# feature: stack protector, _FORTIFY_SOURCE, format checks, read-only relocations with immediate binding,
# and a position-independent executable. dpkg-buildflags runs in the source folder, so its
# -ffile-prefix-map turns the folder's path into "." and two checkouts in different places build alike.
# Debian 12's dpkg does not know stack-clash protection yet (later dpkg adds it to hardening=+all), so it
# is added here where dpkg-buildflags leaves it out. Control-flow protection (-fcf-protection) is not asked
# for (Debian 13's dpkg adds it by default): neither release's glibc start files carry the CET marking, so
# the linker drops it from the program anyway.
find_program(HALVRIN_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(halvrin_dpkg_buildflags out_var flag_name)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${HALVRIN_DPKG_BUILDFLAGS} --get ${flag_name}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(${out_var} "${flags}" PARENT_SCOPE)
endfunction()

halvrin_dpkg_buildflags(halvrin_cppflags CPPFLAGS)
halvrin_dpkg_buildflags(halvrin_cxxflags CXXFLAGS)
halvrin_dpkg_buildflags(halvrin_ldflags LDFLAGS)
if(NOT halvrin_cxxflags MATCHES "-fstack-clash-protection")
    string(APPEND halvrin_cxxflags " -fstack-clash-protection")
endif()

string(APPEND CMAKE_CXX_FLAGS " ${halvrin_cppflags} ${halvrin_cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${halvrin_ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${halvrin_ldflags}")

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${CMAKE_EXE_LINKER_FLAGS}")

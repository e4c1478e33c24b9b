# SPDX-License-Identifier: MIT
# Debian's hardening flags for the builds that are shipped (every build type
# but Debug, and never a sanitized build): the stack protector, fortified
# C library calls, format checks, a read-only relocation table bound at start
# (relro, now). Only these are taken from dpkg-buildflags: the build type keeps
# choosing optimisation and debugging information. Executables stay
# position-independent (CMAKE_POSITION_INDEPENDENT_CODE, and PIE linking).
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)

if(LUMIQ_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(LUMIQ_HARDENED OFF)
  return()
endif()
set(LUMIQ_HARDENED ON)

find_program(LUMIQ_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
# `dpkg-buildflags --get NAME` with every hardening feature, without the
# optimisation, debugging and path-mapping flags.
function(lumiq_dpkg_buildflags out name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${LUMIQ_DPKG_BUILDFLAGS} --get ${name}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O)|^-f(file|debug|macro)-prefix-map=")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

lumiq_dpkg_buildflags(lumiq_cppflags CPPFLAGS)
lumiq_dpkg_buildflags(lumiq_cflags CFLAGS)
lumiq_dpkg_buildflags(lumiq_cxxflags CXXFLAGS)
lumiq_dpkg_buildflags(lumiq_ldflags LDFLAGS)
add_compile_options(${lumiq_cppflags}
  "$<$<COMPILE_LANGUAGE:C>:${lumiq_cflags}>"
  "$<$<COMPILE_LANGUAGE:CXX>:${lumiq_cxxflags}>")
add_link_options(${lumiq_ldflags})
message(STATUS "Hardening flags: ${lumiq_cppflags} ${lumiq_cxxflags} ${lumiq_ldflags}")

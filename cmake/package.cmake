# SPDX-License-Identifier: MIT
# The Debian package: `cmake --build build --target package` writes
# lumiq_<version>_<arch>.deb into the build folder, installing under /usr (the
# generator's default, whatever CMAKE_INSTALL_PREFIX says). The libraries it
# needs are read off the binaries (dpkg-shlibdeps), never listed by hand; only
# what no binary shows is named below.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumiq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The maintainer, said once: the package, its changelog and its copyright file.
set(LUMIQ_MAINTAINER "Lumiq developers <maintainers@lumiq.org>")
set(CPACK_PACKAGE_CONTACT "${LUMIQ_MAINTAINER}")
# The copyright holders and the licence, from LICENSE: for the About box, and
# for the copyright file, whose form wants the text indented by a space and
# an empty line as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE is not the MIT licence with one copyright line")
endif()
set(LUMIQ_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n\n" "\n.\n" LUMIQ_LICENCE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " LUMIQ_LICENCE_TEXT " ${LUMIQ_LICENCE_TEXT}")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "load pictures, fonts and sounds into a colour LCD display module")
set(CPACK_PACKAGE_DESCRIPTION
  "Lumiq keeps an ordered list of pictures with thumbnails, converts it to\n"
  "16-bit RGB565 or 24-bit RGB888 and downloads it into the display module's\n"
  "flash over USB, or exports it as a raw pixel file, a C header and an XML\n"
  "index. It downloads font libraries and WAV sounds over the same link and\n"
  "drives the module's picture display over a serial port.\n"
  "\n"
  "lumiq-cli does the same without a window, for scripts and builds. A\n"
  "simulated display module (USB and serial) is included for trying it all\n"
  "without the hardware.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# Installed programs carry no debugging information, nor the compilers' names
# (lumiq_strip_comment_sections).
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Chinese interface needs a font with the CJK characters (else every label
# is a row of boxes); the shared libraries come after these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei")
# Qt's own dialogs in Chinese, opening files and folders with the desktop's
# programs, and a Wayland session without going through X.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, qt6-wayland")
# The paint programs the edit command looks for, in its order.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "kolourpaint | pinta | mtpaint | gimp | krita")
# Maintainer scripts: reload the udev rules once the rule is in place or gone.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_SOURCE_DIR}/res/debian/postinst
  ${CMAKE_SOURCE_DIR}/res/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders the package makes are 0755 whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# `package_source`: the tracked sources, without build folders.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git(/|$)" "/build[^/]*/")

include(CPack)

# A stripping install (as the package's) also drops the .comment sections,
# which only name the compilers, from the installed files of the targets
# given. Called after the targets' install rules.
function(lumiq_strip_comment_sections)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(dir ${CMAKE_INSTALL_BINDIR})
    else()
      set(dir lib/lumiq)
    endif()
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}/$<TARGET_FILE_NAME:${target}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()
    ")
  endforeach()
endfunction()

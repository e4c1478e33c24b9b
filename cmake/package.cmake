# SPDX-License-Identifier: MIT
# The Debian package: `cmake --build build --target package` writes
# lumiq_<version>_<arch>.deb into the build folder, installing under /usr (the
# generator's default, whatever CMAKE_INSTALL_PREFIX says). Its dependencies
# are read off the binaries (dpkg-shlibdeps), never listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumiq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumiq developers <lumiq@localhost>")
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
# Installed programs carry no debugging information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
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

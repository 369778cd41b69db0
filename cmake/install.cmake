# SPDX-License-Identifier: MIT
# Installation and the Debian package: the game, its menu launcher, its desktop entry
# and its icon in the hicolor theme. CPack's DEB generator turns the same install tree
# into the .deb (`make package`).
include(GNUInstallDirs)

set(VORTELL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VORTELL_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS vortell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The launcher finds the game beside itself, so both go to the same folder.
install(PROGRAMS ${VORTELL_PACKAGING_DIR}/vortell-launcher DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(size IN LISTS VORTELL_ICON_SIZES)
  install(FILES ${VORTELL_PACKAGING_DIR}/icons/png/vortell-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME vortell.png)
endforeach()
install(FILES ${VORTELL_PACKAGING_DIR}/icons/vortell.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The desktop entry names the launcher by its absolute path, so the menu works for a
# prefix that is not on PATH. The prefix is known only at install time (`cmake --install
# --prefix` may differ from the configured one), hence the entry is written then.
set(VORTELL_DESKTOP_TEMPLATE ${VORTELL_PACKAGING_DIR}/vortell.desktop.in)
set(VORTELL_DESKTOP_STAGING ${CMAKE_CURRENT_BINARY_DIR}/packaging)
install(CODE "
  set(vortellBinDir \"${CMAKE_INSTALL_BINDIR}\")
  set(vortellAppsDir \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(vortellTemplate \"${VORTELL_DESKTOP_TEMPLATE}\")
  set(vortellStaging \"${VORTELL_DESKTOP_STAGING}\")
")
install(CODE [[
  cmake_path(ABSOLUTE_PATH vortellBinDir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
    OUTPUT_VARIABLE vortellLauncher)
  cmake_path(APPEND vortellLauncher vortell-launcher)
  # Exec quoting: a plain path stands as it is; any other is double-quoted with ", `, $
  # and \ escaped by a backslash. The key's own string escaping then doubles every
  # backslash, and a literal % is written %%.
  if(vortellLauncher MATCHES "^[A-Za-z0-9/._+-]+$")
    set(vortellExec "${vortellLauncher}")
  else()
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" vortellExec "${vortellLauncher}")
    set(vortellExec "\"${vortellExec}\"")
    string(REPLACE "\\" "\\\\" vortellExec "${vortellExec}")
    string(REPLACE "%" "%%" vortellExec "${vortellExec}")
  endif()
  file(READ "${vortellTemplate}" vortellEntry)
  string(REPLACE "@VORTELL_LAUNCHER_EXEC@" "${vortellExec}" vortellEntry "${vortellEntry}")
  # One staging folder per destination, so installs to two places at once do not race.
  string(MD5 vortellDestination "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(vortellStaged "${vortellStaging}/${vortellDestination}/vortell.desktop")
  file(WRITE "${vortellStaged}" "${vortellEntry}")
  cmake_path(ABSOLUTE_PATH vortellAppsDir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  file(INSTALL DESTINATION "${vortellAppsDir}" TYPE FILE FILES "${vortellStaged}")
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VORTELL developers")
set(CPACK_PACKAGE_CONTACT "VORTELL developers <vortell@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze game in two to four dimensions, seen one slice at a time")
# CPack puts the summary on the Description line and indents this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The player stands in a random maze of two, three or four dimensions and
walks from the red start point to the green destination against the clock,
seeing one flat slice of the maze at a time. The best time for every dimension
count and size is kept in a highscore table.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Shared libraries (Qt, libjpeg) come from dpkg-shlibdeps; what the game loads at run
# time without linking it is named here: the window system plugins and the font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine")
include(CPack)

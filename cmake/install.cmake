# SPDX-License-Identifier: MIT
# Installation and the Debian package: the game, its menu launcher, its desktop entry,
# its icon in the hicolor theme, the manual page, the software centre's metainfo, and
# the licence, changelog and README in the documentation folder. CPack's DEB generator turns
# the same install tree into the .deb (`make package`).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
find_program(VORTELL_GZIP gzip REQUIRED)

set(VORTELL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VORTELL_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(VORTELL_ICON_SIZES 16 24 32 48 64 128 256)

# Debian keeps games in /usr/games, which the Makefile's release build (the package's)
# chooses; a user's own prefix keeps the game in bin/, which is on PATH.
set(VORTELL_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
  "Folder of the game's executable, relative to the install prefix (Debian's games: games)")
# The menu launcher is the desktop entry's helper, not a command of its own.
set(VORTELL_INSTALL_LAUNCHERDIR ${CMAKE_INSTALL_LIBEXECDIR}/vortell)

# The project has no mail address. The .invalid domain is reserved (RFC 2606) and is
# never anyone's, so this names no address and no person, and plainly says so.
set(VORTELL_MAINTAINER "The VORTELL developers <nobody@vortell.invalid>")
# The package is built for the Debian release it is built on (its library names differ:
# Debian 13's carry t64), whose code name its changelog's entries carry.
set(VORTELL_DEBIAN_RELEASE unstable)
if(EXISTS /etc/os-release)
  file(STRINGS /etc/os-release vortellCodename REGEX "^VERSION_CODENAME=[a-z]+$")
  if(vortellCodename)
    string(REPLACE "VERSION_CODENAME=" "" VORTELL_DEBIAN_RELEASE "${vortellCodename}")
  endif()
endif()
vortell_read_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${VORTELL_DEBIAN_RELEASE} "${VORTELL_MAINTAINER}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# Compressed as Debian wants documentation: at the highest level, with no name or time
# stamp in the header, so the same text always gives the same file.
function(vortell_gzip input output)
  execute_process(COMMAND ${VORTELL_GZIP} -9 -n -c ${input} OUTPUT_FILE ${output}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${input} failed: ${status}")
  endif()
endfunction()

install(TARGETS vortell RUNTIME DESTINATION ${VORTELL_INSTALL_GAMEDIR})

# The launcher finds the game by its path relative to itself, so the installed tree
# works under any prefix and DESTDIR.
file(RELATIVE_PATH VORTELL_LAUNCHER_TO_GAME /prefix/${VORTELL_INSTALL_LAUNCHERDIR}
  /prefix/${VORTELL_INSTALL_GAMEDIR}/vortell)
configure_file(${VORTELL_PACKAGING_DIR}/vortell-launcher.in ${VORTELL_GENERATED_DIR}/vortell-launcher @ONLY)
install(PROGRAMS ${VORTELL_GENERATED_DIR}/vortell-launcher DESTINATION ${VORTELL_INSTALL_LAUNCHERDIR})

foreach(size IN LISTS VORTELL_ICON_SIZES)
  install(FILES ${VORTELL_PACKAGING_DIR}/icons/png/vortell-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME vortell.png)
endforeach()
install(FILES ${VORTELL_PACKAGING_DIR}/icons/vortell.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${VORTELL_PACKAGING_DIR}/vortell.6.in ${VORTELL_GENERATED_DIR}/vortell.6 @ONLY)
vortell_gzip(${VORTELL_GENERATED_DIR}/vortell.6 ${VORTELL_GENERATED_DIR}/vortell.6.gz)
install(FILES ${VORTELL_GENERATED_DIR}/vortell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

configure_file(${VORTELL_PACKAGING_DIR}/vortell.metainfo.xml.in
  ${VORTELL_GENERATED_DIR}/${VORTELL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${VORTELL_GENERATED_DIR}/${VORTELL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

file(WRITE ${VORTELL_GENERATED_DIR}/changelog "${VORTELL_DEBIAN_CHANGELOG}")
vortell_gzip(${VORTELL_GENERATED_DIR}/changelog ${VORTELL_GENERATED_DIR}/changelog.gz)
# The README too, which the About box points to: how to play, keys, where the scores are.
install(FILES ${VORTELL_PACKAGING_DIR}/copyright ${VORTELL_GENERATED_DIR}/changelog.gz
  ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The About box names that README: the game finds the prefix from its own place at run
# time, and the folders below it are these.
target_compile_definitions(vortell_windows PRIVATE VORTELL_INSTALL_GAMEDIR="${VORTELL_INSTALL_GAMEDIR}"
  VORTELL_INSTALL_DOCDIR="${CMAKE_INSTALL_DOCDIR}")

# What lintian should not report, with its reason, in Debian's place for it. Only a lintian
# that knows the tag (Debian 13's) accepts the override; one that does not (Debian 12's)
# calls it an error (alien-tag), so the override goes in where this machine's lintian
# knows the tag.
find_program(VORTELL_LINTIAN_EXPLAIN_TAGS lintian-explain-tags)
if(VORTELL_LINTIAN_EXPLAIN_TAGS)
  execute_process(COMMAND ${VORTELL_LINTIAN_EXPLAIN_TAGS} appstream-metadata-validation-failed
    OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE vortellTagStatus)
  if(vortellTagStatus EQUAL 0)
    install(FILES ${VORTELL_PACKAGING_DIR}/lintian-overrides
      DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vortell)
  endif()
endif()

# The desktop entry, named after the software centre id as AppStream wants, names the
# launcher by its absolute path, so the menu works for a prefix that is not on PATH.
# The prefix is known only at install time (`cmake --install --prefix` may differ from
# the configured one), hence the entry is written then.
set(VORTELL_DESKTOP_TEMPLATE ${VORTELL_PACKAGING_DIR}/vortell.desktop.in)
install(CODE "
  set(vortellLauncherDir \"${VORTELL_INSTALL_LAUNCHERDIR}\")
  set(vortellAppsDir \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(vortellTemplate \"${VORTELL_DESKTOP_TEMPLATE}\")
  set(vortellStaging \"${VORTELL_GENERATED_DIR}\")
  set(vortellEntryName \"${VORTELL_APP_ID}.desktop\")
")
install(CODE [[
  cmake_path(ABSOLUTE_PATH vortellLauncherDir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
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
  set(vortellStaged "${vortellStaging}/${vortellDestination}/${vortellEntryName}")
  file(WRITE "${vortellStaged}" "${vortellEntry}")
  cmake_path(ABSOLUTE_PATH vortellAppsDir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  file(INSTALL DESTINATION "${vortellAppsDir}" TYPE FILE FILES "${vortellStaged}")
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The VORTELL developers")
set(CPACK_PACKAGE_CONTACT "${VORTELL_MAINTAINER}")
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
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine, fonts-freefont-ttf")
# The native Wayland plugin. Without it the game still runs on a Wayland desktop,
# through XWayland, so it is recommended (installed by default) but not required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

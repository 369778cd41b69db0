# SPDX-License-Identifier: MIT
# Installation: the game, its menu launcher, its desktop entry, its icon in the hicolor
# theme, the manual page, the software centre's metainfo, and the licence and README in
# the documentation folder. The Debian package (debian/, `make package`) is built from
# this install tree by debhelper, which adds Debian's own files.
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

# The software centre's list of releases comes from the project's changelog.
vortell_read_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md)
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

# The README, which the About box points to: how to play, keys, where the scores are.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The About box names that README: the game finds the prefix from its own place at run
# time, and the folders below it are these.
target_compile_definitions(vortell_windows PRIVATE VORTELL_INSTALL_GAMEDIR="${VORTELL_INSTALL_GAMEDIR}"
  VORTELL_INSTALL_DOCDIR="${CMAKE_INSTALL_DOCDIR}")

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

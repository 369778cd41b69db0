# SPDX-License-Identifier: MIT
# Reads CHANGELOG.md: entries "## VERSION (YYYY-MM-DD)", newest first, each a list of
# items "- text" whose further lines are indented by two spaces. Sets, in the caller:
#   VORTELL_RELEASES_XML      the AppStream <release> elements of all entries
#   VORTELL_RELEASE_DATE      the newest entry's date
# and stops the configuration when the newest entry is not PROJECT_VERSION: the
# version is set once, in project(), and the changelog must say what it holds.

# Stops on a day the calendar does not have, which a software centre could not show:
# coreutils' date parses it.
find_program(VORTELL_DATE date REQUIRED)
function(vortell_check_date date)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C TZ=UTC ${VORTELL_DATE} -u -d "${date}"
                  OUTPUT_QUIET ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "CHANGELOG.md: ${date} is not a date: ${error}")
  endif()
endfunction()

function(vortell_read_changelog file)
  file(STRINGS ${file} lines ENCODING UTF-8)
  set(xml "")
  set(versions "")
  set(dates "")
  set(item "")
  # Closes the open item, then (with CLOSE_ENTRY) the open entry.
  macro(flush)
    if(NOT item STREQUAL "")
      string(REPLACE "&" "&amp;" item "${item}")
      string(REPLACE "<" "&lt;" item "${item}")
      string(REPLACE ">" "&gt;" item "${item}")
      string(APPEND xml "          <li>${item}</li>\n")
      set(item "")
    endif()
  endmacro()
  macro(close_entry)
    flush()
    list(GET dates -1 entryDate)
    vortell_check_date(${entryDate})
    string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
  endmacro()

  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      if(versions)
        close_entry()
      endif()
      list(APPEND versions ${CMAKE_MATCH_1})
      list(APPEND dates ${CMAKE_MATCH_2})
      string(APPEND xml "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
                        "      <description>\n        <p>Changes in this release:</p>\n        <ul>\n")
    elseif(line MATCHES "^## ")
      message(FATAL_ERROR "${file}: '${line}' is not '## VERSION (YYYY-MM-DD)'")
    elseif(versions AND line MATCHES "^- (.+)$")
      flush()
      set(item "${CMAKE_MATCH_1}")
    elseif(versions AND NOT item STREQUAL "" AND line MATCHES "^  ([^ ].*)$")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(versions AND NOT line STREQUAL "")
      message(FATAL_ERROR "${file}: '${line}' is neither an item '- ...' nor its indented continuation")
    endif()
  endforeach()
  if(NOT versions)
    message(FATAL_ERROR "${file} holds no release entry")
  endif()
  close_entry()

  list(GET versions 0 newest)
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file}: the newest entry is ${newest}, but project() says ${PROJECT_VERSION}; "
                        "add an entry for ${PROJECT_VERSION} at the top")
  endif()
  string(STRIP "${xml}" xml)
  set(VORTELL_RELEASES_XML "    ${xml}" PARENT_SCOPE)
  list(GET dates 0 newestDate)
  set(VORTELL_RELEASE_DATE ${newestDate} PARENT_SCOPE)
endfunction()

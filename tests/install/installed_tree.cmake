# Installs the build into DESTDIR with prefix /usr and checks what lands there: exactly the program,
# its desktop entry, its icons in the hicolor theme and its AppStream metainfo, all named by the one
# application id; then runs desktop-file-validate and appstreamcli on the installed files, failing on
# any error or warning.
# Run with -DBUILD=<build dir> -DDESTDIR=<scratch dir> -DAPP_ID=<application id> -DVERSION=<version>
# -DICON_SIZES=<icon sizes> -DBINDIR=<relative bin dir> -DDATADIR=<relative data dir>.
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE "${DESTDIR}")
set(ENV{DESTDIR} "${DESTDIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /usr
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("cmake --install failed (${result}):\n${output}")
endif()

set(root "${DESTDIR}/usr")
set(program "${BINDIR}/korvanta")
set(desktop_entry "${DATADIR}/applications/${APP_ID}.desktop")
set(metainfo "${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
set(expected "${program}" "${desktop_entry}" "${metainfo}")
foreach(size ${ICON_SIZES})
  list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
endforeach()
list(SORT expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${root}" "${DESTDIR}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed_lines "${installed}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  fail("installed under /usr:\n  ${installed_lines}\nexpected:\n  ${expected_lines}")
endif()

execute_process(COMMAND test -x "${root}/${program}" RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
  fail("${program} is not executable")
endif()

# Each icon holds as many pixels as its folder in the theme names (the PNG header's width and height).
foreach(size ${ICON_SIZES})
  set(icon "${root}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  file(READ "${icon}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT header MATCHES "^89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    fail("the ${size}x${size} icon is no PNG of that size (${width}x${height})")
  endif()
endforeach()

# The desktop entry starts the program and names the icon by name, not by a path under the prefix.
file(STRINGS "${root}/${desktop_entry}" entry_lines)
foreach(line "Exec=korvanta" "Icon=${APP_ID}")
  if(NOT line IN_LIST entry_lines)
    fail("the desktop entry lacks the line ${line}")
  endif()
endforeach()

# The metainfo names the same id, the desktop entry that launches it, the program and the version.
file(READ "${root}/${metainfo}" metainfo_text)
foreach(element "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
                "<binary>korvanta</binary>" "<release version=\"${VERSION}\"")
  string(FIND "${metainfo_text}" "${element}" at)
  if(at EQUAL -1)
    fail("the metainfo lacks ${element}")
  endif()
endforeach()

# desktop-file-validate reports errors and warnings, and hints too unless told not to: its hints are
# suggestions, not faults, so any line left is a fault.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(NOT DESKTOP_FILE_VALIDATE)
  fail("desktop-file-validate (Debian package desktop-file-utils) must be installed")
endif()
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" --no-hints "${root}/${desktop_entry}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  fail("desktop-file-validate (${result}):\n${output}")
endif()
message(STATUS "desktop-file-validate: no error, no warning")

# validate-tree validates every metainfo file of the tree and checks that the desktop entry each one
# names is installed; --strict fails on every issue above the pedantic ones, which are shown too.
find_program(APPSTREAMCLI appstreamcli)
if(NOT APPSTREAMCLI)
  fail("appstreamcli (Debian package appstream) must be installed")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --strict --pedantic --explain "${root}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("appstreamcli validate-tree (${result}):\n${output}")
endif()
message(STATUS "appstreamcli validate-tree: ${output}")

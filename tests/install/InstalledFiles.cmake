# What an installed tree under PREFIX must hold, and checks of the files.
set(installed_files
  bin/screensa
  share/icons/hicolor/32x32/apps/screensa.png
  share/applications/screensa.desktop
  share/xscreensaver/config/screensa.xml
  share/man/man6/screensa.6.gz)

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR err)
    string(JOIN " " shown ${ARGN})
    fail("${shown} failed (${code}):\n${out}${err}")
  endif()
endfunction()

function(expect_line file line)
  file(STRINGS ${file} lines ENCODING UTF-8)
  if(NOT "${line}" IN_LIST lines)
    fail("${file} has no line \"${line}\"")
  endif()
endfunction()

function(check_installed_tree prefix)
  foreach(relative IN LISTS installed_files)
    if(NOT EXISTS ${prefix}/${relative})
      fail("${prefix}/${relative} was not installed")
    endif()
  endforeach()
  execute_process(COMMAND test -x ${prefix}/bin/screensa RESULT_VARIABLE not_executable)
  if(not_executable)
    fail("${prefix}/bin/screensa is not executable")
  endif()

  set(desktop ${prefix}/share/applications/screensa.desktop)
  run_checked(${DESKTOP_FILE_VALIDATE} ${desktop})
  expect_line(${desktop} "Name=${SAVER_NAME}")
  expect_line(${desktop} "Exec=screensa /c")
  expect_line(${desktop} "Icon=screensa")

  # A 32 x 32 PNG: the signature, then the IHDR width and height.
  file(READ ${prefix}/share/icons/hicolor/32x32/apps/screensa.png header LIMIT 24 HEX)
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d4948445200000020+00000020$")
    fail("the icon is no 32 x 32 PNG: ${header}")
  endif()

  set(xml ${prefix}/share/xscreensaver/config/screensa.xml)
  run_checked(${XMLLINT} --noout ${xml})
  file(READ ${xml} description ENCODING UTF-8)
  foreach(part "<screensaver name=\"screensa\" _label=\"${SAVER_NAME}\">" "<command arg=\"-root\"/>" "<_description>")
    string(FIND "${description}" "${part}" at)
    if(at EQUAL -1)
      fail("${xml} lacks ${part}")
    endif()
  endforeach()

  # The man page formats without a warning.
  set(page ${WORK_DIR}/screensa.6)
  execute_process(COMMAND gzip -dc ${prefix}/share/man/man6/screensa.6.gz OUTPUT_FILE ${page} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    fail("the man page is no gzip file")
  endif()
  run_checked(${GROFF} -k -Tutf8 -man -ww -z ${page})
endfunction()

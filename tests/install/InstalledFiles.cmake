# What an installed tree under PREFIX must hold, and checks of the files.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(installed_files
  bin/screensa
  share/applications/screensa.desktop
  share/xscreensaver/config/screensa.xml
  share/man/man6/screensa.6.gz
  share/doc/screensa/copyright
  share/doc/screensa/changelog.Debian.gz)
foreach(size IN LISTS icon_sizes)
  list(APPEND installed_files share/icons/hicolor/${size}x${size}/apps/screensa.png)
endforeach()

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

# The colours of a PNG, one "(r,g,b,a)" a line.
function(colours_of png variable)
  execute_process(COMMAND ${CONVERT} ${png} -unique-colors -depth 8 txt:- OUTPUT_VARIABLE listing RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    fail("cannot read ${png}")
  endif()
  string(REGEX MATCHALL "\\([0-9,]+\\)" colours "${listing}")
  set(${variable} ${colours} PARENT_SCOPE)
endfunction()

# Each size is a square PNG of the one drawing, scaled crisp: no colour that
# the 32 x 32 icon lacks (a smoothing scaler blends new ones), and the exact
# multiples repeat each pixel (sampling them back gives the icon itself).
function(check_icons theme)
  set(original ${theme}/32x32/apps/screensa.png)
  colours_of(${original} palette)
  foreach(size IN LISTS icon_sizes)
    set(png ${theme}/${size}x${size}/apps/screensa.png)
    file(READ ${png} header LIMIT 24 HEX)
    math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" hex_size "${hex_size}")
    string(LENGTH "${hex_size}" digits)
    math(EXPR padding "8 - ${digits}")
    string(REPEAT "0" ${padding} zeros)
    set(dimension "${zeros}${hex_size}")
    if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${dimension}${dimension}")
      fail("${png} is no ${size} x ${size} PNG: ${header}")
    endif()
    colours_of(${png} colours)
    foreach(colour IN LISTS colours)
      if(NOT colour IN_LIST palette)
        fail("${png} has the colour ${colour}, which the icon lacks: it was not scaled crisp")
      endif()
    endforeach()
    math(EXPR remainder "${size} % 32")
    if(remainder EQUAL 0)
      execute_process(COMMAND ${CONVERT} ${png} -sample 32x32 ${WORK_DIR}/sampled.png)
      execute_process(COMMAND ${COMPARE} -metric AE ${WORK_DIR}/sampled.png ${original} null:
                      RESULT_VARIABLE differ ERROR_VARIABLE pixels)
      if(NOT differ EQUAL 0)
        fail("${png} is not the icon with each pixel repeated (${pixels} pixels differ)")
      endif()
    endif()
  endforeach()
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

  # The menu entry, the icon files and XScreenSaver's description all name
  # the same icon: the program's own name.
  set(desktop ${prefix}/share/applications/screensa.desktop)
  run_checked(${DESKTOP_FILE_VALIDATE} ${desktop})
  expect_line(${desktop} "Name=${SAVER_NAME}")
  expect_line(${desktop} "Exec=screensa /c")
  expect_line(${desktop} "Icon=screensa")
  check_icons(${prefix}/share/icons/hicolor)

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

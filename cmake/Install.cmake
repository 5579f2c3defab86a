# Install rules and the Debian package: the executable, its icon in the icon
# theme, a desktop entry that opens the settings, XScreenSaver's description
# of the saver and a man page.
include(GNUInstallDirs)

# SCREENSA_SAVER_NAME, set beside project(), names the saver in the desktop files.
set(screensa_desktop_dir ${PROJECT_SOURCE_DIR}/app/desktop)
set(screensa_generated ${PROJECT_BINARY_DIR}/desktop)
configure_file(${screensa_desktop_dir}/screensa.desktop.in ${screensa_generated}/screensa.desktop @ONLY)
configure_file(${screensa_desktop_dir}/screensa.xml.in ${screensa_generated}/screensa.xml @ONLY)
configure_file(${screensa_desktop_dir}/screensa.6.in ${screensa_generated}/screensa.6 @ONLY)

# The icon theme wants PNG; the program's own icon is an .ico resource.
add_executable(screensa_icon_png ${PROJECT_SOURCE_DIR}/app/icontool/IconToPng.cpp)
target_link_libraries(screensa_icon_png PRIVATE Qt6::Gui)
set(screensa_icon ${screensa_generated}/screensa.png)
add_custom_command(
  OUTPUT ${screensa_icon}
  # A build-time tool: a sanitized build must not fail on Qt's plugin leaks.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:screensa_icon_png> ${PROJECT_SOURCE_DIR}/app/icons/MAINICON.ico ${screensa_icon}
  DEPENDS screensa_icon_png ${PROJECT_SOURCE_DIR}/app/icons/MAINICON.ico
  COMMENT "Program icon as PNG"
  VERBATIM)

# Man pages are installed compressed, as Debian wants them; -n keeps the
# file the same from build to build.
set(screensa_man ${screensa_generated}/screensa.6.gz)
add_custom_command(
  OUTPUT ${screensa_man}
  COMMAND gzip -9nkf ${screensa_generated}/screensa.6
  DEPENDS ${screensa_generated}/screensa.6
  COMMENT "Man page"
  VERBATIM)
add_custom_target(screensa_desktop_files ALL DEPENDS ${screensa_icon} ${screensa_man})

install(TARGETS screensa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${screensa_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${screensa_generated}/screensa.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${screensa_generated}/screensa.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${screensa_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB
set(CPACK_PACKAGE_NAME screensa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "screensa")
set(CPACK_PACKAGE_CONTACT "screensa maintainers <screensa@example.org>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-slideshow screen saver for X11")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows the bitmap pictures of one folder one after another, each centred on a\n\
background colour, with a credit text and an optional clock. It runs on its\n\
own (screensa /s) or inside XScreenSaver, and screensa /c opens its settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the font that stands in for Arial
# is no library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xscreensaver | xss-lock | xautolock")
include(CPack)

# Install rules and the Debian package: the executable, its icon in the icon
# theme, a desktop entry that opens the settings, XScreenSaver's description
# of the saver and a man page.
include(GNUInstallDirs)

# SCREENSA_SAVER_NAME, set beside project(), names the saver in the desktop files.

# Who answers for the package: by default the maintainer Debian's own tools
# take from DEBFULLNAME and DEBEMAIL, else a placeholder to be set.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(screensa_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(screensa_default_maintainer "screensa maintainers <screensa@example.org>")
endif()
set(SCREENSA_PACKAGE_MAINTAINER "${screensa_default_maintainer}" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")

set(screensa_desktop_dir ${PROJECT_SOURCE_DIR}/app/desktop)
set(screensa_generated ${PROJECT_BINARY_DIR}/desktop)
configure_file(${screensa_desktop_dir}/screensa.desktop.in ${screensa_generated}/screensa.desktop @ONLY)
configure_file(${screensa_desktop_dir}/screensa.xml.in ${screensa_generated}/screensa.xml @ONLY)
configure_file(${screensa_desktop_dir}/screensa.6.in ${screensa_generated}/screensa.6 @ONLY)

# The icon theme wants PNG at the sizes desktops look for, all from the one
# drawing (app/icons/MAINICON.txt, made into MAINICON.ico).
set(SCREENSA_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(screensa_icon_png ${PROJECT_SOURCE_DIR}/tools/icontool/IconToPng.cpp)
target_link_libraries(screensa_icon_png PRIVATE Qt6::Gui)
set(screensa_icons)
foreach(size IN LISTS SCREENSA_ICON_SIZES)
  set(icon ${screensa_generated}/icons/${size}x${size}/screensa.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${screensa_generated}/icons/${size}x${size}
    # A build-time tool: a sanitized build must not fail on Qt's plugin leaks.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:screensa_icon_png> ${PROJECT_SOURCE_DIR}/app/icons/MAINICON.ico ${size} ${icon}
    DEPENDS screensa_icon_png ${PROJECT_SOURCE_DIR}/app/icons/MAINICON.ico
    COMMENT "Program icon as a ${size} x ${size} PNG"
    VERBATIM)
  list(APPEND screensa_icons ${icon})
endforeach()

# Man pages are installed compressed, as Debian wants them; -n keeps the
# file the same from build to build.
set(screensa_man ${screensa_generated}/screensa.6.gz)
add_custom_command(
  OUTPUT ${screensa_man}
  COMMAND gzip -9nkf ${screensa_generated}/screensa.6
  DEPENDS ${screensa_generated}/screensa.6
  COMMENT "Man page"
  VERBATIM)
# The package's Debian files: its changelog, compressed like the man page.
set(SCREENSA_DEBIAN_VERSION ${PROJECT_VERSION}-1)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in ${screensa_generated}/changelog.Debian @ONLY)
set(screensa_changelog ${screensa_generated}/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${screensa_changelog}
  COMMAND gzip -9nkf ${screensa_generated}/changelog.Debian
  DEPENDS ${screensa_generated}/changelog.Debian
  COMMENT "Debian changelog"
  VERBATIM)
add_custom_target(screensa_desktop_files ALL DEPENDS ${screensa_icons} ${screensa_man} ${screensa_changelog})

install(TARGETS screensa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(size IN LISTS SCREENSA_ICON_SIZES)
  install(FILES ${screensa_generated}/icons/${size}x${size}/screensa.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${screensa_generated}/screensa.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${screensa_generated}/screensa.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${screensa_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${screensa_changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/screensa)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME screensa)

# cpack -G DEB
set(CPACK_PACKAGE_NAME screensa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "screensa")
set(CPACK_PACKAGE_CONTACT "${SCREENSA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SCREENSA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-slideshow screen saver for X11 and Wayland")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows the pictures of one folder one after another on a background colour,\n\
with a credit text and an optional clock: bitmaps, icons and metafiles, and\n\
photos (JPEG, PNG, WebP, GIF, HEIC/HEIF, AVIF), as they are, fitted or filling\n\
the screen. It runs on its own under X11 and Wayland (screensa /s) or inside\n\
XScreenSaver, whose settings tool offers its options; screensa /c opens its\n\
settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the font that stands in for Arial
# is no library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libheif1 is loaded only when a HEIF or AVIF picture is read, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libheif1")
# qt6-wayland: the saver in a Wayland session; the idle launchers start it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xscreensaver | xss-lock | xautolock | swayidle")
include(CPack)

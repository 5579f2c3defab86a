# Wayland protocol bindings made by wayland-scanner at build time.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WaylandClient REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(XkbCommon REQUIRED IMPORTED_TARGET xkbcommon)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT WAYLAND_PROTOCOLS_DIR OR NOT WAYLAND_SCANNER)
  message(FATAL_ERROR "wayland-protocols and wayland-scanner are needed (Debian: wayland-protocols, libwayland-bin)")
endif()

# screensa_wayland_protocol(TARGET XML): the client header
# "wayland/<name>-client-protocol.h" and the protocol's code, built into TARGET.
# The project has no C compiler, so the scanner's C code is compiled as C++
# after its own header, whose declarations give the interfaces their linkage.
function(screensa_wayland_protocol target xml)
  get_filename_component(name ${xml} NAME_WE)
  set(folder ${PROJECT_BINARY_DIR}/generated/wayland)
  set(header ${folder}/${name}-client-protocol.h)
  set(code ${folder}/${name}-protocol.c)
  set(unit ${folder}/${name}-protocol.cpp)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml}
    VERBATIM)
  file(WRITE ${unit}.in "#include \"${header}\"\n#include \"${code}\"\n")
  configure_file(${unit}.in ${unit} COPYONLY)
  set_source_files_properties(${unit} PROPERTIES OBJECT_DEPENDS "${header};${code}")
  target_sources(${target} PRIVATE ${unit} ${header})
  target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/generated)
endfunction()

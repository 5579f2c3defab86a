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
# "wayland/<name>-client-protocol.h" for TARGET, and the protocol's code in the
# object library TARGET_protocols that TARGET links: generated code, built
# without the project's warnings.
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
  set(protocols ${target}_protocols)
  if(NOT TARGET ${protocols})
    add_library(${protocols} OBJECT)
    set_target_properties(${protocols} PROPERTIES AUTOMOC OFF)
    # As C++, the definitions' hidden visibility comes after the header's plain
    # declarations, which gcc notes and ignores.
    target_compile_options(${protocols} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-attributes>)
    target_link_libraries(${protocols} PRIVATE PkgConfig::WaylandClient)
    target_link_libraries(${target} PRIVATE ${protocols})
  endif()
  set_source_files_properties(${unit} TARGET_DIRECTORY ${protocols} PROPERTIES OBJECT_DEPENDS "${header};${code}")
  target_sources(${protocols} PRIVATE ${unit} ${header})
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/generated)
endfunction()

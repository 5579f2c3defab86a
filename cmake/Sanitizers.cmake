if(SCREENSA_SANITIZE)
  # vptr checks trip over Qt's own casts between libraries built without the sanitizer.
  set(screensa_sanitize_flags -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${screensa_sanitize_flags})
  add_link_options(${screensa_sanitize_flags})
endif()
if(SCREENSA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # The coverage hooks in every object need a runtime in every executable: the
  # sanitizers' has them, else libFuzzer's own without its main.
  if(NOT SCREENSA_SANITIZE)
    add_link_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# A target that the sanitizers must stay out of: a check that runs it under a
# limit on the address space, which the address sanitizer's shadow memory
# cannot live within. Everything it links must be built the same way.
function(screensa_without_sanitizers target)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(REMOVE_ITEM options ${screensa_sanitize_flags} -fsanitize=fuzzer-no-link)
      set_target_properties(${target} PROPERTIES ${property} "${options}")
    endif()
  endforeach()
endfunction()

# The sources of a library target, as absolute paths, to build them again
# into a target of another kind.
function(screensa_sources_of library variable)
  get_target_property(sources ${library} SOURCES)
  get_target_property(folder ${library} SOURCE_DIR)
  list(TRANSFORM sources PREPEND ${folder}/)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Warnings for the project's own targets; call screensa_warnings(target).
# The suite's presets fail on a warning; a plain build does not, so another
# compiler's new warnings never stop someone building the program.
option(SCREENSA_WERROR "Fail the build on a warning in the project's own code" OFF)

function(screensa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  if(SCREENSA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # moc's output is built inside the target but is not ours: it may warn, never fail.
    get_target_property(folder ${target} BINARY_DIR)
    set_source_files_properties(${folder}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS -Wno-error)
  endif()
endfunction()

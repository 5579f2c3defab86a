screensa_add_fuzzer(path_fuzz SOURCES path_fuzz.cpp LIBS screensa_files)
# The target changes the current folder while it runs; by hand it is started
# with relative paths and several jobs, which must still work.
add_test(NAME path_fuzz_from_any_folder
  COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:path_fuzz> -DSEEDS=${CMAKE_CURRENT_SOURCE_DIR}/seeds/path_fuzz
          -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/relative_run -P ${CMAKE_CURRENT_SOURCE_DIR}/relative_run.cmake)
set_tests_properties(path_fuzz_from_any_folder PROPERTIES LABELS fuzz TIMEOUT 120)

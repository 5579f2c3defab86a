screensa_add_fuzzer(path_fuzz SOURCES path_fuzz.cpp LIBS screensa_files)

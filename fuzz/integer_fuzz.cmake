screensa_add_fuzzer(integer_fuzz SOURCES integer_fuzz.cpp LIBS screensa_base)

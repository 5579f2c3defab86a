# The metafile player under arbitrary input, drawing through Qt.
screensa_add_fuzzer(metafile_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/metafile_fuzz.cpp
  LIBS screensa_painting Qt6::Gui)
# Leaks inside the system's font libraries are theirs, as the tests know.
set_property(TEST metafile_fuzz APPEND PROPERTY ENVIRONMENT
  QT_QPA_PLATFORM=offscreen "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# The picture decoder under arbitrary input, seeded with the BMP suite.
set(SCREENSA_BMPSUITE ${PROJECT_SOURCE_DIR}/tests/data/bmpsuite)
screensa_add_fuzzer(picture_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_fuzz.cpp
  LIBS screensa_picture
  SEEDS ${SCREENSA_BMPSUITE}/g ${SCREENSA_BMPSUITE}/q ${SCREENSA_BMPSUITE}/b)

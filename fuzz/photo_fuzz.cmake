# One photo reader per target, under arbitrary input, seeded with small files
# that the formats' own encoders write at build time.
add_executable(photo_seeds ${CMAKE_CURRENT_SOURCE_DIR}/photo_seeds.cpp)
target_link_libraries(photo_seeds PRIVATE screensa_photo_writer)
set(SCREENSA_PHOTO_SEEDS ${CMAKE_CURRENT_BINARY_DIR}/seeds)
add_custom_command(OUTPUT ${SCREENSA_PHOTO_SEEDS}/written
  # The HEVC encoder leaks a little of its own; the seeds are all that count.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:photo_seeds> ${SCREENSA_PHOTO_SEEDS}
  COMMAND ${CMAKE_COMMAND} -E touch ${SCREENSA_PHOTO_SEEDS}/written
  DEPENDS photo_seeds
  COMMENT "Writing the photo fuzz targets' seeds")
add_custom_target(photo_fuzz_seeds ALL DEPENDS ${SCREENSA_PHOTO_SEEDS}/written)

foreach(target jpeg png webp gif heif)
  set(kinds "platform::PictureKind::Jpeg")
  if(target STREQUAL "png")
    set(kinds "platform::PictureKind::Png")
  elseif(target STREQUAL "webp")
    set(kinds "platform::PictureKind::WebP")
  elseif(target STREQUAL "gif")
    set(kinds "platform::PictureKind::Gif")
  elseif(target STREQUAL "heif")
    set(kinds "platform::PictureKind::Heif,platform::PictureKind::Avif")
  endif()
  screensa_add_fuzzer(${target}_fuzz
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/photo_fuzz.cpp
    LIBS screensa_picture
    SEEDS ${SCREENSA_PHOTO_SEEDS}/${target}_fuzz)
  target_compile_definitions(${target}_fuzz PRIVATE "SCREENSA_FUZZ_KINDS=${kinds}")
  add_dependencies(${target}_fuzz photo_fuzz_seeds)
  # libx265 and the other codecs' leaks are theirs.
  set_property(TEST ${target}_fuzz APPEND PROPERTY ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endforeach()

# The photo formats' libraries, as Debian ships them: the readers link them,
# and so does the photo writer of the tests and benchmarks.
find_package(PkgConfig REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(HEIF REQUIRED IMPORTED_TARGET libheif)
set(SCREENSA_PHOTO_LIBRARIES JPEG::JPEG GIF::GIF PkgConfig::SPNG PkgConfig::WEBP)
# The readers load libheif when a HEIF or AVIF picture first needs it
# (HeifLibrary) and compile against its header only; the writer links it.
set(SCREENSA_HEIF_INCLUDE_DIRS ${HEIF_INCLUDE_DIRS})

#pragma once

#include "tools/writer/BmpWriter.h"

#include <string>

namespace platform {

// The RLE8 or RLE4 stream of a picture of palette indices: bottom row first,
// each row closed by end-of-line, the picture by end-of-bitmap.
std::string encodeRle8(int width, int height, const BmpPixelSource& index);
std::string encodeRle4(int width, int height, const BmpPixelSource& index);

} // namespace platform

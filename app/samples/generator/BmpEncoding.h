#pragma once

#include "app/samples/generator/Bitmap.h"

#include <string>

// Windows and OS/2 bitmap files from a Bitmap.
namespace samples {

enum class BmpHeader { Windows, Os2 };

// Uncompressed, rows bottom-up and padded to four bytes.
std::string encodeBmp(const Bitmap& bitmap, BmpHeader header = BmpHeader::Windows);
// 8 bits per pixel, run-length encoded (BI_RLE8).
std::string encodeBmpRle8(const Bitmap& bitmap);

} // namespace samples

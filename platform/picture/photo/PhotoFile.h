#pragma once

#include <cstddef>

namespace platform {

// How much of a photo file the readers that feed their library from the file (WebP, HEIF and AVIF) read at a
// time: the file is never held whole, and the source's buffer stays this small.
inline constexpr std::size_t photoFilePiece = std::size_t{256} << 10;

} // namespace platform

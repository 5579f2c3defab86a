#pragma once

#include "platform/picture/DibShape.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// A device-independent bitmap whose headers have been read and checked, and
// whose pixel data is known to be all there. Rows are counted from the top.
struct DibImage : DibShape {
    // Entries past paletteSize stay 0, so a stray index can never read
    // outside the table; the checks make sure none is used.
    std::array<std::uint32_t, 256> palette{}; // 0xFFRRGGBB
    int paletteSize = 0;
    // Where the pixel rows as stored, or the RLE stream, lie in the picture's byte source; the header phase has
    // checked that the source held them all when it was opened.
    std::uint64_t pixelsAt = 0;
    std::uint64_t pixelBytes = 0;
    std::size_t stride = 0;

    // Where the stored row that holds picture row y starts.
    std::uint64_t storedRowAt(int y) const
    {
        const int stored = topDown ? y : height - 1 - y;
        return pixelsAt + static_cast<std::uint64_t>(stored) * stride;
    }
};

} // namespace platform

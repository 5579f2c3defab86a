#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace e2e {

// The largest difference of a colour channel between two 0xRRGGBB colours: how far a lossy picture strays.
inline int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        largest =
            std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return largest;
}

} // namespace e2e

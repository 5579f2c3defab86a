#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace e2e {

// Whether a colour (0xRRGGBB) lies on the way from one colour to another, give or take `tolerance` a channel, and is
// neither of them: a frame of a fade from one to the other.
bool blendOf(std::uint32_t colour, std::uint32_t from, std::uint32_t to, int tolerance = 8);

struct FadeSeen {
    bool blend = false; // a sample between the two colours, neither of them
    bool ended = false; // the last sample the fade's end colour
};

// Samples a pixel again and again until it shows `to` or the time is up.
FadeSeen watchFade(const std::function<std::uint32_t()>& sample, std::uint32_t from, std::uint32_t to,
                   std::chrono::milliseconds timeout);

} // namespace e2e

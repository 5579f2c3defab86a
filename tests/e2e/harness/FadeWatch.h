#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace e2e {

// Whether a colour (0xRRGGBB) lies on the way from one colour to another, give or take `tolerance` a channel, and is
// neither of them: a frame of a fade from one to the other.
bool blendOf(std::uint32_t colour, std::uint32_t from, std::uint32_t to, int tolerance = 8);

// How far along the way from one colour to another a colour lies: 0 at `from`, 1 at `to`.
double fadeProgress(std::uint32_t colour, std::uint32_t from, std::uint32_t to);

// When a fade of `length` that showed `colour` at `seenAt` ends, a frame's lag taken off: a saver that ends during
// the fade has ended by then, one that the fade held up only after it.
std::chrono::steady_clock::time_point fadeEnd(std::chrono::steady_clock::time_point seenAt, std::uint32_t colour,
                                              std::uint32_t from, std::uint32_t to, std::chrono::milliseconds length);

// The time left until `moment` (none once it has passed).
std::chrono::milliseconds timeUntil(std::chrono::steady_clock::time_point moment);

struct FadeSeen {
    bool blend = false; // a sample between the two colours, neither of them
    bool ended = false; // the last sample the fade's end colour
};

// Samples a pixel again and again until it shows `to` or the time is up.
FadeSeen watchFade(const std::function<std::uint32_t()>& sample, std::uint32_t from, std::uint32_t to,
                   std::chrono::milliseconds timeout);

} // namespace e2e

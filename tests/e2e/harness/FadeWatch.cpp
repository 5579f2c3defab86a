/*
 * Judges from single pixel samples whether a screen is fading between two colours and how far it
 * has come. Colours are treated as points in RGB space, with a fade as the straight line between
 * its end colours. From the progress of one sample follows the time at which the fade should end,
 * and watchFade gathers samples until the end colour shows.
 */
#include "tests/e2e/harness/FadeWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace e2e {

namespace {

int channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

bool near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (const int shift : {0, 8, 16})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance)
            return false;
    return true;
}

} // namespace

bool blendOf(std::uint32_t colour, std::uint32_t from, std::uint32_t to, int tolerance)
{
    // Colours close to either end are no proof of a fade, since a lossy picture strays that far by
    // itself.
    if (near(colour, from, tolerance) || near(colour, to, tolerance))
        return false;
    // How far along the line from `from` to `to` the colour lies, then how near the line it is.
    const double share = fadeProgress(colour, from, to);
    // From black to 0xFF0000, the colour 0x800000 has share 128/255, about 0.5, and passes;
    // 0x804000 has the same share but 64 too much green.
    if (share <= 0 || share >= 1)
        return false;
    for (const int shift : {0, 8, 16}) {
        const double expected = channel(from, shift) + share * (channel(to, shift) - channel(from, shift));
        if (std::abs(channel(colour, shift) - expected) > tolerance)
            return false;
    }
    return true;
}

double fadeProgress(std::uint32_t colour, std::uint32_t from, std::uint32_t to)
{
    double along = 0;
    double length = 0;
    for (const int shift : {0, 8, 16}) {
        const int step = channel(to, shift) - channel(from, shift);
        along += static_cast<double>((channel(colour, shift) - channel(from, shift)) * step);
        length += static_cast<double>(step * step);
    }
    // The colour's projection onto the line, below 0 or above 1 for colours beyond the ends. The
    // end colours must differ, or length is 0.
    return along / length;
}

std::chrono::steady_clock::time_point fadeEnd(std::chrono::steady_clock::time_point seenAt, std::uint32_t colour,
                                              std::uint32_t from, std::uint32_t to, std::chrono::milliseconds length)
{
    const double left = std::clamp(1 - fadeProgress(colour, from, to), 0.0, 1.0);
    constexpr std::chrono::milliseconds frameLag{100};
    // At progress 0.25 of a 2000 ms fade 1500 ms are left, so the result is seenAt + 1400 ms. Near
    // the end it can lie before seenAt.
    return seenAt + std::chrono::milliseconds(static_cast<long>(left * static_cast<double>(length.count()))) - frameLag;
}

std::chrono::milliseconds timeUntil(std::chrono::steady_clock::time_point moment)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(moment - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

FadeSeen watchFade(const std::function<std::uint32_t()>& sample, std::uint32_t from, std::uint32_t to,
                   std::chrono::milliseconds timeout)
{
    FadeSeen seen;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // There is no pause between samples, so sample() sets the pace; a timeout of zero takes none.
    while (!seen.ended && std::chrono::steady_clock::now() < deadline) {
        const std::uint32_t colour = sample() & 0xFFFFFF;
        seen.blend = seen.blend || blendOf(colour, from, to);
        // The end must match exactly, without tolerance, while a blend once seen stays noted.
        seen.ended = colour == to;
    }
    return seen;
}

} // namespace e2e

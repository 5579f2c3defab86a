#pragma once

#include <cstdint>
#include <vector>

namespace e2e {

// What the fill tests show and look for on a 640 x 480 screen read back as rows of 0xRRGGBB.

// A picture 4000 x 1000 in bands across: its ends (the first and last 1000 columns) one colour, its middle halves two
// others. Filled onto 640 x 480 it is 1920 x 480 and only its middle third shows: the screen's left half the first
// middle colour, its right half the second.
inline constexpr int widePictureWidth = 4000;
inline constexpr int widePictureHeight = 1000;
std::uint32_t widePictureColour(int x);

// Whether no pixel is the background and every one outside the credit text's corner is `colour` (within the
// tolerance per channel), left of x = `seam` and `second` right of it (8 pixels of seam aside).
bool filledWith(const std::vector<std::uint32_t>& screen, int width, std::uint32_t background, std::uint32_t colour,
                std::uint32_t second = 0, int seam = -1, int tolerance = 0);

// The wide picture's middle colours on a 640-pixel-wide screen, cut at its sides.
bool showsWideMiddle(const std::vector<std::uint32_t>& screen, int width, std::uint32_t background);

} // namespace e2e

#pragma once

#include "tests/e2e/harness/SwaySession.h"

#include <cstdint>

namespace e2e {

// What a test looks for on a screenshot of one output.

// Whether any pixel of the rectangle [left, right) x [top, bottom) has the colour.
bool anyPixelIn(const OutputImage& image, int left, int top, int right, int bottom, std::uint32_t colour);
// Whether every pixel of the rectangle has the colour.
bool allPixelsIn(const OutputImage& image, int left, int top, int right, int bottom, std::uint32_t colour);
bool allOneColour(const OutputImage& image, std::uint32_t colour);
// A picture of the size and colour centred on the output's own pixels, on the background colour, which
// reaches the output's corner: the saver covers the output, without a frame.
bool pictureCentred(const OutputImage& image, int width, int height, std::uint32_t picture, std::uint32_t background);

} // namespace e2e

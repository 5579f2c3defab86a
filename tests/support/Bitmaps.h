#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testing_support {

// The bytes of a 24-bit bitmap file whose pixel (x, y), counted from the top
// left, has colour(x, y) as 0xRRGGBB.
std::string bmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& colour);
std::string solidBmp(int width, int height, std::uint32_t colour);

} // namespace testing_support

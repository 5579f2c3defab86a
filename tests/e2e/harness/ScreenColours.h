#pragma once

#include <cstdint>

// The colours the end-to-end tests draw their pictures in and read back from the screen, as 0xRRGGBB.
namespace e2e::colours {

inline constexpr std::uint32_t red = 0xFF0000; // the saver's colour for BackGround=255 (a TColor is 0x00BBGGRR)
inline constexpr std::uint32_t green = 0x00C000;
inline constexpr std::uint32_t blue = 0x0000C0;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t black = 0x000000;

} // namespace e2e::colours

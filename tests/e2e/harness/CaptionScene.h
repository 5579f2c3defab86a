#pragma once

#include "tests/e2e/harness/SaverHome.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class CaptionRendering;

// What the caption's tests show on every display: a JPEG with a name beyond ASCII and a date taken, of one mid colour
// (neither white nor black in any channel) covering a 640 x 480 screen; the corner the caption takes.
struct CaptionScene {
    static constexpr int width = 640;
    static constexpr int height = 480;
    static constexpr int cornerWidth = 320;
    static constexpr int cornerHeight = 40;
    static constexpr std::uint32_t ground = 0x4080B0;
    static constexpr std::string_view name = "Léto u moře.jpg";
    // The caption with the photo's date: under the tests' C locale the short date form is m/d/yy.
    static constexpr std::string_view dated = "Léto u moře.jpg – 5/17/24";

    // The photo and the settings, the keys added, in the home.
    static void prepare(SaverHome& home, const std::vector<std::string>& keys);
    // Whether a pixel shows the photo: its colour may stray a little from the one written.
    static bool showsPhoto(std::uint32_t pixel);
    // The corner as the caption should show it over the photo's colour as shown; checked to hold the caption's white
    // and black, and, with the date, to differ from the name alone (so a match shows the date).
    static std::vector<std::uint32_t> expectedCorner(const CaptionRendering& rendering, std::uint32_t groundShown,
                                                     bool withCaption = true);
    // The corner of a screen given by its pixels (0xRRGGBB), rows top first.
    static std::vector<std::uint32_t> cornerOf(const std::function<std::uint32_t(int x, int y)>& pixel);
};

} // namespace e2e

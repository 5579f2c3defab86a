#include "tests/e2e/harness/FilledScreens.h"

#include "tests/e2e/harness/ColourDistance.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {
namespace {

constexpr std::uint32_t endColour = 0xE0E020;
constexpr std::uint32_t firstMiddle = 0x2040C0;
constexpr std::uint32_t secondMiddle = 0x20A040;
// The lossy JPEG may stray this much from a colour.
constexpr int jpegTolerance = 16;

// The credit text's labels with their shadows, top left.
bool inCreditCorner(int x, int y) { return x < 152 && y < 30; }

} // namespace

std::uint32_t widePictureColour(int x)
{
    if (x < 1000 || x >= 3000)
        return endColour;
    return x < 2000 ? firstMiddle : secondMiddle;
}

bool filledWith(const std::vector<std::uint32_t>& screen, int width, std::uint32_t background, std::uint32_t colour,
                std::uint32_t second, int seam, int tolerance)
{
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(width));
        if (screen[i] == background)
            return false;
        if (inCreditCorner(x, y) || (seam >= 0 && std::abs(x - seam) < 8))
            continue;
        if (channelDistance(screen[i], seam >= 0 && x > seam ? second : colour) > tolerance)
            return false;
    }
    return !screen.empty();
}

// 1000 to 2000 of the picture's 4000 columns at 1920/4000 from 640 of its filled width: the screen's 0 to 320.
bool showsWideMiddle(const std::vector<std::uint32_t>& screen, int width, std::uint32_t background)
{
    return filledWith(screen, width, background, firstMiddle, secondMiddle, width / 2, jpegTolerance);
}

} // namespace e2e

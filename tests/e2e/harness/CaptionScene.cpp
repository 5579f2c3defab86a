/*
 * Sets up one photo of a single colour and builds the bottom-left corner that a screen should show
 * over it, with or without the caption. The photo passes through JPEG, so tests pass in the ground
 * colour actually shown rather than the one written. The expected corner and the one read from a
 * screen have the same size and row order.
 */
#include "tests/e2e/harness/CaptionScene.h"

#include "tests/e2e/harness/CaptionRendering.h"
#include "tools/writer/PhotoWriter.h"

#include <algorithm>
#include <stdexcept>

namespace e2e {

void CaptionScene::prepare(SaverHome& home, const std::vector<std::string>& keys)
{
    home.file(std::string("FOTKY/") + std::string(name),
              platform::encodeJpeg(width, height, [](int, int) { return 0xFF000000u | ground; },
                                   {.dateTaken = "2024:05:17 08:30:07"}));
    std::vector<std::string> lines{"BackGround=0", "Delay=0", "Path=C:\\FOTKY", "Time=0", "Mask=*.jpg"};
    lines.insert(lines.end(), keys.begin(), keys.end());
    home.settings(lines);
}

bool CaptionScene::showsPhoto(std::uint32_t pixel) { return differingPixels({pixel}, {ground}, 8) == 0; }

std::vector<std::uint32_t> CaptionScene::expectedCorner(const CaptionRendering& rendering, std::uint32_t groundShown,
                                                        bool withCaption)
{
    if (!withCaption)
        return rendering.corner("", groundShown, cornerWidth, cornerHeight);
    auto corner = rendering.corner(std::string(dated), groundShown, cornerWidth, cornerHeight);
    const auto nameAlone = rendering.corner(std::string(name), groundShown, cornerWidth, cornerHeight);
    // Had the font drawn nothing, or the date been lost, a screen with the same lack would match;
    // such a rendering is refused instead.
    if (std::count(corner.begin(), corner.end(), 0xFFFFFFu) == 0 ||
        std::count(corner.begin(), corner.end(), 0x000000u) == 0 || differingPixels(corner, nameAlone, 0) < 20)
        throw std::runtime_error("the caption drawn here lacks its white, its black or its date");
    return corner;
}

std::vector<std::uint32_t> CaptionScene::cornerOf(const std::function<std::uint32_t(int x, int y)>& pixel)
{
    std::vector<std::uint32_t> corner;
    // Rows 440 to 479 and columns 0 to 319, in the order that corner() uses.
    for (int y = height - cornerHeight; y < height; ++y)
        for (int x = 0; x < cornerWidth; ++x)
            corner.push_back(pixel(x, y));
    return corner;
}

} // namespace e2e

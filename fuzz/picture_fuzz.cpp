// Feeds arbitrary bytes to the picture decoder: the header phase, then the
// part of the picture two screens would show, one of odd size.
#include "platform/base/Errors.h"
#include "platform/picture/BmpFile.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/PixelWindow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct Screen {
    int width;
    int height;
};

void decodeFor(const platform::DibImage& image, Screen screen)
{
    const platform::PixelRect window = platform::visiblePart(image.width, image.height, screen.width, screen.height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(window.area()));
    platform::decodeDibWindow(image, window, {pixels.data(), window.width}, platform::PictureKind::Bitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const platform::DibImage image = platform::readBmpFile({data, size});
        decodeFor(image, {97, 61});
        decodeFor(image, {640, 480});
    } catch (const platform::InvalidGraphic&) {
        // Rejecting the input is the expected outcome for most of them.
    }
    return 0;
}

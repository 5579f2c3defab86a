// Feeds arbitrary bytes to the picture decoders: bitmaps, icons and the
// metafile reader, each through its header phase and then (for the two that
// decode pixels) the part of the picture two screens would show, one of odd
// size. The kind is told by the first bytes, as the seeds carry it.
#include "fuzz/CopiedSource.h"
#include "platform/base/Errors.h"
#include "platform/picture/BmpFile.h"
#include "platform/picture/ByteSource.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/IcoFile.h"
#include "platform/picture/PixelWindow.h"
#include "platform/picture/metafile/WmfFile.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <cstdint>
#include <initializer_list>
#include <algorithm>
#include <vector>

namespace {

using platform::Bytes;

struct Screen {
    int width;
    int height;
};
constexpr Screen screens[] = {{97, 61}, {640, 480}};

template <typename Decode> void decodeFor(int width, int height, Decode decode)
{
    for (const Screen screen : screens) {
        const platform::PixelRect window = platform::visiblePart(width, height, screen.width, screen.height);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(window.area()));
        decode(window, platform::PixelTarget{pixels.data(), window.width});
    }
}

using fuzzing::CopiedSource;

void fuzzBitmap(Bytes data)
{
    platform::MemorySource inPlace(data);
    CopiedSource copied(data);
    const platform::DibImage image = platform::readBmpFile(copied);
    decodeFor(image.width, image.height, [&](const auto& window, const auto& target) {
        platform::decodeDibWindow(image, inPlace, window, target, platform::PictureKind::Bitmap);
        platform::decodeDibWindow(image, copied, window, target, platform::PictureKind::Bitmap);
    });
}

void fuzzIcon(Bytes data)
{
    CopiedSource copied(data);
    const platform::IconImage icon = platform::readIcoFile(copied);
    decodeFor(icon.colours.width, icon.colours.height, [&](const auto& window, const auto& target) {
        platform::decodeIconWindow(icon, copied, window, target);
    });
}

bool startsWith(Bytes data, std::initializer_list<std::uint8_t> prefix)
{
    return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Bytes bytes(data, size);
    try {
        if (startsWith(bytes, {'B', 'M'}))
            fuzzBitmap(bytes);
        else if (startsWith(bytes, {0, 0, 1, 0}))
            fuzzIcon(bytes);
        else {
            CopiedSource copied(bytes);
            platform::readWmfFile(copied);
        }
    } catch (const platform::InvalidGraphic&) {
        // Rejecting the input is the expected outcome for most of them.
    }
    return 0;
}

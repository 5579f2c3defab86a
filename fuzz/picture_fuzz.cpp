// Feeds arbitrary bytes to the picture decoders: bitmaps, icons and the
// metafile reader, each through its header phase and then (for the two that
// decode pixels) the part of the picture two screens would show, one of odd
// size. The kind is told by the first bytes, as the seeds carry it.
#include "platform/base/Errors.h"
#include "platform/picture/BmpFile.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/IcoFile.h"
#include "platform/picture/PixelWindow.h"
#include "platform/picture/WmfFile.h"

#include <cstddef>
#include <cstdlib>
#include <functional>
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

template <typename Decode>
void decodeFor(int width, int height, Decode decode)
{
    for (const Screen screen : screens) {
        const platform::PixelRect window = platform::visiblePart(width, height, screen.width, screen.height);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(window.area()));
        decode(window, platform::PixelTarget{pixels.data(), window.width});
    }
}

// Stands in for reading rows from the file: the part asked for must lie
// inside the data, and is handed back from a copy of its own.
class CopiedRows {
public:
    explicit CopiedRows(Bytes data) : data_(data) {}
    const std::uint8_t* operator()(const std::uint8_t* at, std::size_t count)
    {
        if (at < data_.data() || count > static_cast<std::size_t>(data_.data() + data_.size() - at))
            std::abort();
        copy_.assign(at, at + count);
        return copy_.data();
    }

private:
    Bytes data_;
    std::vector<std::uint8_t> copy_;
};

void fuzzBitmap(Bytes data)
{
    const platform::DibImage image = platform::readBmpFile(data);
    decodeFor(image.width, image.height, [&](const auto& window, const auto& target) {
        platform::decodeDibWindow(image, window, target, platform::PictureKind::Bitmap);
        CopiedRows rows(data);
        platform::decodeDibWindow(image, window, target, platform::PictureKind::Bitmap, std::ref(rows));
    });
}

void fuzzIcon(Bytes data)
{
    const platform::IconImage icon = platform::readIcoFile(data);
    decodeFor(icon.colours.width, icon.colours.height, [&icon](const auto& window, const auto& target) {
        platform::decodeIconWindow(icon, window, target);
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
        else
            platform::readWmfFile(bytes);
    } catch (const platform::InvalidGraphic&) {
        // Rejecting the input is the expected outcome for most of them.
    }
    return 0;
}

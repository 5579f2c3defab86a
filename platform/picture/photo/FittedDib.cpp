/*
 * Scales the part of a bitmap that a plan asks for without holding more decoded rows than needed.
 * decodeFittedDib picks the band height and wraps the bitmap decoder in a callback;
 * decodeScaledBands runs that callback from top to bottom through one reused buffer and feeds each
 * row to a PhotoSink, whose finish gives the opacity.
 */
#include "platform/picture/photo/FittedDib.h"

#include "platform/base/Limits.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/photo/PhotoReader.h"
#include "platform/picture/photo/PhotoSink.h"

#include <algorithm>
#include <memory>

namespace platform {
namespace {

constexpr std::size_t bandBytes = std::size_t{1} << 20;

} // namespace

Opacity decodeFittedDib(const DibImage& image, ByteSource& source, const PhotoPlan& plan, const PixelTarget& target,
                        PictureKind kind)
{
    // Only the plan's stored part is read: the whole picture when fitted, the part that shows when filled.
    const PixelRect& part = plan.source;
    // RLE rows vary in stored length, and alpha is judged over the whole window, so neither may be
    // split.
    const bool inBands = !image.isRle() && image.masks.alpha == 0;
    const std::size_t rowBytes = static_cast<std::size_t>(part.width) * 4;
    // Needs a part at least one pixel wide and high. At 4000 pixels a row is 16000 bytes, so a
    // band holds 65 rows; wider than a band, still one.
    const int bandRows =
        inBands
            ? static_cast<int>(std::clamp<std::size_t>(bandBytes / rowBytes, 1, static_cast<std::size_t>(part.height)))
            : part.height;
    return decodeScaledBands(
        plan, target, bandRows,
        [&](const PixelRect& window, const PixelTarget& to) { decodeDibWindow(image, source, window, to, kind); },
        kind);
}

Opacity decodeScaledBands(const PhotoPlan& plan, const PixelTarget& target, int bandRows, const WindowDecode& decode,
                          PictureKind kind)
{
    const PixelRect& part = plan.source;
    // A single row passes at any width.
    if (std::int64_t{bandRows} * part.width > std::max<std::int64_t>(largestGatheredPixels, part.width))
        failInvalid(kind);
    const auto band = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(bandRows) *
                                                                      static_cast<std::size_t>(part.width));
    PhotoSink sink(plan, target);
    sink.start(part.width, part.height);
    for (int top = 0; top < part.height; top += bandRows) {
        // The last band may be shorter: 100 rows at 65 give 65, then 35.
        const int rows = std::min(bandRows, part.height - top);
        decode({part.x, part.y + top, part.width, rows}, {band.get(), part.width});
        for (int y = 0; y < rows; ++y)
            sink.put(band.get() + static_cast<std::ptrdiff_t>(y) * part.width);
    }
    return sink.finish();
}

} // namespace platform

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
    const bool inBands = !image.isRle() && image.masks.alpha == 0;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    const int bandRows =
        inBands
            ? static_cast<int>(std::clamp<std::size_t>(bandBytes / rowBytes, 1, static_cast<std::size_t>(image.height)))
            : image.height;
    if (std::int64_t{bandRows} * image.width > std::max<std::int64_t>(largestGatheredPixels, image.width))
        failInvalid(kind);
    const auto band = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(bandRows) *
                                                                      static_cast<std::size_t>(image.width));
    PhotoSink sink(plan, target);
    sink.start(image.width, image.height);
    for (int top = 0; top < image.height; top += bandRows) {
        const int rows = std::min(bandRows, image.height - top);
        decodeDibWindow(image, source, {0, top, image.width, rows}, {band.get(), image.width}, kind);
        for (int y = 0; y < rows; ++y)
            sink.put(band.get() + static_cast<std::ptrdiff_t>(y) * image.width);
    }
    return sink.finish();
}

} // namespace platform

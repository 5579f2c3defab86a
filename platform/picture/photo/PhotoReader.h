#pragma once

#include "platform/picture/photo/PhotoPlan.h"
#include "platform/picture/photo/PhotoSink.h"

#include <cstdint>

namespace platform {

// The largest photo taken: a side of 65535 pixels, and 2^28 pixels in all
// (a 268-megapixel picture). Checked against the header before anything of
// the picture's size is allocated.
constexpr int largestPhotoSide = 65535;
constexpr std::int64_t largestPhotoPixels = std::int64_t{1} << 28;

// The largest part of a photo gathered whole before it is scaled, where a
// format brings its rows out of order (interlaced PNG and GIF): 2^26 pixels.
constexpr std::int64_t largestGatheredPixels = std::int64_t{1} << 26;

// The largest compressed photo read whole into memory (WebP, HEIF and AVIF
// decode from memory): 256 MiB.
constexpr std::uint64_t largestPhotoFileBytes = std::uint64_t{1} << 28;

// A photo file whose header has been read and checked: its size and
// orientation are known before anything is decoded.
class PhotoReader {
public:
    virtual ~PhotoReader() = default;

    virtual PhotoShape shape() const = 0;

    // Decodes the plan's stored part at the plan's output size, or at the
    // smallest size the format decodes to that is not smaller, and hands its
    // rows to the sink. Throws the kind's "not valid" for broken data.
    virtual void decode(PhotoSink& sink) = 0;
};

// Checks a header's size against the caps: the kind's "not valid" if over.
void checkPhotoSize(int width, int height, PictureKind kind);

} // namespace platform

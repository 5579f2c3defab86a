#pragma once

#include "platform/base/Regional.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "platform/picture/photo/PhotoSink.h"

#include <cstdint>
#include <optional>

namespace platform {

// A photo file whose header has been read and checked: its size and
// orientation are known before anything is decoded.
class PhotoReader {
public:
    virtual ~PhotoReader() = default;

    virtual PhotoShape shape() const = 0;
    // When the photo was taken, as its EXIF block says; none for the kinds without one.
    virtual std::optional<LocalDateTime> dateTaken() const { return std::nullopt; }

    // Decodes the plan's stored part at the plan's output size, or at the smallest size the format decodes to that
    // is not smaller, and hands its rows to the sink. Throws the kind's "not valid" for broken data.
    virtual void decode(PhotoSink& sink) = 0;
};

// Checks a header's size against the caps: the kind's "not valid" if over.
void checkPhotoSize(int width, int height, PictureKind kind);

} // namespace platform

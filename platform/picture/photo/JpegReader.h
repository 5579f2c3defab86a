#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

#include <memory>

namespace platform {

// JPEG through libjpeg-turbo, turned by its EXIF orientation, dated by its EXIF date taken. Unscaled, only the shown rows and columns are
// converted; fitted, the whole at the smallest DCT scale (m/8) not below the fitted size. A library error, an early
// end or a file over the caps (scans, memory, size) is "JPEG image is not valid".
class JpegReader final : public PhotoReader {
public:
    explicit JpegReader(ByteSource& file);
    ~JpegReader() override;
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    PhotoShape shape() const override { return shape_; }
    std::optional<LocalDateTime> dateTaken() const override { return dateTaken_; }
    void decode(PhotoSink& sink) override;

private:
    struct Session;
    std::unique_ptr<Session> session_;
    PhotoShape shape_;
    std::optional<LocalDateTime> dateTaken_;
};

// The DCT scale, in eighths, that a JPEG of the given stored size is decoded at for the plan: where it scales
// down, the smallest whose part of the picture (libjpeg rounds the sides up, the part is rounded inward) still
// holds the plan's output size; otherwise 8.
unsigned jpegEighths(const PhotoPlan& plan, int storedWidth, int storedHeight);

} // namespace platform

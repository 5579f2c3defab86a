#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

namespace platform {

// WebP through libwebp, from the file's bytes in memory: unscaled, the
// decoder crops to the visible part; fitted, its own scaler (which averages
// the area each output pixel covers) decodes straight at the fitted size.
// An animation, any library error, a file that has shrunk and a picture over
// the caps is "WebP image is not valid".
class WebpReader final : public PhotoReader {
public:
    explicit WebpReader(ByteSource& file);

    PhotoShape shape() const override { return shape_; }
    void decode(PhotoSink& sink) override;

private:
    Bytes data_;
    PhotoShape shape_;
    bool hasAlpha_ = false;
};

} // namespace platform

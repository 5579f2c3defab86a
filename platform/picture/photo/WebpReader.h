#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

namespace platform {

// WebP through libwebp from the bytes in memory: unscaled, the decoder crops to the visible part; fitted, its own
// area-averaging scaler decodes at the fitted size. An animation, a library error, a shrunk file or a picture over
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

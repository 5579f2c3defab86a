#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

#include <cstdint>
#include <memory>

namespace platform {

// WebP through libwebp's incremental decoder, fed from the file a piece at a time, its rows passed on as they come
// (unscaled, the file is read only as far as the last shown row): unscaled, the decoder crops to the visible part; fitted, its own
// area-averaging scaler decodes at the fitted size. An animation, a library error, a shrunk file or a picture over
// the caps is "WebP image is not valid".
class WebpReader final : public PhotoReader {
public:
    explicit WebpReader(ByteSource& file);

    PhotoShape shape() const override { return shape_; }
    void decode(PhotoSink& sink) override;

private:
    // The next piece of the file after what has been read; false at its end.
    bool readMore();

    ByteSource& file_;
    // The file's bytes as far as read_: libwebp refers to them in place.
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t read_ = 0;
    PhotoShape shape_;
    bool hasAlpha_ = false;
};

} // namespace platform

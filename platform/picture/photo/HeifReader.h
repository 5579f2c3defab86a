#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

#include <memory>

struct heif_context;
struct heif_image_handle;

namespace platform {

// HEIC and AVIF through libheif (its HEVC and AV1 decoders), from the file's
// bytes in memory. The file's brand must be the kind's (image/heic or
// image/heif for a .HEIC or .HEIF name, image/avif for .AVIF). libheif
// decodes the primary image whole, turned as the file says; the visible part
// (or the whole, scaled down when fitted) is taken from it. Any library
// error, a file that has shrunk and a picture over the caps is the kind's
// "not valid" ("HEIF image is not valid", "AVIF image is not valid").
class HeifReader final : public PhotoReader {
public:
    HeifReader(ByteSource& file, PictureKind kind);

    PhotoShape shape() const override { return shape_; }
    void decode(PhotoSink& sink) override;

private:
    struct ContextFreer {
        void operator()(heif_context* context) const;
    };
    struct HandleFreer {
        void operator()(heif_image_handle* handle) const;
    };

    PictureKind kind_;
    Bytes data_;
    std::unique_ptr<heif_context, ContextFreer> context_;
    std::unique_ptr<heif_image_handle, HandleFreer> handle_;
    PhotoShape shape_;
};

} // namespace platform

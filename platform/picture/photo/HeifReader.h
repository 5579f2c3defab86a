#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/HeifLibrary.h"
#include "platform/picture/photo/PhotoReader.h"

#include <cstdint>
#include <memory>

namespace platform {

// HEIC and AVIF through libheif (its HEVC and AV1 decoders), from the file's
// bytes in memory. The file's brand must be the kind's (image/heic or
// image/heif for a .HEIC or .HEIF name, image/avif for .AVIF). libheif
// decodes the primary image whole, turned as the file says; the visible part
// (or the whole, scaled down when fitted) is taken from it. Any library
// error, a file that has shrunk and a picture over the caps (the photos'
// caps, and largestHeifDecodeBytes for what libheif's decode takes) is the
// kind's "not valid" ("HEIF image is not valid", "AVIF image is not valid").
// A decode that the process has no address space for is a lack of memory,
// raised before libheif starts.
class HeifReader final : public PhotoReader {
public:
    HeifReader(ByteSource& file, PictureKind kind);

    PhotoShape shape() const override { return shape_; }
    void decode(PhotoSink& sink) override;

private:
    PictureKind kind_;
    HeifLibrary heif_;
    Bytes data_;
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context_;
    std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle_;
    PhotoShape shape_;
    std::uint64_t decodeBytes_ = 0;
};

} // namespace platform

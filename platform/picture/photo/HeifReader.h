#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/HeifLibrary.h"
#include "platform/picture/photo/HeifStream.h"
#include "platform/picture/photo/PhotoReader.h"

#include <cstdint>
#include <memory>

namespace platform {

// HEIC and AVIF through libheif, which reads the file where it needs it, the brand the kind's (image/heic or image/heif, image/avif);
// the shown part is taken from the whole, turned image. A library error, a shrunk file or a picture over the caps is
// the kind's "not valid"; no address space for the decode is a lack of memory, raised before libheif starts; its grid cells are decoded on as many threads as the address space leaves room for. The
// date taken comes from the primary image's Exif block; a broken one only loses the date.
class HeifReader final : public PhotoReader {
public:
    HeifReader(ByteSource& file, PictureKind kind);

    PhotoShape shape() const override { return shape_; }
    std::optional<LocalDateTime> dateTaken() const override;
    void decode(PhotoSink& sink) override;

private:
    heif_error decodeImage(heif_image** decoded) const;
    // The kind's "not valid" for a libheif error, after what a read of the file threw.
    void check(const heif_error& error) const;

    PictureKind kind_;
    HeifLibrary heif_;
    std::unique_ptr<HeifStream> stream_; // before the context, which reads through it
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context_;
    std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle_;
    PhotoShape shape_;
    std::uint64_t decodeBytes_ = 0;
    bool hasAlpha_ = false;
    bool threeBytes_ = false; // decoded as RGB, not RGBA
};

} // namespace platform

#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"
#include "platform/picture/photo/PhotoSink.h"

#include <exception>
#include <memory>

struct spng_ctx;

namespace platform {

// PNG through libspng, row by row: unscaled it stops after the last shown row, fitted every row goes to the scaler.
// Interlaced passes are gathered first; alpha and tRNS are kept. A library error, an early end or a picture over
// the caps is "PNG image is not valid".
class PngReader final : public PhotoReader {
public:
    explicit PngReader(ByteSource& file);

    PhotoShape shape() const override { return shape_; }
    void decode(PhotoSink& sink) override;

    // libspng's read callback.
    int readInto(void* destination, std::size_t length);

private:
    void check(int result) const;
    void decodeInOrder(PhotoSink& sink);
    void decodeInterlaced(PhotoSink& sink);

    ByteSource& file_;
    std::uint64_t offset_ = 0;
    std::exception_ptr failure_;
    struct Freer {
        void operator()(spng_ctx* context) const;
    };
    std::unique_ptr<spng_ctx, Freer> context_;
    PhotoShape shape_;
    bool interlaced_ = false;
    // Premultiplies only where the picture has an alpha channel or a tRNS chunk.
    RgbaConversion toPixels_ = premultiplyRgba;
};

} // namespace platform

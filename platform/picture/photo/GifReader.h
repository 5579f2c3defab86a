#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>

struct GifFileType;

namespace platform {

// GIF through giflib: the first frame on its logical screen; what the frame leaves, its transparent colour and an
// index past the table are transparent. Codes are read up to the last shown row, only shown rows kept (a byte a
// pixel). A library error, an early end or a picture over the caps is "GIF image is not valid".
class GifReader final : public PhotoReader {
public:
    explicit GifReader(ByteSource& file);

    PhotoShape shape() const override { return shape_; }
    void decode(PhotoSink& sink) override;

    // giflib's read callback.
    int readInto(std::uint8_t* destination, int length);

private:
    void check(int result) const;
    void readToFirstFrame();

    ByteSource& file_;
    std::uint64_t offset_ = 0;
    std::exception_ptr failure_;
    struct Closer {
        void operator()(GifFileType* gif) const;
    };
    std::unique_ptr<GifFileType, Closer> gif_;
    PhotoShape shape_;
    int transparentIndex_ = -1;
    // Entries past the table's own stay 0: transparent.
    std::array<std::uint32_t, 256> colours_{};
};

} // namespace platform

#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>

struct GifFileType;

namespace platform {

// GIF through giflib: the first frame on the file's logical screen, which
// gives the picture's size; what the frame leaves of the screen is
// transparent, and so is the frame's transparent colour. The frame's codes
// are read up to the last stored row that shows (for an interlaced frame,
// the last of the shown rows in the last pass that has one), and only the
// rows that show are kept, one byte a pixel, before they are coloured; an
// index past the colour table is transparent. Any library error, a file that
// ends early, a picture over the caps and a frame whose rows to read hold
// more than largestPhotoPixels is "GIF image is not valid".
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

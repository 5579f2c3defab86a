#include "platform/picture/DibRle.h"

#include "platform/picture/ByteReader.h"

#include <algorithm>

namespace platform {
namespace {

enum EscapeCode : std::uint8_t { endOfLine = 0, endOfBitmap = 1, delta = 2 };

// The cursor of an RLE stream and where its pixels go. Rows are counted from
// the bottom, as the stream stores them.
class RleCanvas {
public:
    RleCanvas(const DibImage& image, const PixelRect& window, const PixelTarget& target, PictureKind kind)
        : image_(image), window_(window), target_(target), kind_(kind)
    {
    }

    // count pixels from the cursor on; indexAt(i) is the i-th one's index,
    // which repeats after `period` pixels (1 or 2 for encoded runs).
    template <typename IndexAt>
    void paint(int count, int period, IndexAt indexAt)
    {
        if (row_ >= image_.height || count > image_.width - x_)
            failInvalid(kind_);
        for (int i = 0; i < std::min(count, period); ++i) {
            if (indexAt(i) >= image_.paletteSize)
                failInvalid(kind_);
        }
        const int y = image_.height - 1 - row_;
        const int first = std::max(x_, window_.x);
        const int end = std::min(x_ + count, window_.x + window_.width);
        if (y >= window_.y && y < window_.y + window_.height && first < end) {
            std::uint32_t* out = target_.row(y - window_.y) - window_.x;
            for (int x = first; x < end; ++x)
                out[x] = image_.palette[static_cast<std::size_t>(indexAt(x - x_))];
            written_ += end - first;
        }
        x_ += count;
    }

    void nextLine()
    {
        x_ = 0;
        if (++row_ > image_.height)
            failInvalid(kind_);
    }

    void move(int right, int up)
    {
        x_ += right;
        row_ += up;
        // Landing at the start of the row past the last is the same as
        // running out of rows; anywhere beyond is outside the picture.
        if (x_ > image_.width || row_ > image_.height || (row_ == image_.height && x_ > 0))
            failInvalid(kind_);
    }

    bool isComplete() const { return row_ >= image_.height || (row_ == image_.height - 1 && x_ == image_.width); }
    std::int64_t written() const { return written_; }

private:
    const DibImage& image_;
    PixelRect window_;
    PixelTarget target_;
    PictureKind kind_;
    int x_ = 0;
    int row_ = 0;
    std::int64_t written_ = 0;
};

void skipWordPadding(ByteReader& stream, std::size_t dataBytes)
{
    if (dataBytes % 2 != 0)
        stream.skip(1);
}

void encodedRun8(RleCanvas& canvas, int count, std::uint8_t index)
{
    canvas.paint(count, 1, [index](int) { return int{index}; });
}

void absoluteRun8(ByteReader& stream, RleCanvas& canvas, int count)
{
    const Bytes indices = stream.take(static_cast<std::size_t>(count));
    canvas.paint(count, count, [indices](int i) { return int{indices[static_cast<std::size_t>(i)]}; });
    skipWordPadding(stream, indices.size());
}

// RLE4 runs alternate the two nibbles of their byte.
void encodedRun4(RleCanvas& canvas, int count, std::uint8_t pair)
{
    canvas.paint(count, 2, [pair](int i) { return i % 2 == 0 ? pair >> 4 : pair & 0x0F; });
}

void absoluteRun4(ByteReader& stream, RleCanvas& canvas, int count)
{
    const Bytes nibbles = stream.take(static_cast<std::size_t>(count + 1) / 2);
    canvas.paint(count, count, [nibbles](int i) {
        const std::uint8_t pair = nibbles[static_cast<std::size_t>(i / 2)];
        return i % 2 == 0 ? pair >> 4 : pair & 0x0F;
    });
    skipWordPadding(stream, nibbles.size());
}

} // namespace

std::int64_t decodeRleWindow(const DibImage& image, const PixelRect& window, const PixelTarget& target,
                             PictureKind kind)
{
    const bool fourBits = image.encoding == DibEncoding::Rle4;
    ByteReader stream(image.pixels, kind);
    RleCanvas canvas(image, window, target, kind);
    for (;;) {
        if (stream.remaining() < 2) {
            // Some writers leave out the end-of-bitmap after the last row.
            if (!canvas.isComplete())
                stream.fail();
            break;
        }
        const std::uint8_t count = stream.u8();
        const std::uint8_t value = stream.u8();
        if (count != 0) {
            fourBits ? encodedRun4(canvas, count, value) : encodedRun8(canvas, count, value);
        } else if (value == endOfLine) {
            canvas.nextLine();
        } else if (value == endOfBitmap) {
            break;
        } else if (value == delta) {
            const int right = stream.u8();
            const int up = stream.u8();
            canvas.move(right, up);
        } else {
            fourBits ? absoluteRun4(stream, canvas, value) : absoluteRun8(stream, canvas, value);
        }
    }
    return canvas.written();
}

} // namespace platform

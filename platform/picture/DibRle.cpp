#include "platform/picture/DibRle.h"

#include "platform/picture/PictureFailure.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

enum EscapeCode : std::uint8_t { endOfLine = 0, endOfBitmap = 1, delta = 2 };

// An RLE stream's cursor (rows counted from the bottom, as stored) and where its pixels go. Most of a large
// picture lies outside the window, so each run is checked as a whole (length once, an encoded run's index
// once) and only its columns inside the window are written.
class RleCanvas {
public:
    RleCanvas(const DibImage& image, const PixelRect& window, const PixelTarget& target, PictureKind kind)
        : image_(image), window_(window), target_(target), kind_(kind), windowEnd_(window.x + window.width)
    {
        enterRow();
    }

    [[noreturn]] void fail() const { failInvalid(kind_); }

    // Checks that `count` more pixels fit on the current row and returns where they start.
    int claim(int count) const
    {
        if (count > lineEnd_ - x_)
            fail();
        return x_;
    }

    void checkIndex(int index) const
    {
        if (index >= image_.paletteSize)
            fail();
    }

    // The columns [first, end) of the run starting at `from` that show, or none when first >= end.
    bool shown(int from, int count, int& first, int& end) const
    {
        if (out_ == nullptr)
            return false;
        first = std::max(from, window_.x);
        end = std::min(from + count, windowEnd_);
        return first < end;
    }

    std::uint32_t* out() const { return out_; }
    std::uint32_t colour(int index) const { return image_.palette[static_cast<std::size_t>(index)]; }

    void advance(int count, std::int64_t written)
    {
        x_ += count;
        written_ += written;
    }

    void nextLine()
    {
        clearPart(x_, image_.width);
        x_ = 0;
        if (++row_ > image_.height)
            fail();
        enterRow();
    }

    void move(int right, int up)
    {
        const int fromX = x_;
        const int fromRow = row_;
        x_ += right;
        row_ += up;
        // Landing at the start of the row past the last is the same as
        // running out of rows; anywhere beyond is outside the picture.
        if (x_ > image_.width || row_ > image_.height || (row_ == image_.height && x_ > 0))
            fail();
        if (up == 0) {
            clearPart(fromX, x_);
            return;
        }
        clearPart(fromX, image_.width);
        clearRows(fromRow + 1, row_);
        enterRow();
        clearPart(0, x_);
    }

    // The stream ends here: the rest of the picture stays clear.
    void finish()
    {
        clearPart(x_, image_.width);
        clearRows(row_ + 1, image_.height);
    }

    bool isComplete() const { return row_ >= image_.height || (row_ == image_.height - 1 && x_ == image_.width); }
    std::int64_t written() const { return written_; }

private:
    // Pixels the cursor passes over without painting are cleared as it goes,
    // so the window is written once rather than cleared first.
    void clearPart(int from, int to)
    {
        int first = 0;
        int end = 0;
        if (shown(from, to - from, first, end))
            std::fill_n(out_ + first, end - first, 0u);
    }

    // Whole rows [fromRow, toRow), counted from the bottom.
    void clearRows(int fromRow, int toRow)
    {
        const int top = std::max(image_.height - toRow, window_.y);
        const int bottom = std::min(image_.height - fromRow, window_.y + window_.height);
        for (int y = top; y < bottom; ++y)
            std::fill_n(target_.row(y - window_.y), window_.width, 0u);
    }

    // Past the last row no pixel fits, and the cursor is then at x 0.
    void enterRow()
    {
        lineEnd_ = row_ < image_.height ? image_.width : 0;
        const int y = image_.height - 1 - row_;
        const bool inside = row_ < image_.height && y >= window_.y && y < window_.y + window_.height;
        out_ = inside ? target_.row(y - window_.y) - window_.x : nullptr;
    }

    const DibImage& image_;
    PixelRect window_;
    PixelTarget target_;
    PictureKind kind_;
    int windowEnd_;
    int x_ = 0;
    int row_ = 0;
    int lineEnd_ = 0;
    std::uint32_t* out_ = nullptr; // indexed by picture column; null off the window
    std::int64_t written_ = 0;
};

// Paints the part of a claimed run that the window shows (paint(out, first,
// end) over picture columns), then moves past the whole run.
template <class Paint> void paintShown(RleCanvas& canvas, int from, int count, Paint&& paint)
{
    int first = 0;
    int end = 0;
    const bool visible = canvas.shown(from, count, first, end);
    if (visible)
        paint(canvas.out(), first, end);
    canvas.advance(count, visible ? end - first : 0);
}

void encodedRun8(RleCanvas& canvas, int count, int index)
{
    const int from = canvas.claim(count);
    canvas.checkIndex(index);
    paintShown(canvas, from, count, [&](std::uint32_t* out, int first, int end) {
        std::fill_n(out + first, end - first, canvas.colour(index));
    });
}

void absoluteRun8(RleCanvas& canvas, const std::uint8_t* indices, int count, int paletteSize)
{
    const int from = canvas.claim(count);
    // With a full palette every byte is a valid index.
    if (paletteSize < 256) {
        std::uint8_t highest = 0;
        for (int i = 0; i < count; ++i)
            highest = std::max(highest, indices[i]);
        canvas.checkIndex(highest);
    }
    const std::uint8_t* in = indices - from;
    paintShown(canvas, from, count, [&](std::uint32_t* out, int first, int end) {
        for (int x = first; x < end; ++x)
            out[x] = canvas.colour(in[x]);
    });
}

// RLE4 pixels alternate the high and low nibble of their bytes; pixel i of a run is the high nibble when i is even.
void fillAlternating(std::uint32_t* out, int from, int first, int end, std::uint32_t even, std::uint32_t odd)
{
    if ((first - from) % 2 != 0)
        std::swap(even, odd);
    int x = first;
    for (; x + 1 < end; x += 2) {
        out[x] = even;
        out[x + 1] = odd;
    }
    if (x < end)
        out[x] = even;
}

void encodedRun4(RleCanvas& canvas, int count, std::uint8_t pair)
{
    const int from = canvas.claim(count);
    const int high = pair >> 4;
    const int low = pair & 0x0F;
    canvas.checkIndex(high);
    // A run of one uses only the high nibble.
    if (count > 1)
        canvas.checkIndex(low);
    paintShown(canvas, from, count, [&](std::uint32_t* out, int first, int end) {
        fillAlternating(out, from, first, end, canvas.colour(high), canvas.colour(low));
    });
}

void absoluteRun4(RleCanvas& canvas, const std::uint8_t* nibbles, int count, int paletteSize)
{
    const int from = canvas.claim(count);
    if (paletteSize < 16) {
        // An odd count leaves the last byte's low nibble unused.
        int highest = 0;
        for (int i = 0; i < count / 2; ++i)
            highest = std::max({highest, nibbles[i] >> 4, nibbles[i] & 0x0F});
        if (count % 2 != 0)
            highest = std::max(highest, nibbles[count / 2] >> 4);
        canvas.checkIndex(highest);
    }
    paintShown(canvas, from, count, [&](std::uint32_t* out, int first, int end) {
        for (int x = first; x < end; ++x) {
            const int i = x - from;
            const std::uint8_t pair = nibbles[i / 2];
            out[x] = canvas.colour(i % 2 == 0 ? pair >> 4 : pair & 0x0F);
        }
    });
}

// The part of the stream at hand: [at, end).
struct StreamPart {
    const std::uint8_t* at;
    const std::uint8_t* end;
};

// The stream, read from its source a part at a time. The decoder walks the part at hand with pointers of its own
// and reads on where a code and the bytes it carries would not be whole in it.
class RleStream {
public:
    RleStream(ByteSource& source, const DibImage& image, PictureKind kind)
        : source_(source), start_(image.pixelsAt), length_(image.pixelBytes), kind_(kind)
    {}

    // The part that starts at `at`; the same part when the stream ends in it.
    // Out of the decoding loop's way: it runs once a part.
    [[gnu::noinline]] StreamPart readOn(StreamPart part)
    {
        if (read_ + static_cast<std::uint64_t>(part.end - begin_) >= length_)
            return part;
        read_ += static_cast<std::uint64_t>(part.at - begin_);
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(partBytes, length_ - read_));
        // A file cut short since its header was read.
        const Bytes bytes = source_.readExactly(start_ + read_, wanted, kind_);
        begin_ = bytes.data();
        return {begin_, begin_ + bytes.size()};
    }

private:
    // Small enough to be reused from the cache part after part.
    static constexpr std::size_t partBytes = std::size_t{1} << 16;

    ByteSource& source_;
    std::uint64_t start_;
    std::uint64_t length_;
    PictureKind kind_;
    std::uint64_t read_ = 0; // stream bytes before begin_
    const std::uint8_t* begin_ = nullptr;
};

template <bool fourBits>
std::int64_t decodeStream(const DibImage& image, ByteSource& source, const PixelRect& window, const PixelTarget& target,
                          PictureKind kind)
{
    const int paletteSize = image.paletteSize;
    RleStream stream(source, image, kind);
    RleCanvas canvas(image, window, target, kind);
    StreamPart part{nullptr, nullptr};
    const auto holds = [&](std::ptrdiff_t count) {
        if (part.end - part.at < count)
            part = stream.readOn(part);
        return part.end - part.at >= count;
    };
    for (;;) {
        if (!holds(2)) {
            // Some writers leave out the end-of-bitmap after the last row.
            if (!canvas.isComplete())
                canvas.fail();
            canvas.finish();
            break;
        }
        const std::uint8_t count = part.at[0];
        const std::uint8_t value = part.at[1];
        part.at += 2;
        if (count != 0) {
            if constexpr (fourBits)
                encodedRun4(canvas, count, value);
            else
                encodedRun8(canvas, count, value);
        } else if (value == endOfLine) {
            canvas.nextLine();
        } else if (value == endOfBitmap) {
            canvas.finish();
            break;
        } else if (value == delta) {
            if (!holds(2))
                canvas.fail();
            canvas.move(part.at[0], part.at[1]);
            part.at += 2;
        } else {
            // Absolute runs are padded to a whole number of 16-bit words.
            const std::ptrdiff_t bytes = fourBits ? (value + 1) / 2 : value;
            if (!holds(bytes + bytes % 2))
                canvas.fail();
            if constexpr (fourBits)
                absoluteRun4(canvas, part.at, value, paletteSize);
            else
                absoluteRun8(canvas, part.at, value, paletteSize);
            part.at += bytes + bytes % 2;
        }
    }
    return canvas.written();
}

} // namespace

// The stream loops are inlined here. Their speed swung by about 40% with where the linker happened to place them,
// so the function starts on a cache line of its own whatever else the library holds.
[[gnu::aligned(64)]] std::int64_t decodeRleWindow(const DibImage& image, ByteSource& source, const PixelRect& window,
                                                  const PixelTarget& target, PictureKind kind)
{
    return image.encoding == DibEncoding::Rle4 ? decodeStream<true>(image, source, window, target, kind)
                                               : decodeStream<false>(image, source, window, target, kind);
}

} // namespace platform

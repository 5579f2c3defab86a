/*
 * Decodes a PNG with libspng, which pulls the file's bytes through readInto() at an offset that
 * only moves forward. The constructor goes as far as the header and settles size and interlacing;
 * decode() then picks the pixel conversion and either streams rows to the sink or gathers the
 * interlaced passes first, since the sink needs whole rows from the top. Library results go
 * through check(), which turns them into exceptions and brings back one that readInto() had to
 * hold.
 */
#include "platform/picture/photo/PngReader.h"

#include "platform/base/Limits.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <spng.h>

namespace platform {
namespace {

int readCallback(spng_ctx*, void* user, void* destination, std::size_t length)
{
    return static_cast<PngReader*>(user)->readInto(destination, length);
}

// Where each of the seven Adam7 passes puts its pixels across a row.
constexpr int passFirstColumn[] = {0, 4, 0, 2, 0, 1, 0};
constexpr int passColumnStep[] = {8, 8, 4, 4, 2, 2, 1};

} // namespace

void PngReader::Freer::operator()(spng_ctx* context) const { spng_ctx_free(context); }

PngReader::PngReader(ByteSource& file) : file_(file), context_(spng_ctx_new(0))
{
    if (context_ == nullptr)
        throw std::bad_alloc();
    check(spng_set_image_limits(context_.get(), largestPhotoSide, largestPhotoSide));
    check(spng_set_chunk_limits(context_.get(), largestPngChunk, largestPngChunkCache));
    // The library keeps this pointer for its later reads, so the reader must stay at one address.
    check(spng_set_png_stream(context_.get(), readCallback, this));
    spng_ihdr header{};
    check(spng_get_ihdr(context_.get(), &header));
    checkPhotoSize(static_cast<int>(header.width), static_cast<int>(header.height), PictureKind::Png);
    shape_.width = static_cast<int>(header.width);
    shape_.height = static_cast<int>(header.height);
    interlaced_ = header.interlace_method == SPNG_INTERLACE_ADAM7;
}

int PngReader::readInto(void* destination, std::size_t length)
{
    try {
        const Bytes bytes = file_.read(offset_, length);
        // libspng counts on getting the full length, so a shorter piece is reported as the end of
        // the file.
        if (bytes.size() != length)
            return SPNG_IO_EOF;
        std::memcpy(destination, bytes.data(), length);
        offset_ += length;
        return 0;
    } catch (...) {
        // An exception must not unwind through the C library's frames; it waits here for check().
        failure_ = std::current_exception();
        return SPNG_IO_ERROR;
    }
}

void PngReader::check(int result) const
{
    if (result == 0)
        return;
    // Looked at first, since the library's code says only that reading failed, while the held
    // exception says why.
    if (failure_)
        std::rethrow_exception(failure_);
    if (result == SPNG_EMEM)
        throw std::bad_alloc();
    failInvalid(PictureKind::Png);
}

void PngReader::decode(PhotoSink& sink)
{
    if (sink.plan().source.isEmpty())
        return;
    spng_ihdr header{};
    check(spng_get_ihdr(context_.get(), &header));
    spng_trns transparency{};
    const int trns = spng_get_trns(context_.get(), &transparency);
    // SPNG_ECHUNKAVAIL just means the file has no tRNS chunk. With 0 there is one, and even a
    // palette picture then needs premultiplying.
    if (trns != SPNG_ECHUNKAVAIL)
        check(trns);
    const bool alpha = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                       header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA || trns == 0;
    toPixels_ = alpha ? premultiplyRgba : opaqueRgba;
    // With no buffer and the progressive flag this only sets up decoding; spng_decode_row then
    // delivers the rows, four bytes a pixel whatever the stored format.
    check(spng_decode_image(context_.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
    if (interlaced_)
        decodeInterlaced(sink);
    else
        decodeInOrder(sink);
}

void PngReader::decodeInOrder(PhotoSink& sink)
{
    const PixelRect& part = sink.plan().source;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(shape_.width) * 4);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(part.width));
    sink.start(part.width, part.height);
    // Rows above the part are decoded and dropped, as a PNG row can depend on the one before it.
    // With part.y 100 and height 50, 150 rows are decoded and 50 passed on.
    for (int y = 0; y < part.y + part.height; ++y) {
        const int result = spng_decode_row(context_.get(), row.data(), row.size());
        // SPNG_EOI comes together with the picture's last row, whose pixels are good.
        check(result == SPNG_EOI ? 0 : result);
        if (y < part.y)
            continue;
        toPixels_(row.data() + std::size_t{4} * static_cast<std::size_t>(part.x), part.width, pixels.data());
        sink.put(pixels.data());
    }
}

void PngReader::decodeInterlaced(PhotoSink& sink)
{
    const PixelRect& part = sink.plan().source;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(shape_.width) * 4);
    if (part.area() > largestGatheredPixels)
        failInvalid(PictureKind::Png);
    // Every pixel of the part comes in one of the passes before it is used.
    const auto gathered = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(part.area()));
    int result = 0;
    while (result != SPNG_EOI) {
        spng_row_info info{};
        // Asked before decoding, which moves the library on to the following row.
        check(spng_get_row_info(context_.get(), &info));
        result = spng_decode_row(context_.get(), row.data(), row.size());
        check(result == SPNG_EOI ? 0 : result);
        const int y = static_cast<int>(info.row_num) - part.y;
        if (y < 0 || y >= part.height || info.pass < 0 || info.pass > 6)
            continue;
        // Pass index 3 fills columns 2, 6, 10 and so on. For a part starting at column 7, x
        // becomes 2 + (7 - 2 + 3) / 4 * 4 = 10.
        const int step = passColumnStep[info.pass];
        const int first = passFirstColumn[info.pass];
        // The first of the pass's columns at or after the part's left edge.
        int x = part.x <= first ? first : first + (part.x - first + step - 1) / step * step;
        // Shifted back by part.x so that x can stay a column of the whole picture for both the
        // source and the destination.
        std::uint32_t* to = gathered.get() + static_cast<std::ptrdiff_t>(y) * part.width - part.x;
        for (; x < part.x + part.width; x += step)
            toPixels_(row.data() + std::size_t{4} * static_cast<std::size_t>(x), 1, to + x);
    }
    // Started only once all passes are in, so a file that breaks off earlier fails before the sink
    // gets a row.
    sink.start(part.width, part.height);
    for (int y = 0; y < part.height; ++y)
        sink.put(gathered.get() + static_cast<std::ptrdiff_t>(y) * part.width);
}

} // namespace platform

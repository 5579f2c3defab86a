#include "platform/picture/photo/GifReader.h"

#include "platform/base/Limits.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <gif_lib.h>

namespace platform {
namespace {

int readCallback(GifFileType* gif, GifByteType* destination, int length)
{
    return static_cast<GifReader*>(gif->UserData)->readInto(destination, length);
}

// The rows of each of an interlaced frame's four passes.
constexpr int passFirstRow[] = {0, 4, 2, 1};
constexpr int passRowStep[] = {8, 8, 4, 2};

int passRows(int pass, int height)
{
    return height > passFirstRow[pass] ? (height - passFirstRow[pass] + passRowStep[pass] - 1) / passRowStep[pass] : 0;
}

// Where the frame's n-th stored row lies in the frame.
int frameRowOf(int stored, int height, bool interlaced)
{
    if (!interlaced)
        return stored;
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = passRows(pass, height);
        if (stored < rows)
            return passFirstRow[pass] + stored * passRowStep[pass];
        stored -= rows;
    }
    return -1;
}

// How many stored rows must be read to have every frame row from `first` up to `end`: an interlaced frame's last
// pass stores the odd rows after all the others, so a row near the top can lie half a frame into the codes.
int storedRowsFor(int first, int end, int height, bool interlaced)
{
    if (!interlaced)
        return end;
    int needed = 0;
    int earlier = 0; // the stored rows of the passes before
    for (int pass = 0; pass < 4; ++pass) {
        if (end > passFirstRow[pass]) {
            const int index = (end - 1 - passFirstRow[pass]) / passRowStep[pass];
            if (passFirstRow[pass] + index * passRowStep[pass] >= first)
                needed = earlier + index + 1;
        }
        earlier += passRows(pass, height);
    }
    return needed;
}

} // namespace

void GifReader::Closer::operator()(GifFileType* gif) const
{
    int error = 0;
    DGifCloseFile(gif, &error);
}

GifReader::GifReader(ByteSource& file) : file_(file)
{
    int error = 0;
    gif_.reset(DGifOpen(this, readCallback, &error));
    if (gif_ == nullptr) {
        check(GIF_ERROR);
        failInvalid(PictureKind::Gif);
    }
    checkPhotoSize(gif_->SWidth, gif_->SHeight, PictureKind::Gif);
    shape_.width = gif_->SWidth;
    shape_.height = gif_->SHeight;
    readToFirstFrame();
}

int GifReader::readInto(std::uint8_t* destination, int length)
{
    if (length <= 0)
        return 0;
    try {
        const Bytes bytes = file_.read(offset_, static_cast<std::size_t>(length));
        std::memcpy(destination, bytes.data(), bytes.size());
        offset_ += bytes.size();
        // May be less than was asked for at the end of the file; giflib takes a short count as a
        // read error.
        return static_cast<int>(bytes.size());
    } catch (...) {
        failure_ = std::current_exception();
        return 0;
    }
}

void GifReader::check(int result) const
{
    // The kept exception goes first, so that a failed read reaches the caller as itself and not as
    // an invalid GIF.
    if (failure_)
        std::rethrow_exception(failure_);
    if (result == GIF_ERROR)
        failInvalid(PictureKind::Gif);
}

// Reads the extensions before the first frame (its transparent colour) and the frame's descriptor and colour table.
void GifReader::readToFirstFrame()
{
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        check(DGifGetRecordType(gif_.get(), &record));
        if (record == TERMINATE_RECORD_TYPE)
            failInvalid(PictureKind::Gif);
        // In a do-while loop this jumps to the condition, so an image descriptor leaves the loop
        // here.
        if (record != EXTENSION_RECORD_TYPE)
            continue;
        int code = 0;
        GifByteType* block = nullptr;
        check(DGifGetExtension(gif_.get(), &code, &block));
        // block[0] is the length of the data after it. Bit 0 of the flags in block[1] says whether
        // the index in block[4] is in use.
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4 && (block[1] & 1) != 0)
            transparentIndex_ = block[4];
        // The extension's remaining blocks must be read off, or the next record type would be
        // taken from the middle of it.
        while (block != nullptr)
            check(DGifGetExtensionNext(gif_.get(), &block));
    } while (record != IMAGE_DESC_RECORD_TYPE);
    check(DGifGetImageDesc(gif_.get()));
    // The frame's own colour table goes before the screen's, which serves only when the frame has
    // none.
    const ColorMapObject* map = gif_->Image.ColorMap != nullptr ? gif_->Image.ColorMap : gif_->SColorMap;
    if (map == nullptr || map->ColorCount < 1 || map->ColorCount > 256)
        failInvalid(PictureKind::Gif);
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        colours_[static_cast<std::size_t>(i)] =
            0xFF000000u | std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
    }
    // Must follow the filling of the table, which would otherwise make the entry opaque again.
    if (transparentIndex_ >= 0)
        colours_[static_cast<std::size_t>(transparentIndex_)] = 0;
    const GifImageDesc& frame = gif_->Image;
    // A frame may still reach past the screen's right or bottom edge; decode cuts it to the part.
    if (frame.Width < 1 || frame.Height < 1 || frame.Left < 0 || frame.Top < 0)
        failInvalid(PictureKind::Gif);
}

void GifReader::decode(PhotoSink& sink)
{
    const PixelRect& part = sink.plan().source;
    if (part.isEmpty())
        return;
    const GifImageDesc& frame = gif_->Image;
    // The rows of the frame that lie in the part, and how many stored rows must be read to have them all.
    const int firstRow = std::max(part.y, frame.Top) - frame.Top;
    const int endRow = std::max(firstRow, std::min(part.y + part.height, frame.Top + frame.Height) - frame.Top);
    const int storedRows = storedRowsFor(firstRow, endRow, frame.Height, frame.Interlace);
    const std::int64_t kept = std::int64_t{endRow - firstRow} * frame.Width;
    // The codes read are whole rows of the frame, however little of them the
    // screen holds: at most as many as the largest picture has pixels.
    if (kept > largestGatheredPixels || std::int64_t{storedRows} * frame.Width > largestPhotoPixels)
        failInvalid(PictureKind::Gif);
    const auto indices = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(kept));
    std::vector<std::uint8_t> discarded(static_cast<std::size_t>(frame.Width));
    for (int stored = 0; stored < storedRows; ++stored) {
        const int row = frameRowOf(stored, frame.Height, frame.Interlace);
        std::uint8_t* line = row >= firstRow && row < endRow
                                 ? indices.get() + static_cast<std::ptrdiff_t>(row - firstRow) * frame.Width
                                 : discarded.data();
        check(DGifGetLine(gif_.get(), line, frame.Width));
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(part.width));
    sink.start(part.width, part.height);
    for (int y = part.y; y < part.y + part.height; ++y) {
        const int row = y - frame.Top;
        if (row < firstRow || row >= endRow) {
            sink.putTransparent();
            continue;
        }
        std::fill(pixels.begin(), pixels.end(), 0u);
        const std::uint8_t* line = indices.get() + static_cast<std::ptrdiff_t>(row - firstRow) * frame.Width;
        const int from = std::max(part.x, frame.Left);
        const int to = std::min(part.x + part.width, frame.Left + frame.Width);
        for (int x = from; x < to; ++x)
            pixels[static_cast<std::size_t>(x - part.x)] = colours_[line[x - frame.Left]];
        sink.put(pixels.data());
    }
}

} // namespace platform

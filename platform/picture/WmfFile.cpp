/*
 * Parses a metafile held in memory into its records, its frame and its size in pixels. One reader
 * moves through an optional placeable header, the metafile header and the records up to the end
 * record. The frame comes from the placeable header if there is one, otherwise from the window
 * records. The records' parameters are views of the input, which must therefore outlive the
 * result.
 */
#include "platform/picture/WmfFile.h"

#include <cstdlib>
#include <optional>

namespace platform {
namespace {

constexpr std::uint32_t placeableKey = 0x9AC6CDD7;
constexpr std::uint16_t endRecord = 0x0000;
constexpr std::uint16_t setWindowOrg = 0x020B;
constexpr std::uint16_t setWindowExt = 0x020C;
constexpr int screenPixelsPerInch = 96;
constexpr std::size_t recordHeaderBytes = 6;

struct Placeable {
    WmfFrame frame;
    int unitsPerInch = 0;
};

std::optional<Placeable> readPlaceableHeader(ByteReader& reader)
{
    // Without the key the reader goes back to the start, because the same bytes then belong to the
    // metafile header.
    if (reader.remaining() < 4 || reader.u32() != placeableKey) {
        reader.seek(0);
        return std::nullopt;
    }
    reader.skip(2); // a handle, meaningful only in memory
    Placeable placeable;
    const int left = reader.i16();
    const int top = reader.i16();
    const int right = reader.i16();
    const int bottom = reader.i16();
    // The extents keep their sign, so a frame may run leftwards or upwards; only the pixel size
    // drops it.
    placeable.frame = {left, top, right - left, bottom - top};
    placeable.unitsPerInch = reader.u16();
    reader.skip(6); // reserved and checksum
    // scaledToPixels divides by unitsPerInch, so zero has to stop here.
    if (placeable.unitsPerInch == 0 || placeable.frame.width == 0 || placeable.frame.height == 0)
        reader.fail();
    return placeable;
}

void readMetaHeader(ByteReader& reader)
{
    const std::uint16_t type = reader.u16();
    // Counted in 16-bit words: 9 words are 18 bytes, the 6 read here and the 12 skipped below.
    const std::uint16_t headerWords = reader.u16();
    const std::uint16_t version = reader.u16();
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        reader.fail();
    // The file's size, its object count and largest record: the records
    // themselves say all of that.
    reader.skip(12);
}

std::vector<WmfRecord> readRecords(ByteReader& reader)
{
    std::vector<WmfRecord> records;
    for (;;) {
        const std::uint32_t words = reader.u32();
        const std::uint16_t function = reader.u16();
        // The size is in 16-bit words and includes the 3 words of the record header, already read.
        // A size of 5 thus needs 4 more bytes; one below 3 would make the subtraction below wrap
        // round.
        if (words < 3 || words > reader.remaining() / 2 + 3)
            reader.fail();
        const Bytes parameters = reader.take(std::size_t{words} * 2 - recordHeaderBytes);
        if (function == endRecord)
            return records;
        records.push_back({function, parameters});
    }
}

int scaledToPixels(int units, int unitsPerInch)
{
    // Adding half the divisor rounds to the nearest pixel: 1000 units at 1440 per inch give 96720
    // / 1440, which is 67.
    return static_cast<int>((std::int64_t{std::abs(units)} * screenPixelsPerInch + unitsPerInch / 2) / unitsPerInch);
}

// The frame of a file without the placeable header: its window origin and
// extent, as the records set them before any drawing.
std::optional<WmfFrame> windowFrame(const std::vector<WmfRecord>& records)
{
    WmfFrame frame;
    bool hasOrigin = false;
    bool hasExtent = false;
    for (const WmfRecord& record : records) {
        if (record.function != setWindowOrg && record.function != setWindowExt)
            continue;
        ByteReader parameters(record.parameters, PictureKind::Metafile);
        // These records store y before x.
        const int y = parameters.i16();
        const int x = parameters.i16();
        // Only the first origin and the first extent count; later ones do not change the frame.
        if (record.function == setWindowOrg && !hasOrigin) {
            frame.left = x;
            frame.top = y;
            hasOrigin = true;
        } else if (record.function == setWindowExt && !hasExtent) {
            frame.width = x;
            frame.height = y;
            hasExtent = true;
        }
    }
    if (!hasExtent)
        return std::nullopt;
    return frame;
}

} // namespace

Metafile readWmfFile(Bytes file)
{
    ByteReader reader(file, PictureKind::Metafile);
    const std::optional<Placeable> placeable = readPlaceableHeader(reader);
    Metafile metafile;
    readMetaHeader(reader);
    metafile.records = readRecords(reader);
    if (placeable) {
        metafile.frame = placeable->frame;
        metafile.pixelWidth = scaledToPixels(placeable->frame.width, placeable->unitsPerInch);
        metafile.pixelHeight = scaledToPixels(placeable->frame.height, placeable->unitsPerInch);
    } else {
        const std::optional<WmfFrame> frame = windowFrame(metafile.records);
        if (!frame)
            reader.fail();
        metafile.frame = *frame;
        metafile.pixelWidth = std::abs(frame->width);
        metafile.pixelHeight = std::abs(frame->height);
    }
    // Rounding can bring a tiny frame down to 0 pixels: 1 unit at 1440 per inch gives 816 / 1440.
    if (metafile.pixelWidth < 1 || metafile.pixelHeight < 1 || metafile.pixelWidth > largestMetafileSide ||
        metafile.pixelHeight > largestMetafileSide)
        reader.fail();
    return metafile;
}

} // namespace platform

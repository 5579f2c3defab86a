/*
 * Reads a metafile's headers and walks its records into a checked list, with the logical frame and
 * the pixel size the picture is to have. The optional placeable header and the metafile header
 * come first and tell where the records start; from there each record's length leads to the next,
 * and the file is read on in parts as the walk needs them. The buffer may move while it grows, so
 * the walk notes offsets, and only once the end record is found are they turned into views of the
 * finished buffer. Failures go out through the reader's fail() or failInvalid().
 */
#include "platform/picture/metafile/WmfFile.h"

#include "platform/base/Limits.h"

#include <algorithm>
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
    if (reader.remaining() < 4 || reader.u32() != placeableKey) {
        // The test has already consumed four bytes when the key differs, and they belong to the
        // metafile header, so reading starts over.
        reader.seek(0);
        return std::nullopt;
    }
    reader.skip(2); // a handle, meaningful only in memory
    Placeable placeable;
    const int left = reader.i16();
    const int top = reader.i16();
    const int right = reader.i16();
    const int bottom = reader.i16();
    // Width and height keep their sign: left 100 and right -200 give a width of -300, an axis that
    // runs the other way.
    placeable.frame = {left, top, right - left, bottom - top};
    placeable.unitsPerInch = reader.u16();
    reader.skip(6); // reserved and checksum
    // scaledToPixels() divides by unitsPerInch, so zero must not get past here.
    if (placeable.unitsPerInch == 0 || placeable.frame.width == 0 || placeable.frame.height == 0)
        reader.fail();
    return placeable;
}

void readMetaHeader(ByteReader& reader)
{
    const std::uint16_t type = reader.u16();
    const std::uint16_t headerWords = reader.u16();
    const std::uint16_t version = reader.u16();
    // Nine words are 18 bytes: the six just read and the twelve skipped below, which leaves the
    // reader at the first record.
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        reader.fail();
    // The file's size, its object count and largest record: the records themselves say all of that.
    reader.skip(12);
}

// The file's bytes from the start, read on as the records need them.
class GrowingFile {
public:
    explicit GrowingFile(ByteSource& source) : source_(source) {}

    // Makes sure the first `count` bytes are read; false when the file is shorter.
    bool holds(std::uint64_t count)
    {
        if (count > source_.size())
            return false;
        // A read may bring less than was asked for, hence the loop. Asking for at least 64 KiB
        // keeps small records from costing a read each, and the second bound keeps the request
        // within the file.
        while (bytes_.size() < count && bytes_.size() < source_.size()) {
            const std::uint64_t wanted = std::max<std::uint64_t>(count - bytes_.size(), partBytes);
            const Bytes part =
                source_.read(bytes_.size(), static_cast<std::size_t>(std::min(wanted, source_.size() - bytes_.size())));
            // A source that ends before its stated size would otherwise keep this loop going
            // forever.
            if (part.empty())
                return false;
            bytes_.insert(bytes_.end(), part.begin(), part.end());
        }
        return bytes_.size() >= count;
    }

    // The view lasts only until holds() next reads, as the insertion may move the vector.
    Bytes bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    static constexpr std::uint64_t partBytes = std::uint64_t{1} << 16;

    ByteSource& source_;
    std::vector<std::uint8_t> bytes_;
};

// Where a record's parameters lie, past its six-byte header, with their length in bytes.
struct RecordPlace {
    std::uint16_t function;
    std::size_t offset;
    std::size_t length;
};

std::vector<RecordPlace> readRecords(GrowingFile& file, std::size_t start)
{
    std::vector<RecordPlace> records;
    for (std::size_t at = start;;) {
        if (!file.holds(at + recordHeaderBytes))
            failInvalid(PictureKind::Metafile);
        ByteReader header(file.bytes().subspan(at, recordHeaderBytes), PictureKind::Metafile);
        const std::uint32_t words = header.u32();
        const std::uint16_t function = header.u16();
        // The length counts 16-bit words, header included, and is doubled in 64 bits so that a
        // huge count cannot wrap. A record at 40 with 5 words ends at 50; its parameters start at
        // 46 and take 4 bytes.
        const std::uint64_t end = at + std::uint64_t{words} * 2;
        // The header alone takes three words. With fewer, the parameter length would go below
        // zero, and with none the walk would never advance.
        if (words < 3 || !file.holds(end))
            header.fail();
        if (function == endRecord)
            return records;
        // Tested after the end record, so a file with exactly the largest number of records still
        // passes.
        if (records.size() == largestMetafileRecords)
            header.fail();
        records.push_back({function, at + recordHeaderBytes, static_cast<std::size_t>(end) - at - recordHeaderBytes});
        at = static_cast<std::size_t>(end);
    }
}

int scaledToPixels(int units, int unitsPerInch)
{
    // Adding half the divisor rounds to the nearest pixel: 1000 units at 1440 per inch give (96000
    // + 720) / 1440 = 67. The sign is dropped here, as only the frame needs it.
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
        // These records hold y before x. The first of each kind counts and later ones are ignored;
        // without an origin record the frame starts at 0, 0.
        const int y = parameters.i16();
        const int x = parameters.i16();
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

// The most the headers take: the placeable header and the metafile header.
constexpr std::size_t headersBytes = 22 + 18;

Metafile readWmfFile(ByteSource& source)
{
    GrowingFile file(source);
    // holds() refuses a count beyond the file without reading anything, so the count is capped to
    // let a very short file reach the header checks.
    file.holds(std::min<std::uint64_t>(headersBytes, source.size()));
    std::size_t recordsStart = 0;
    std::optional<Placeable> placeable;
    {
        // The headers' bytes move as the file is read on.
        ByteReader reader(file.bytes(), PictureKind::Metafile);
        placeable = readPlaceableHeader(reader);
        readMetaHeader(reader);
        recordsStart = reader.position();
    }
    Metafile metafile;
    const std::vector<RecordPlace> places = readRecords(file, recordsStart);
    // Taken only after the last holds(), so the views made below stay valid; moving the metafile
    // keeps the vector's storage in place.
    metafile.bytes = file.take();
    const Bytes bytes = metafile.bytes;
    metafile.records.reserve(places.size());
    for (const RecordPlace& place : places)
        metafile.records.push_back({place.function, bytes.subspan(place.offset, place.length)});
    if (placeable) {
        metafile.frame = placeable->frame;
        metafile.pixelWidth = scaledToPixels(placeable->frame.width, placeable->unitsPerInch);
        metafile.pixelHeight = scaledToPixels(placeable->frame.height, placeable->unitsPerInch);
    } else {
        const std::optional<WmfFrame> frame = windowFrame(metafile.records);
        if (!frame)
            failInvalid(PictureKind::Metafile);
        metafile.frame = *frame;
        metafile.pixelWidth = std::abs(frame->width);
        metafile.pixelHeight = std::abs(frame->height);
    }
    // A side can round down to nothing: 5 units at 1440 per inch give (480 + 720) / 1440 = 0
    // pixels, which is refused.
    if (metafile.pixelWidth < 1 || metafile.pixelHeight < 1 || metafile.pixelWidth > largestMetafileSide ||
        metafile.pixelHeight > largestMetafileSide)
        failInvalid(PictureKind::Metafile);
    return metafile;
}

} // namespace platform

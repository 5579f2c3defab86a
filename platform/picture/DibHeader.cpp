/*
 * Turns the bytes of an information header into a shape, an encoding and channel masks, and works
 * out the sizes that follow from them. The header size is read first, as it decides which fields
 * exist; the compression value is judged only once the bit count and row direction are known, and
 * masks are read last. The first value that does not fit ends the reading with the reader's
 * failure, so a returned header has positive dimensions and a known bit count.
 */
#include "platform/picture/DibHeader.h"

#include <limits>

namespace platform {
namespace {

// The values as stored in the file. Since 3 has two meanings, applyCompression() looks at the
// header size too.
enum Compression : std::uint32_t {
    uncompressed = 0,
    rle8 = 1,
    rle4 = 2,
    bitFields = 3, // Huffman 1D in an OS/2 2.x header
    jpeg = 4,      // RLE24 in an OS/2 2.x header
    png = 5,
    alphaBitFields = 6,
};

bool isKnownHeaderSize(std::uint32_t size)
{
    // Other sizes are refused before any field is read, so later code can compare exact sizes and
    // subtract 40 from the larger ones.
    switch (size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124: return true;
    default: return false;
    }
}

bool isKnownBitCount(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool isOs2Header(std::uint32_t size) { return size == 16 || size == 64; }

// Width and height are unsigned 16-bit values here, so no sign can mark the rows as top-down. A
// zero is left for readDibHeader() to refuse.
void readCoreFields(ByteReader& reader, DibHeader& header)
{
    header.width = reader.u16();
    header.height = reader.u16();
    if (reader.u16() != 1)
        reader.fail();
    header.bitsPerPixel = reader.u16();
    header.threeBytePalette = true;
}

// The fields every longer header shares; the OS/2 16-byte header stops after
// the bit count and leaves the rest zero.
std::uint32_t readInfoFields(ByteReader& reader, DibHeader& header)
{
    const std::int32_t width = reader.i32();
    const std::int32_t height = reader.i32();
    // The lowest 32-bit value has no positive counterpart, so negating it below would overflow. A
    // height of -480 becomes 480 rows stored top-down.
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min())
        reader.fail();
    header.width = width;
    header.height = height < 0 ? -height : height;
    header.topDown = height < 0;
    if (reader.u16() != 1)
        reader.fail();
    header.bitsPerPixel = reader.u16();
    if (header.headerSize == 16)
        return uncompressed;
    const std::uint32_t compression = reader.u32();
    header.imageSize = reader.u32();
    reader.skip(8); // resolution: pictures are drawn unscaled
    header.coloursUsed = reader.u32();
    reader.skip(4);
    return compression;
}

ChannelMasks readMasks(ByteReader& reader, bool withAlpha)
{
    ChannelMasks masks;
    masks.red = reader.u32();
    masks.green = reader.u32();
    masks.blue = reader.u32();
    if (withAlpha)
        masks.alpha = reader.u32();
    return masks;
}

DibEncoding uncompressedEncoding(int bits)
{
    switch (bits) {
    case 16: return DibEncoding::Packed16;
    case 24: return DibEncoding::Rgb24;
    case 32: return DibEncoding::Packed32;
    default: return DibEncoding::Indexed;
    }
}

// Sets the encoding and masks for a compression value, failing on the ones
// this decoder cannot show (JPEG, PNG, OS/2 Huffman and RLE24).
void applyCompression(ByteReader& reader, DibHeader& header, std::uint32_t compression)
{
    const int bits = header.bitsPerPixel;
    const bool packed = bits == 16 || bits == 32;
    header.encoding = uncompressedEncoding(bits);
    // Plain 16- and 32-bit pixels keep these masks; readBitFields() replaces them when the file
    // brings its own.
    if (packed)
        header.masks = defaultMasks(bits);
    switch (compression) {
    case uncompressed: return;
    case rle8:
        // RLE streams count their rows from the bottom, so a top-down one is refused.
        if (bits != 8 || header.topDown)
            reader.fail();
        header.encoding = DibEncoding::Rle8;
        return;
    case rle4:
        if (bits != 4 || header.topDown)
            reader.fail();
        header.encoding = DibEncoding::Rle4;
        return;
    case bitFields:
    case alphaBitFields:
        if (!packed || isOs2Header(header.headerSize))
            reader.fail();
        return;
    default: reader.fail();
    }
}

// Masks stand after a 40-byte header, inside the longer ones.
void readBitFields(ByteReader& reader, DibHeader& header, std::uint32_t compression)
{
    const std::size_t maskStart = reader.position();
    // The reader stands at the header's end, and the masks begin 40 bytes into the header. For
    // size 108 it goes back 68 bytes, reads four masks and returns; size 52 has room for only
    // three.
    if (header.headerSize > 40) {
        reader.seek(maskStart - (header.headerSize - 40));
        header.masks = readMasks(reader, header.headerSize >= 56);
        reader.seek(maskStart);
        return;
    }
    // These masks lie outside the header, so reading them moves the reader on by 12 or 16 bytes,
    // to where the colour table starts.
    header.masks = readMasks(reader, compression == alphaBitFields);
}

} // namespace

DibHeader readDibHeader(ByteReader& reader)
{
    DibHeader header;
    header.headerSize = reader.u32();
    if (!isKnownHeaderSize(header.headerSize))
        reader.fail();
    // The size field counts as part of the header, so the start is 4 bytes back.
    const std::size_t headerStart = reader.position() - 4;
    std::uint32_t compression = uncompressed;
    if (header.headerSize == 12)
        readCoreFields(reader, header);
    else
        compression = readInfoFields(reader, header);
    if (header.width <= 0 || header.height <= 0 || !isKnownBitCount(header.bitsPerPixel))
        reader.fail();
    // Passes over the fields of longer headers that were not read, and fails if the header itself
    // is cut short.
    reader.seek(headerStart + header.headerSize);
    applyCompression(reader, header, compression);
    if (compression == bitFields || compression == alphaBitFields) {
        readBitFields(reader, header, compression);
        if (!masksAreUsable(header.masks, header.bitsPerPixel))
            reader.fail();
    }
    return header;
}

std::size_t storedRowBytes(const DibShape& shape)
{
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes. The product is taken in 64 bits, as a large width times 32 does not fit in
    // 32.
    const std::uint64_t bits = std::uint64_t(shape.width) * std::uint64_t(shape.bitsPerPixel);
    return static_cast<std::size_t>((bits + 31) / 32 * 4);
}

std::size_t uncompressedBytes(const DibShape& shape, PictureKind kind)
{
    const std::size_t stride = storedRowBytes(shape);
    const auto rows = static_cast<std::size_t>(shape.height);
    // Dividing tests the product without overflowing. The height must not be 0, which
    // readDibHeader() ensures for the headers it returns.
    if (stride > std::numeric_limits<std::size_t>::max() / rows)
        failInvalid(kind);
    return stride * rows;
}

std::size_t colourTableBytes(const DibHeader& header)
{
    // Depths above 8 bits imply no table, but a colours-used count still takes up room: 16 entries
    // of four bytes in a 24-bit bitmap are 64 bytes.
    const std::size_t implied = header.bitsPerPixel <= 8 ? std::size_t{1} << header.bitsPerPixel : 0;
    const std::size_t entries = header.coloursUsed != 0 ? header.coloursUsed : implied;
    return entries * header.paletteEntryBytes();
}

} // namespace platform

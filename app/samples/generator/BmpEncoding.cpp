/*
 * Turns a Bitmap into the bytes of a BMP file. The pixel data is encoded first, as padded rows or
 * as RLE8 runs, because assemble() needs its size for the headers it puts in front. Numbers are
 * written low byte first whatever the host's byte order.
 */
#include "app/samples/generator/BmpEncoding.h"

#include <stdexcept>

namespace samples {

namespace {
void put16(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::size_t rowBytes(const Bitmap& bitmap)
{
    const std::size_t bits = static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.bitsPerPixel);
    // Rounds up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words,
    // 12 bytes.
    return (bits + 31) / 32 * 4;
}

std::string pixelRows(const Bitmap& bitmap)
{
    const std::size_t stride = rowBytes(bitmap);
    std::string rows;
    rows.reserve(stride * static_cast<std::size_t>(bitmap.height));
    for (int y = bitmap.height - 1; y >= 0; --y) {
        // The zeros serve as padding and let the packed pixels below be combined with OR.
        std::string row(stride, '\0');
        for (int x = 0; x < bitmap.width; ++x) {
            const auto at = static_cast<std::size_t>(x);
            if (bitmap.bitsPerPixel == 24) {
                const Colour& c = bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)];
                row[at * 3] = static_cast<char>(c.blue);
                row[at * 3 + 1] = static_cast<char>(c.green);
                row[at * 3 + 2] = static_cast<char>(c.red);
                continue;
            }
            const unsigned value = bitmap.indices[static_cast<std::size_t>(y * bitmap.width + x)];
            const auto bits = static_cast<unsigned>(bitmap.bitsPerPixel);
            const std::size_t bitOffset = at * bits;
            // The leftmost pixel takes the highest bits: with 4 bits, x = 0 is shifted by 4 and x
            // = 1 by 0. An index must fit its bits, or it would spill into the pixel to its left.
            const unsigned shift = 8 - bits - static_cast<unsigned>(bitOffset % 8);
            row[bitOffset / 8] = static_cast<char>(static_cast<unsigned char>(row[bitOffset / 8]) | (value << shift));
        }
        rows += row;
    }
    return rows;
}

std::string rle8Rows(const Bitmap& bitmap)
{
    std::string out;
    for (int y = bitmap.height - 1; y >= 0; --y) {
        const std::uint8_t* row = &bitmap.indices[static_cast<std::size_t>(y * bitmap.width)];
        int x = 0;
        while (x < bitmap.width) {
            int run = 1;
            // The count is one byte, so a run stops at 255: 300 equal pixels become the pairs 255
            // and 45. Runs also stop at the row's end.
            while (x + run < bitmap.width && run < 255 && row[x + run] == row[x])
                ++run;
            out.push_back(static_cast<char>(run));
            out.push_back(static_cast<char>(row[x]));
            x += run;
        }
        // A zero count introduces a marker; run is at least 1, so no pixel pair can be taken for
        // one.
        out.push_back(0);
        out.push_back(y == 0 ? 1 : 0);  // end of line, or end of bitmap
    }
    return out;
}

std::string assemble(const Bitmap& bitmap, BmpHeader header, std::uint32_t compression, const std::string& rows)
{
    if (bitmap.bitsPerPixel != 24 && bitmap.palette.empty())
        throw std::invalid_argument("an indexed bitmap needs a palette");
    const bool os2 = header == BmpHeader::Os2;
    const std::uint32_t infoSize = os2 ? 12 : 40;
    const std::uint32_t paletteSize = static_cast<std::uint32_t>(bitmap.palette.size()) * (os2 ? 3u : 4u);
    // Where the pixel data begins: a Windows file with 16 colours has 14 + 40 + 64 = 118, an OS/2
    // file with 256 colours 14 + 12 + 768 = 794.
    const std::uint32_t offset = 14 + infoSize + paletteSize;
    std::string out = "BM";
    put32(out, offset + static_cast<std::uint32_t>(rows.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, infoSize);
    if (os2) {
        // The short header has 16-bit fields, so neither side may exceed 65535.
        put16(out, static_cast<unsigned>(bitmap.width));
        put16(out, static_cast<unsigned>(bitmap.height));
    } else {
        put32(out, static_cast<std::uint32_t>(bitmap.width));
        // A positive height tells the reader that the rows run bottom-up, as both encoders write
        // them.
        put32(out, static_cast<std::uint32_t>(bitmap.height));
    }
    put16(out, 1);
    put16(out, static_cast<unsigned>(bitmap.bitsPerPixel));
    if (!os2) {
        put32(out, compression);
        put32(out, static_cast<std::uint32_t>(rows.size()));
        put32(out, 2835);  // 72 dots per inch
        put32(out, 2835);
        put32(out, static_cast<std::uint32_t>(bitmap.palette.size()));
        put32(out, 0);
    }
    for (const Colour& c : bitmap.palette) {
        out.push_back(static_cast<char>(c.blue));
        out.push_back(static_cast<char>(c.green));
        out.push_back(static_cast<char>(c.red));
        if (!os2)
            out.push_back(0);
    }
    return out + rows;
}
} // namespace

std::string encodeBmp(const Bitmap& bitmap, BmpHeader header)
{
    return assemble(bitmap, header, 0, pixelRows(bitmap));
}

std::string encodeBmpRle8(const Bitmap& bitmap)
{
    // Checked before rle8Rows runs, which reads indices as whole bytes; a 24-bit bitmap has none.
    if (bitmap.bitsPerPixel != 8)
        throw std::invalid_argument("RLE8 needs 8 bits per pixel");
    return assemble(bitmap, BmpHeader::Windows, 1, rle8Rows(bitmap));
}

} // namespace samples

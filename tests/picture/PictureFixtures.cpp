/*
 * Builds icon files and Windows metafiles byte by byte in memory, so tests can vary each part of
 * them. Both formats are little-endian and rest on put16 and put32. Icons reuse the BMP encoder:
 * its output loses the file header, gets a transparency mask and is placed behind a directory of
 * sizes and offsets. MetafileBuilder gathers records first and writes the headers only when a file
 * is asked for, since these hold the total size and the object count.
 */
#include "tests/picture/PictureFixtures.h"

#include "tests/picture/DecodeInMemory.h"

namespace picture_testing {
namespace {

constexpr std::size_t bmpFileHeaderBytes = 14;

// Keeps the low 16 bits, low byte first, so negative coordinates come out in two's complement: -2
// becomes FE FF.
void put16(std::string& out, int value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, static_cast<int>(value & 0xFFFF));
    put16(out, static_cast<int>(value >> 16));
}

// One bit per pixel, set where the pixel is transparent, with rows stored bottom up as in the
// colour bitmap. The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
std::string maskRows(const IconPart& part)
{
    const std::size_t stride = platform::bmpRowStride(part.layout.width, 1);
    std::string mask;
    for (int y = part.layout.height - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < part.layout.width; ++x) {
            if (part.transparent(x, y))
                row[static_cast<std::size_t>(x / 8)] =
                    static_cast<char>(row[static_cast<std::size_t>(x / 8)] | 0x80 >> (x % 8));
        }
        mask += row;
    }
    return mask;
}

} // namespace

std::string packedDib(const platform::BmpLayout& layout, const platform::BmpPixelSource& pixel)
{
    return platform::encodeBmp(layout, pixel).substr(bmpFileHeaderBytes);
}

std::string iconImage(const IconPart& part)
{
    // Only the signature is real PNG; the filler after it can't be decoded.
    if (part.storeAsPng)
        return std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x');
    std::string dib = packedDib(part.layout, part.pixel);
    // An icon's bitmap header counts the colour and mask rows together, so 32 rows are stored as
    // 64. The height is doubled even when the mask is then left out.
    patch32(dib, 8, static_cast<std::uint32_t>(part.layout.height * 2));
    if (part.storeMask)
        dib += maskRows(part);
    return dib;
}

std::string iconFile(const std::vector<IconPart>& parts)
{
    std::string directory;
    put16(directory, 0);
    put16(directory, 1);
    put16(directory, static_cast<int>(parts.size()));
    std::string images;
    // Image data starts after the 6-byte header and one 16-byte entry per part: at 38 for two
    // parts.
    const std::size_t imagesStart = 6 + 16 * parts.size();
    for (const IconPart& part : parts) {
        const std::string image = iconImage(part);
        // One byte holds each side, so 256 is stored as 0, which the icon format reads as 256.
        directory.push_back(static_cast<char>(part.layout.width & 0xFF));
        directory.push_back(static_cast<char>(part.layout.height & 0xFF));
        directory.push_back(static_cast<char>(part.layout.palette.size() & 0xFF));
        directory.push_back('\0');
        put16(directory, 1);
        put16(directory, part.layout.bitsPerPixel);
        put32(directory, static_cast<std::uint32_t>(image.size()));
        // Must be worked out before this image is appended, while images.size() still counts only
        // the earlier ones.
        put32(directory, static_cast<std::uint32_t>(imagesStart + images.size()));
        images += image;
    }
    return directory + images;
}

MetafileBuilder& MetafileBuilder::record(std::uint16_t function, const std::vector<int>& words)
{
    return record(function, words, {});
}

MetafileBuilder& MetafileBuilder::record(std::uint16_t function, const std::vector<int>& words,
                                         const std::string& bytes)
{
    std::string parameters;
    for (const int word : words)
        put16(parameters, word);
    parameters += bytes;
    // Record sizes count 16-bit words, so an odd byte count is padded. The 3 covers the size and
    // function fields: two parameter words give a size of 5.
    if (parameters.size() % 2 != 0)
        parameters.push_back('\0');
    put32(records_, static_cast<std::uint32_t>(3 + parameters.size() / 2));
    put16(records_, function);
    records_ += parameters;
    // These records each create an object, and the header has to state how many there are.
    if (function == wmf::createPenIndirect || function == wmf::createBrushIndirect ||
        function == wmf::createFontIndirect)
        ++objects_;
    return *this;
}

MetafileBuilder& MetafileBuilder::colourRecord(std::uint16_t function, std::uint32_t colorRef)
{
    return record(function, {static_cast<int>(colorRef & 0xFFFF), static_cast<int>(colorRef >> 16)});
}

// Works on a copy of the records, so the builder can produce several files or go on growing.
// Without the end record the stated size shrinks to match, leaving its absence as the only defect.
std::string MetafileBuilder::body(bool withEnd) const
{
    std::string all = records_;
    if (withEnd) {
        put32(all, 3);
        put16(all, 0);
    }
    std::string header;
    put16(header, 1);
    put16(header, 9);
    put16(header, 0x0300);
    put32(header, static_cast<std::uint32_t>((18 + all.size()) / 2));
    put16(header, objects_);
    put32(header, 0);
    put16(header, 0);
    return header + all;
}

std::string MetafileBuilder::plain(bool withEnd) const { return body(withEnd); }

std::string MetafileBuilder::placeable(int left, int top, int right, int bottom, int unitsPerInch, bool withEnd) const
{
    std::string header;
    put32(header, 0x9AC6CDD7);
    put16(header, 0);
    for (const int value : {left, top, right, bottom, unitsPerInch})
        put16(header, value);
    put32(header, 0);
    // XORs the ten words written so far; the checksum itself is appended only afterwards.
    int checksum = 0;
    for (std::size_t i = 0; i < header.size(); i += 2)
        checksum ^= static_cast<unsigned char>(header[i]) | static_cast<unsigned char>(header[i + 1]) << 8;
    put16(header, checksum);
    return header + body(withEnd);
}

} // namespace picture_testing

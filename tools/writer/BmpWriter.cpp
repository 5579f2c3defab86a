/*
 * Assembles a BMP file from a BmpLayout and a function giving each pixel. writeBmp first has check
 * refuse layouts that the chosen header or compression cannot express, then writes headers and
 * palette, then the pixels: run-length data is encoded whole beforehand because the header states
 * its size, while plain rows are packed into one reused buffer and streamed. The string and file
 * variants go through writeBmp; encodeBmpAroundPixelData shares the check and the headers but
 * takes its pixel bytes ready-made.
 */
#include "tools/writer/BmpWriter.h"

#include "tools/writer/BmpRleEncoder.h"

#include <bit>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t srgbColourSpace = 0x73524742; // 'sRGB'

// Shifts instead of copying memory, so the file is little-endian on any host; bits above the given
// byte count are dropped.
void putLe(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool isIndexed(const BmpLayout& layout) { return layout.bitsPerPixel <= 8; }

BmpMasks effectiveMasks(const BmpLayout& layout)
{
    const BmpMasks& m = layout.masks;
    // One mask that is not zero is enough for the caller's set to be used as it stands, its zero
    // masks included.
    if (m.red != 0 || m.green != 0 || m.blue != 0 || m.alpha != 0)
        return m;
    if (layout.bitsPerPixel == 16)
        return {0x7C00, 0x03E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
}

// Runs before the first byte goes out, so a refused layout leaves the output stream untouched.
void check(const BmpLayout& layout)
{
    const auto refuse = [](const char* why) { throw std::invalid_argument(why); };
    const int bpp = layout.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        refuse("bits per pixel must be 1, 4, 8, 16, 24 or 32");
    if (layout.width < 1 || layout.height < 1)
        refuse("a bitmap needs at least one pixel");
    // A shorter palette is accepted; at 4 bits the limit is 16 entries.
    if (isIndexed(layout) && layout.palette.size() > (std::size_t{1} << bpp))
        refuse("the palette is longer than the bit count allows");
    if (layout.compression == BmpCompression::Rle8 && bpp != 8)
        refuse("RLE8 needs 8 bits per pixel");
    if (layout.compression == BmpCompression::Rle4 && bpp != 4)
        refuse("RLE4 needs 4 bits per pixel");
    if (layout.compression == BmpCompression::BitFields && bpp != 16 && bpp != 32)
        refuse("bit fields need 16 or 32 bits per pixel");
    if (layout.header == BmpHeader::Os2Core) {
        if (layout.compression != BmpCompression::None || bpp == 16 || bpp == 32)
            refuse("the OS/2 header knows only uncompressed 1, 4, 8 and 24 bits");
        // The core header stores sizes as unsigned 16-bit numbers, so there is no negative height
        // to mark top-down rows.
        if (layout.width > 0xFFFF || layout.height > 0xFFFF || layout.rowOrder == BmpRowOrder::TopDown)
            refuse("the OS/2 header holds only bottom-up sizes up to 65535");
    }
    if (layout.header == BmpHeader::Info && layout.compression == BmpCompression::BitFields && layout.masks.alpha != 0)
        refuse("the 40-byte header carries no alpha mask");
}

// The 40-byte header has no mask fields, so three 4-byte masks follow it; the larger headers hold
// them inside. This also feeds the pixel data offset, which must agree with what headersAndPalette
// writes.
std::size_t masksAfterHeader(const BmpLayout& layout)
{
    return layout.header == BmpHeader::Info && layout.compression == BmpCompression::BitFields ? 12 : 0;
}

std::size_t paletteBytes(const BmpLayout& layout)
{
    // A full table of 256 colours takes 768 bytes after the OS/2 header and 1024 after the others.
    return layout.palette.size() * (layout.header == BmpHeader::Os2Core ? 3 : 4);
}

void putCoreHeader(std::string& out, const BmpLayout& layout)
{
    putLe(out, 12, 4);
    putLe(out, static_cast<std::uint64_t>(layout.width), 2);
    putLe(out, static_cast<std::uint64_t>(layout.height), 2);
    putLe(out, 1, 2);
    putLe(out, static_cast<std::uint64_t>(layout.bitsPerPixel), 2);
}

// Each larger header is the smaller one with more fields at its end, so the function writes on and
// returns at the size asked for. The bytes written must add up to the enum's value, since the
// offset is computed from it.
void putInfoHeader(std::string& out, const BmpLayout& layout, std::size_t pixelBytes)
{
    const auto size = static_cast<std::uint32_t>(layout.header);
    // A negative height marks rows stored from the top; -480 goes out as its two's complement.
    const int storedHeight = layout.rowOrder == BmpRowOrder::TopDown ? -layout.height : layout.height;
    putLe(out, size, 4);
    putLe(out, static_cast<std::uint32_t>(layout.width), 4);
    putLe(out, static_cast<std::uint32_t>(storedHeight), 4);
    putLe(out, 1, 2);
    putLe(out, static_cast<std::uint64_t>(layout.bitsPerPixel), 2);
    putLe(out, static_cast<std::uint32_t>(layout.compression), 4);
    putLe(out, pixelBytes, 4);
    putLe(out, 2835, 4); // 72 dots per inch
    putLe(out, 2835, 4);
    putLe(out, layout.palette.size(), 4);
    putLe(out, 0, 4);
    if (size == 40)
        return;
    const bool bitFields = layout.compression == BmpCompression::BitFields;
    // With other compressions the mask fields stay in the header but hold zero.
    const BmpMasks masks = bitFields ? effectiveMasks(layout) : BmpMasks{};
    putLe(out, masks.red, 4);
    putLe(out, masks.green, 4);
    putLe(out, masks.blue, 4);
    if (size == 52)
        return;
    putLe(out, masks.alpha, 4);
    if (size == 56)
        return;
    putLe(out, srgbColourSpace, 4);
    out.append(36 + 12, '\0'); // end points and gamma, unused for sRGB
    if (size == 108)
        return;
    putLe(out, 4, 4); // LCS_GM_IMAGES
    // Profile data, profile size and a reserved field, which bring the header to 124 bytes.
    out.append(12, '\0');
}

std::string headersAndPalette(const BmpLayout& layout, std::size_t pixelBytes)
{
    // Computed before anything is written because it stands in the file header. A two-colour
    // bitmap with the 40-byte header starts its pixels at 14 + 40 + 8 = 62.
    const std::size_t offset = bmpPixelDataOffset(layout);
    std::string out;
    out.reserve(offset);
    out += "BM";
    putLe(out, offset + pixelBytes, 4);
    putLe(out, 0, 4);
    putLe(out, offset, 4);
    if (layout.header == BmpHeader::Os2Core)
        putCoreHeader(out, layout);
    else
        putInfoHeader(out, layout, pixelBytes);
    if (masksAfterHeader(layout) != 0) {
        const BmpMasks masks = effectiveMasks(layout);
        putLe(out, masks.red, 4);
        putLe(out, masks.green, 4);
        putLe(out, masks.blue, 4);
    }
    // Palette entries are stored blue, green, red; all but the OS/2 form add a zero byte.
    for (const std::uint32_t colour : layout.palette) {
        putLe(out, colour & 0xFF, 1);
        putLe(out, (colour >> 8) & 0xFF, 1);
        putLe(out, (colour >> 16) & 0xFF, 1);
        if (layout.header != BmpHeader::Os2Core)
            putLe(out, 0, 1);
    }
    return out;
}

// Scales 0..255 to the mask's width, rounding to nearest, and moves it into place. For mask 0x7C00
// the top value is 31 and the shift 10: 128 becomes (128 * 31 + 127) / 255 = 16, stored as 0x4000.
// The bits of a mask must be adjacent. The 64-bit arithmetic leaves room for wide masks.
std::uint32_t packChannel(std::uint32_t value8, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = (std::uint64_t{1} << std::popcount(mask)) - 1;
    return static_cast<std::uint32_t>(((value8 * top + 127) / 255) << shift);
}

std::uint32_t packByMasks(std::uint32_t argb, const BmpMasks& masks)
{
    return packChannel((argb >> 16) & 0xFF, masks.red) | packChannel((argb >> 8) & 0xFF, masks.green) |
           packChannel(argb & 0xFF, masks.blue) | packChannel(argb >> 24, masks.alpha);
}

void packRow(std::string& row, const BmpLayout& layout, int y, const BmpPixelSource& pixel)
{
    const int bpp = layout.bitsPerPixel;
    // The buffer still holds the previous row, and indexed pixels are merged in with OR, so it
    // must be cleared; this also zeroes the padding.
    std::fill(row.begin(), row.end(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(row.data());
    if (isIndexed(layout)) {
        const int perByte = 8 / bpp;
        const std::uint32_t valueMask = (1u << bpp) - 1;
        for (int x = 0; x < layout.width; ++x) {
            // The leftmost pixel takes the highest bits: at 4 bits x = 0 shifts by 4 and x = 1 by
            // 0.
            const int shift = 8 - bpp * (x % perByte + 1);
            // The mask keeps an index that is too large from spilling into neighbouring pixels.
            bytes[x / perByte] |= static_cast<unsigned char>((pixel(x, y) & valueMask) << shift);
        }
        return;
    }
    const BmpMasks masks = layout.compression == BmpCompression::BitFields ? effectiveMasks(layout) : BmpMasks{};
    for (int x = 0; x < layout.width; ++x) {
        const std::uint32_t argb = pixel(x, y);
        if (bpp == 24) {
            bytes[3 * x] = static_cast<unsigned char>(argb);
            bytes[3 * x + 1] = static_cast<unsigned char>(argb >> 8);
            bytes[3 * x + 2] = static_cast<unsigned char>(argb >> 16);
            continue;
        }
        // Bit fields follow the layout's masks and plain 16-bit pixels are 5-5-5; plain 32-bit
        // pixels go out whole, which leaves alpha in the fourth byte.
        const std::uint32_t packed = layout.compression == BmpCompression::BitFields ? packByMasks(argb, masks)
                                     : bpp == 16 ? packByMasks(argb, {0x7C00, 0x03E0, 0x001F, 0})
                                                 : argb;
        const int bytesPerPixel = bpp / 8;
        for (int i = 0; i < bytesPerPixel; ++i)
            bytes[bytesPerPixel * x + i] = static_cast<unsigned char>(packed >> (8 * i));
    }
}

// Call only when isRle holds: whatever is not Rle8 is encoded as RLE4.
std::string compressedPixels(const BmpLayout& layout, const BmpPixelSource& pixel)
{
    if (layout.compression == BmpCompression::Rle8)
        return encodeRle8(layout.width, layout.height, pixel);
    return encodeRle4(layout.width, layout.height, pixel);
}

bool isRle(const BmpLayout& layout)
{
    return layout.compression == BmpCompression::Rle8 || layout.compression == BmpCompression::Rle4;
}

} // namespace

std::size_t bmpRowStride(int width, int bitsPerPixel)
{
    const std::size_t bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel);
    // Rounds up to whole 32-bit words: five 24-bit pixels are 120 bits, so the row takes 16 bytes,
    // one of them padding.
    return (bits + 31) / 32 * 4;
}

std::size_t bmpPixelDataOffset(const BmpLayout& layout)
{
    return fileHeaderSize + static_cast<std::size_t>(layout.header) + masksAfterHeader(layout) + paletteBytes(layout);
}

void writeBmp(std::ostream& out, const BmpLayout& layout, const BmpPixelSource& pixel)
{
    check(layout);
    if (isRle(layout)) {
        const std::string pixels = compressedPixels(layout, pixel);
        out << headersAndPalette(layout, pixels.size()) << pixels;
        return;
    }
    const std::size_t stride = bmpRowStride(layout.width, layout.bitsPerPixel);
    out << headersAndPalette(layout, stride * static_cast<std::size_t>(layout.height));
    std::string row(stride, '\0');
    for (int stored = 0; stored < layout.height; ++stored) {
        // With height 3 and bottom-up order, the stored rows 0, 1, 2 are picture rows 2, 1, 0.
        const int y = layout.rowOrder == BmpRowOrder::TopDown ? stored : layout.height - 1 - stored;
        packRow(row, layout, y, pixel);
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

std::string encodeBmp(const BmpLayout& layout, const BmpPixelSource& pixel)
{
    std::ostringstream out;
    writeBmp(out, layout, pixel);
    return std::move(out).str();
}

std::string encodeBmp(const BmpLayout& layout, const std::vector<std::uint32_t>& topDownPixels)
{
    // The size must match exactly, since the lambda below indexes the buffer without a check.
    if (topDownPixels.size() != static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height))
        throw std::invalid_argument("the buffer must hold width * height pixels");
    return encodeBmp(layout, [&](int x, int y) {
        return topDownPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.width) +
                             static_cast<std::size_t>(x)];
    });
}

void writeBmpFile(const std::filesystem::path& file, const BmpLayout& layout, const BmpPixelSource& pixel)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    writeBmp(out, layout, pixel);
    // Flushing here brings out write errors still hidden in the buffer; the stream's destructor
    // would swallow them.
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

std::string encodeBmpAroundPixelData(const BmpLayout& layout, std::string_view pixelData)
{
    check(layout);
    // The file size and image size fields count the given bytes, whatever they contain.
    return headersAndPalette(layout, pixelData.size()).append(pixelData);
}

} // namespace platform

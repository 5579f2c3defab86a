/*
 * Turns part of one stored bitmap row into 32-bit ARGB pixels, with a separate decoder for each
 * pixel layout. rowDecoderFor picks the decoder for an image, and the callable it returns can then
 * serve row after row, so setup such as the 16-bit table is done once. Decoders for indexed pixels
 * keep a pointer to the image's palette, so the image must outlive them and stay in place. Bounds
 * are the caller's task: the row must reach pixel firstX + count - 1 and the output must hold
 * count pixels.
 */
#include "platform/picture/DibRows.h"

#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

using Palette = std::array<std::uint32_t, 256>;

template <int Bits> std::uint32_t indexedPixel(const std::uint8_t* row, int x, const Palette& palette)
{
    constexpr int perByte = 8 / Bits;
    // The leftmost pixel sits in the highest bits: with 4 bits, x = 3 gives byte 1 and shift 8 - 4
    // * 2 = 0, the low half.
    const int shift = 8 - Bits * (x % perByte + 1);
    return palette[(row[x / perByte] >> shift) & ((1u << Bits) - 1)];
}

// Whole bytes at a time; only the pixels before the first and after the last
// whole byte of the window are taken one by one.
template <int Bits>
void decodeIndexedRow(const std::uint8_t* row, int firstX, int count, const Palette& palette,
                      std::uint32_t* __restrict out)
{
    constexpr int perByte = 8 / Bits;
    constexpr unsigned valueMask = (1u << Bits) - 1;
    int x = firstX;
    const int end = firstX + count;
    // With 1 bit, firstX 5 and count 14, this loop takes pixels 5 to 7, the next takes 8 to 15
    // from byte 1, and the last takes 16 to 18.
    for (; x < end && x % perByte != 0; ++x)
        *out++ = indexedPixel<Bits>(row, x, palette);
    for (const std::uint8_t* in = row + x / perByte; end - x >= perByte; x += perByte, out += perByte) {
        const unsigned byte = *in++;
        for (int k = 0; k < perByte; ++k)
            out[k] = palette[(byte >> (8 - Bits * (k + 1))) & valueMask];
    }
    for (; x < end; ++x)
        *out++ = indexedPixel<Bits>(row, x, palette);
}

void decodeRow8(const std::uint8_t* row, int firstX, int count, const Palette& palette, std::uint32_t* __restrict out)
{
    const std::uint8_t* in = row + firstX;
    for (int i = 0; i < count; ++i)
        out[i] = palette[in[i]];
}

// Every 16-bit value is looked up: one table serves any masks exactly.
void decodeRow16(const std::uint8_t* row, int firstX, int count, const std::uint32_t* table, std::uint32_t* out)
{
    const std::uint8_t* in = row + 2 * firstX;
    for (int i = 0; i < count; ++i)
        out[i] = table[in[2 * i] | in[2 * i + 1] << 8];
}

std::uint32_t load32(const std::uint8_t* in)
{
    std::uint32_t word;
    // A pixel may start at an unaligned address, so the word is copied, not read through a cast
    // pointer.
    std::memcpy(&word, in, 4);
    return word; // the pixel data is little-endian, as the hosts this runs on
}

std::uint32_t rgbAt(const std::uint8_t* in)
{
    return 0xFF000000u | std::uint32_t{in[2]} << 16 | std::uint32_t{in[1]} << 8 | in[0];
}

// Four pixels from three 32-bit words: far fewer loads than byte by byte.
void decodeRow24(const std::uint8_t* row, int firstX, int count, std::uint32_t* __restrict out)
{
    const std::uint8_t* in = row + 3 * static_cast<std::ptrdiff_t>(firstX);
    int i = 0;
    // Lowest byte first, the words hold B0 G0 R0 B1, G1 R1 B2 G2 and R2 B3 G3 R3. A neighbour's
    // blue that lands in a top byte needs no masking, because the OR with 0xFF000000 covers it.
    for (; count - i >= 4; i += 4, in += 12) {
        const std::uint32_t a = load32(in);
        const std::uint32_t b = load32(in + 4);
        const std::uint32_t c = load32(in + 8);
        out[i] = 0xFF000000u | a;
        out[i + 1] = 0xFF000000u | a >> 24 | b << 8;
        out[i + 2] = 0xFF000000u | b >> 16 | c << 16;
        out[i + 3] = 0xFF000000u | c >> 8;
    }
    // Up to three pixels remain; they are read by bytes, as load32 would go one byte past the last
    // pixel.
    for (; i < count; ++i, in += 3)
        out[i] = rgbAt(in);
}

// The usual layout, blue-green-red and an unused byte, straight through.
void decodeRow32Default(const std::uint8_t* row, int firstX, int count, std::uint32_t* out)
{
    const std::uint8_t* in = row + 4 * firstX;
    for (int i = 0; i < count; ++i)
        out[i] = 0xFF000000u | (load32(in + 4 * i) & 0x00FFFFFF);
}

void decodeRow32(const std::uint8_t* row, int firstX, int count, const PixelConverter& converter, std::uint32_t* out)
{
    const std::uint8_t* in = row + 4 * firstX;
    for (int i = 0; i < count; ++i)
        out[i] = converter.argb(load32(in + 4 * i));
}

std::shared_ptr<const std::vector<std::uint32_t>> table16(const ChannelMasks& masks)
{
    const PixelConverter converter(masks);
    // Shared because copying a std::function copies its closure, and this table takes 256 KiB.
    auto table = std::make_shared<std::vector<std::uint32_t>>(0x10000);
    for (std::uint32_t value = 0; value < 0x10000; ++value)
        (*table)[value] = converter.argb(value);
    return table;
}

RowDecoder indexedRowDecoder(const DibImage& image)
{
    const Palette* palette = &image.palette;
    switch (image.bitsPerPixel) {
    case 1:
        return [palette](const std::uint8_t* r, int x, int n, std::uint32_t* o) {
            decodeIndexedRow<1>(r, x, n, *palette, o);
        };
    case 2:
        return [palette](const std::uint8_t* r, int x, int n, std::uint32_t* o) {
            decodeIndexedRow<2>(r, x, n, *palette, o);
        };
    case 4:
        return [palette](const std::uint8_t* r, int x, int n, std::uint32_t* o) {
            decodeIndexedRow<4>(r, x, n, *palette, o);
        };
    default:
        return [palette](const std::uint8_t* r, int x, int n, std::uint32_t* o) { decodeRow8(r, x, n, *palette, o); };
    }
}

} // namespace

RowDecoder rowDecoderFor(const DibImage& image)
{
    switch (image.encoding) {
    case DibEncoding::Packed16: {
        auto table = table16(image.masks);
        return
            [table](const std::uint8_t* r, int x, int n, std::uint32_t* o) { decodeRow16(r, x, n, table->data(), o); };
    }
    case DibEncoding::Rgb24: return decodeRow24;
    case DibEncoding::Packed32:
        if (image.masks == defaultMasks(32))
            return decodeRow32Default;
        return [converter = PixelConverter(image.masks)](const std::uint8_t* r, int x, int n, std::uint32_t* o) {
            decodeRow32(r, x, n, converter, o);
        };
    default: return indexedRowDecoder(image);
    }
}

} // namespace platform

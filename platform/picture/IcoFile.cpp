/*
 * Picks one bitmap image out of an icon file and decodes windows of it. readIcoFile reads the
 * directory, ranks its entries, passes over PNG images and turns the first one left into an
 * IconImage, which records where colours and mask lie but holds no pixels. decodeIconWindow
 * therefore needs the same file again. It paints the colours first and then lets the mask clear
 * pixels, an order that matters because both write to the same target.
 */
#include "platform/picture/IcoFile.h"

#include "platform/picture/DibDecoder.h"
#include "platform/picture/DibHeader.h"
#include "platform/picture/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr std::uint16_t iconType = 1;
constexpr std::size_t directoryHeaderBytes = 6;
constexpr std::size_t directoryEntryBytes = 16;
constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct DirectoryEntry {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;

    std::int64_t area() const { return std::int64_t{width} * height; }
};

// A side of 0 in the directory stands for 256. Old icons leave the bit
// count 0 and give the colour count instead, 0 there meaning 256 or more.
DirectoryEntry readEntry(ByteReader& reader)
{
    DirectoryEntry entry;
    const auto side = [](std::uint8_t value) { return value == 0 ? 256 : int{value}; };
    entry.width = side(reader.u8());
    entry.height = side(reader.u8());
    const std::uint8_t colours = reader.u8();
    reader.skip(3); // reserved and planes
    entry.bitsPerPixel = reader.u16();
    // A count of 16 gives 4 bits and 17 gives 8. The result serves only to rank entries; decoding
    // goes by the depth in the bitmap's own header.
    if (entry.bitsPerPixel == 0)
        entry.bitsPerPixel = colours == 0 ? 8 : colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
    entry.size = reader.u32();
    entry.offset = reader.u32();
    return entry;
}

std::vector<DirectoryEntry> readDirectory(ByteSource& file)
{
    ByteReader header(file.readExactly(0, directoryHeaderBytes, PictureKind::Icon), PictureKind::Icon);
    // The operands of || run left to right, so the two words are read in file order.
    if (header.u16() != 0 || header.u16() != iconType)
        header.fail();
    const std::uint16_t count = header.u16();
    // Dividing the space after the header bounds the count before anything is allocated: a 38-byte
    // file has room for (38 - 6) / 16 = 2 entries, so a count of 3 fails.
    if (count == 0 || count > (file.size() - directoryHeaderBytes) / directoryEntryBytes)
        header.fail();
    ByteReader reader(file.readExactly(directoryHeaderBytes, count * directoryEntryBytes, PictureKind::Icon),
                      PictureKind::Icon);
    std::vector<DirectoryEntry> entries(count);
    for (DirectoryEntry& entry : entries) {
        entry = readEntry(reader);
        // The offset is tested first so that the subtraction cannot wrap. In a 100-byte file,
        // offset 90 with size 20 fails because only 10 bytes are left.
        if (entry.offset > file.size() || entry.size > file.size() - entry.offset)
            reader.fail();
    }
    return entries;
}

// Largest first, then deepest; among equals the first listed.
void rankEntries(std::vector<DirectoryEntry>& entries)
{
    // The sort must be stable, or entries equal in area and depth could lose their directory
    // order.
    std::stable_sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        if (a.area() != b.area())
            return a.area() > b.area();
        return a.bitsPerPixel > b.bitsPerPixel;
    });
}

bool isPng(ByteSource& file, const DirectoryEntry& entry)
{
    // Keeps the signature read inside the entry; so short an entry is left for the bitmap reader
    // to judge.
    if (entry.size < sizeof pngSignature)
        return false;
    const Bytes start = file.readExactly(entry.offset, sizeof pngSignature, PictureKind::Icon);
    return std::memcmp(start.data(), pngSignature, sizeof pngSignature) == 0;
}

IconImage readIconImage(ByteSource& file, const DirectoryEntry& entry)
{
    // Icons store the colours and the mask one above the other.
    const PackedDib dib = readPackedDib(file, entry.offset, entry.size, PictureKind::Icon, true);
    IconImage icon;
    icon.colours = dib.image;
    DibImage& image = icon.colours;
    // The mask's place is worked out from an uncompressed size, and applyMask counts rows from the
    // bottom, so neither form could be handled below.
    if (image.isRle() || image.topDown)
        failInvalid(PictureKind::Icon);
    // A 32-bit icon keeps alpha in the byte that bitmaps leave unused.
    if (image.bitsPerPixel == 32 && image.masks.alpha == 0 && image.masks == defaultMasks(32))
        image.masks.alpha = 0xFF000000;
    // Copying just the DibShape part keeps the width and the already halved height, so the usual
    // size functions can measure the mask once the depth is 1.
    DibShape maskShape = image;
    maskShape.bitsPerPixel = 1;
    icon.maskStride = storedRowBytes(maskShape);
    icon.maskAt = image.pixelsAt + image.pixelBytes;
    // The subtraction cannot wrap, as readPackedDib has already rejected pixels that exceed the
    // space. The mask counts only if it fits whole: a 32 by 32 mask takes 128 bytes, so 104 bytes
    // left over mean no mask.
    icon.hasMask = dib.bytesForPixels - image.pixelBytes >= uncompressedBytes(maskShape, PictureKind::Icon);
    if (!icon.hasMask && image.bitsPerPixel != 32)
        failInvalid(PictureKind::Icon);
    return icon;
}

bool maskBitAt(const std::uint8_t* row, int x) { return (row[x / 8] >> (7 - x % 8) & 1) != 0; }

Opacity applyMask(const IconImage& icon, ByteSource& file, const PixelRect& window, const PixelTarget& target)
{
    // Only the bytes the window touches are read. For x = 13 and width 10, firstByte is 1,
    // partBytes is 30 / 8 - 1 = 2 and firstBit is 5, so the loop tests bits 5 to 14 of those two
    // bytes.
    const std::size_t firstByte = static_cast<std::size_t>(window.x) / 8;
    const std::size_t partBytes =
        (static_cast<std::size_t>(window.x) + static_cast<std::size_t>(window.width) + 7) / 8 - firstByte;
    const int firstBit = window.x % 8;
    bool anyClear = false;
    for (int y = 0; y < window.height; ++y) {
        // Mask rows run bottom-up: with height 32, the picture's top row is stored row 31.
        const auto stored = static_cast<std::uint64_t>(icon.colours.height - 1 - (window.y + y));
        const std::uint8_t* row =
            file.readExactly(icon.maskAt + stored * icon.maskStride + firstByte, partBytes, PictureKind::Icon).data();
        std::uint32_t* out = target.row(y);
        for (int x = 0; x < window.width; ++x) {
            if (maskBitAt(row, firstBit + x)) {
                out[x] = 0;
                anyClear = true;
            }
        }
    }
    // The answer describes this window alone; another window of the same icon may differ.
    return anyClear ? Opacity::Transparent : Opacity::Opaque;
}

} // namespace

IconImage readIcoFile(ByteSource& file)
{
    std::vector<DirectoryEntry> entries = readDirectory(file);
    rankEntries(entries);
    // Entries are probed in ranked order and the search stops at the first that is not PNG, so
    // later ones cost no read. If that image proves invalid, no smaller one is tried.
    const auto chosen = std::find_if(entries.begin(), entries.end(),
                                     [&file](const DirectoryEntry& entry) { return !isPng(file, entry); });
    if (chosen == entries.end())
        failInvalid(PictureKind::Icon);
    return readIconImage(file, *chosen);
}

Opacity decodeIconWindow(const IconImage& icon, ByteSource& file, const PixelRect& window, const PixelTarget& target)
{
    const Opacity colours = decodeDibWindow(icon.colours, file, window, target, PictureKind::Icon);
    // A Transparent result from the colours stands, and the mask is then not consulted.
    if (colours == Opacity::Transparent || !icon.hasMask || window.isEmpty())
        return colours;
    return applyMask(icon, file, window, target);
}

} // namespace platform

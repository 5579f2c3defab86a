#pragma once

#include "platform/picture/ByteReader.h"
#include "platform/picture/DibShape.h"
#include "platform/picture/PictureKind.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// What an information header (and the masks that may follow it) says.
struct DibHeader : DibShape {
    std::uint32_t headerSize = 0;
    std::uint32_t imageSize = 0;   // 0: not given
    std::uint32_t coloursUsed = 0; // 0: as many as the bit count allows
    bool threeBytePalette = false; // the OS/2 1.x core header

    std::size_t paletteEntryBytes() const { return threeBytePalette ? 3 : 4; }
};

// Reads and checks the information header and a 40-byte header's masks, leaving the reader at the colour table.
// Takes OS/2 headers of 12, 16 and 64 bytes and Windows ones of 40, 52, 56, 108 and 124; a colour profile is never
// followed.
DibHeader readDibHeader(ByteReader& reader);

// The bytes of a packed bitmap's colour table: colours-used entries, or as many
// as the depth allows when that field is 0.
std::size_t colourTableBytes(const DibHeader& header);

// Bytes per stored row and for all rows of an uncompressed bitmap; a size
// that does not fit in memory's address range makes the picture not valid.
std::size_t storedRowBytes(const DibShape& shape);
std::size_t uncompressedBytes(const DibShape& shape, PictureKind kind);

} // namespace platform

#pragma once

#include "platform/picture/ByteReader.h"
#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"

#include <cstdint>
#include <optional>

namespace platform {

// Where a bitmap's parts lie around the reader that holds its head.
struct DibPlace {
    std::uint64_t origin = 0; // where the reader's first byte lies in the source
    std::uint64_t end = 0;    // where the bitmap ends, counted from origin
    // Where its pixels start, counted from origin; none: right after the
    // colour table, as a packed bitmap stores them.
    std::optional<std::uint64_t> pixelOffset;
    // An icon's image: stored twice its height, the colours above the mask.
    bool maskBelow = false;
};

// A bitmap whose headers and colour table have been read and checked, and
// whose pixel data is known to lie inside it.
struct PackedDib {
    DibImage image;                   // shaped by the header, with its palette and its pixels placed
    std::uint32_t imageSize = 0;      // as the header gives it; 0: not given
    std::uint64_t bytesForPixels = 0; // from pixelsAt to the bitmap's end
};

// Every bitmap's steps (file, icon image or metafile's): the information header at the reader's position, the
// shape, the colour table's bound and the table, then the pixel data, which must lie inside the bitmap (indices are
// checked where decoded). Throws the reader's kind's "not valid".
PackedDib readDib(ByteReader& reader, const DibPlace& place);

// Reads and checks the packed bitmap at [at, at + length) of `source`, as icons and metafile records store one (an
// information header, a colour table, then the pixels), reading only its head.
PackedDib readPackedDib(ByteSource& source, std::uint64_t at, std::uint64_t length, PictureKind kind,
                        bool maskBelow = false);

} // namespace platform

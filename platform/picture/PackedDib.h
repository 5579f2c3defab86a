#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibHeader.h"
#include "platform/picture/DibImage.h"

#include <cstdint>

namespace platform {

// A packed bitmap, as icons and metafile records store one: an information
// header, a colour table of colourTableBytes, then the pixels.
struct PackedDib {
    DibHeader header;
    DibImage image;                   // shaped by the header, with its palette; pixelsAt set
    std::uint64_t bytesForPixels = 0; // from pixelsAt to the packed bitmap's end
};

// Reads and checks the header and colour table of the packed bitmap at
// [at, at + length) of `source`, reading only its head. Throws the kind's
// "not valid" when they do not fit.
PackedDib readPackedDib(ByteSource& source, std::uint64_t at, std::uint64_t length, PictureKind kind);

} // namespace platform

#pragma once

#include "platform/picture/ByteReader.h"
#include "platform/picture/DibHeader.h"
#include "platform/picture/DibImage.h"

#include <cstddef>

namespace platform {

// The colour table at the reader's position, maybe shorter than the bit count allows; one the header calls longer
// is cut at roomBytes (where the pixel data starts). A colours-used count past bytesLeft is not valid.
void readPalette(ByteReader& reader, const DibHeader& header, std::uint64_t roomBytes, std::uint64_t bytesLeft,
                 DibImage& image);

// Whether an uncompressed indexed image has fewer palette entries than its
// bit count allows, so that its stored indices need checking.
bool hasShortPalette(const DibImage& image);

// Whether any of `count` pixels of a stored row part, from pixel firstX of its first byte on, holds an index past
// the palette. Only the pixels that show are checked: an index that is never seen costs no scan.
bool hasIndexPastPalette(const DibImage& image, const std::uint8_t* rowPart, int firstX, int count);

} // namespace platform

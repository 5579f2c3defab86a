#pragma once

#include "platform/picture/ByteReader.h"
#include "platform/picture/DibHeader.h"
#include "platform/picture/DibImage.h"

#include <cstddef>

namespace platform {

// Reads the colour table at the reader's position into image.palette. The
// table may hold fewer entries than the bit count allows; roomBytes is how
// much of the file lies between the table's start and the pixel data, so a
// table the header calls longer is cut there. A colours-used count that the
// file cannot hold makes the picture not valid.
void readPalette(ByteReader& reader, const DibHeader& header, std::size_t roomBytes, DibImage& image);

// Every stored index of an uncompressed indexed bitmap must name an entry of
// its palette; checked over the whole picture, not only the part shown, and
// only when the palette is shorter than the bit count allows.
void checkPaletteIndices(const DibImage& image, PictureKind kind);

} // namespace platform

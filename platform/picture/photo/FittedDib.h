#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/photo/PhotoPlan.h"

namespace platform {

// Decodes a checked bitmap scaled down as a fitting plan says, into `target`
// (the plan's visible pixels). Uncompressed rows without alpha are decoded a
// band at a time and scaled as they come, so the picture is never whole in
// memory; an RLE stream or an alpha channel (settled over the whole picture)
// is decoded whole first, within largestGatheredPixels.
Opacity decodeFittedDib(const DibImage& image, ByteSource& source, const PhotoPlan& plan, const PixelTarget& target,
                        PictureKind kind);

} // namespace platform

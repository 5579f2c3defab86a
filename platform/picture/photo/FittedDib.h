#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/photo/PhotoPlan.h"

namespace platform {

// A checked bitmap scaled down as the plan says: uncompressed rows without alpha a band at a time, never whole in
// memory; RLE or alpha (settled over the whole picture) decoded whole first, within largestGatheredPixels.
Opacity decodeFittedDib(const DibImage& image, ByteSource& source, const PhotoPlan& plan, const PixelTarget& target,
                        PictureKind kind);

} // namespace platform

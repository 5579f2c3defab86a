#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/DibImage.h"
#include "platform/picture/photo/PhotoPlan.h"

#include <functional>

namespace platform {

// The plan's stored part of a checked bitmap (the whole when fitted, the part that shows when filled) scaled as the
// plan says: uncompressed rows without alpha a band at a time, never whole in memory; RLE or alpha (settled over the
// part) decoded whole first, within largestGatheredPixels.
Opacity decodeFittedDib(const DibImage& image, ByteSource& source, const PhotoPlan& plan, const PixelTarget& target,
                        PictureKind kind);

// Decodes a window of a picture into the caller's memory.
using WindowDecode = std::function<void(const PixelRect& window, const PixelTarget& target)>;

// The plan's stored part decoded `bandRows` rows at a time (all of them where a decode settles something over the
// whole window) and scaled as the plan says; bands are held within largestGatheredPixels.
Opacity decodeScaledBands(const PhotoPlan& plan, const PixelTarget& target, int bandRows, const WindowDecode& decode,
                          PictureKind kind);

} // namespace platform

#pragma once

#include "platform/picture/ByteReader.h"
#include "platform/picture/photo/PhotoPlan.h"

namespace platform {

// The Orientation tag of an EXIF block's first image directory (a JPEG's APP1 data from "Exif\0\0" on). Anything
// not EXIF, cut short, missing or outside 1 to 8 gives Normal: a broken tag never keeps a photo from showing.
Orientation exifOrientation(Bytes app1);

} // namespace platform

#pragma once

#include "platform/picture/ByteReader.h"
#include "platform/picture/photo/PhotoPlan.h"

namespace platform {

// The orientation an EXIF block gives (the APP1 segment's data of a JPEG
// file, from its "Exif\0\0" on): the Orientation tag of the first image
// directory. A block that is not EXIF, is cut short, or holds no orientation
// or one outside 1 to 8 gives Normal: a broken tag never keeps a photo from
// showing.
Orientation exifOrientation(Bytes app1);

} // namespace platform

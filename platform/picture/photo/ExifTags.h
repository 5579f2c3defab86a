#pragma once

#include "platform/base/Regional.h"
#include "platform/picture/ByteReader.h"
#include "platform/picture/photo/PhotoPlan.h"

#include <optional>

namespace platform {

// What the program reads of an EXIF block: the Orientation of its first image directory and the DateTimeOriginal
// of the Exif directory that one points to. Anything broken, cut short, missing or out of range is left at its
// default (Normal, no date): a broken tag never keeps a photo from showing.
struct ExifTags {
    Orientation orientation = Orientation::Normal;
    std::optional<LocalDateTime> dateTaken;
};

// From a TIFF header on ("II" or "MM", 42, the first directory's offset), as HEIF stores it.
ExifTags readTiffTags(Bytes tiff);
// From a JPEG's APP1 data ("Exif\0\0", then the TIFF header); other APP1 blocks give the defaults.
ExifTags readExifTags(Bytes app1);

} // namespace platform

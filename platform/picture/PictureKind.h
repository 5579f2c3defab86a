#pragma once

#include <string_view>

namespace platform {

enum class PictureKind { Bitmap, Icon, Metafile, Jpeg, Png, WebP, Gif, Heif, Avif };

// The kind of picture a file name stands for, by the characters after its
// last "." (at most three, upper-cased): "BMP", "ICO", "WMF", "JPG" or "JPE"
// (.JPEG), "PNG", "WEB" (.WEBP), "GIF", "HEI" (.HEIC, .HEIF) or "AVI"
// (.AVIF). Anything else, the empty text included, throws
// InvalidGraphic::unknownExtension.
PictureKind pictureKindOf(std::string_view fullName);

// Whether pictures of the kind are photos: decoded by the photo readers, and
// scaled to fit the screen when asked.
bool isPhoto(PictureKind kind);

} // namespace platform

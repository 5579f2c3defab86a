#pragma once

#include <string_view>

namespace platform {

enum class PictureKind { Bitmap, Icon, Metafile, Jpeg, Png, WebP, Gif, Heif, Avif };

// By up to three characters after the last ".", upper-cased: "BMP", "ICO", "WMF", "JPG" or "JPE" (.JPEG), "PNG",
// "WEB" (.WEBP), "GIF", "HEI" (.HEIC, .HEIF), "AVI" (.AVIF). Else (empty too) throws InvalidGraphic::unknownExtension.
PictureKind pictureKindOf(std::string_view fullName);

// Whether pictures of the kind are photos: decoded by the photo readers, and scaled to fit the screen when asked.
bool isPhoto(PictureKind kind);

} // namespace platform

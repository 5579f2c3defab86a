#pragma once

#include <string_view>

namespace platform {

enum class PictureKind { Bitmap, Icon, Metafile, Jpeg, Png, WebP, Gif, Heif, Avif };

// Which kinds a name may be: the old program's only, or the photos too.
enum class PictureKinds { Old, WithPhotos };

// The old kinds by up to three characters after the last ".", upper-cased: "BMP", "ICO", "WMF" (".bmpx" is a
// bitmap). The photos by the whole extension, upper-cased: "JPG", "JPE", "JPEG", "PNG", "WEBP", "GIF", "HEIC",
// "HEIF", "AVIF" (".AVI" is none). Else (empty too) throws InvalidGraphic::unknownExtension with the three
// characters, as the old program did.
PictureKind pictureKindOf(std::string_view fullName, PictureKinds kinds = PictureKinds::WithPhotos);

// Whether pictures of the kind are photos: decoded by the photo readers, and scaled to fit the screen when asked.
bool isPhoto(PictureKind kind);

} // namespace platform

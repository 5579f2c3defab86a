#pragma once

#include <string_view>

namespace platform {

enum class PictureKind { Bitmap, Icon, Metafile };

// The kind of picture a file name stands for, by the characters after its
// last "." (at most three, upper-cased): "BMP", "ICO" or "WMF". Anything else,
// the empty text included, throws InvalidGraphic::unknownExtension.
PictureKind pictureKindOf(std::string_view fullName);

} // namespace platform

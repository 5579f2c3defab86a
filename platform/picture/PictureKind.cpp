#include "platform/picture/PictureKind.h"

#include "platform/base/Errors.h"
#include "platform/base/Utf8.h"

#include <string>

namespace platform {
namespace {

constexpr int extensionCharacters = 3;

// The first three characters after the last dot; a character is one UTF-8
// sequence, so a name in any script is never cut inside a letter.
std::string cutExtension(std::string_view fullName)
{
    const auto dot = fullName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string extension;
    int characters = 0;
    for (const char byte : fullName.substr(dot + 1)) {
        if (!isContinuationByte(byte) && ++characters > extensionCharacters)
            break;
        extension.push_back(byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte);
    }
    return extension;
}

} // namespace

PictureKind pictureKindOf(std::string_view fullName)
{
    const std::string extension = cutExtension(fullName);
    if (extension == "BMP")
        return PictureKind::Bitmap;
    if (extension == "ICO")
        return PictureKind::Icon;
    if (extension == "WMF")
        return PictureKind::Metafile;
    throw InvalidGraphic::unknownExtension(extension);
}

} // namespace platform

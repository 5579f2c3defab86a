/*
 * Finds a picture's kind from its file name alone, without looking at the contents. The name is
 * cut to the characters after its last dot, upper-cased, and compared with a fixed table; a miss
 * throws.
 */
#include "platform/picture/PictureKind.h"

#include "platform/base/Errors.h"
#include "platform/base/Utf8.h"

#include <array>
#include <string>
#include <utility>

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
        // Continuation bytes are not counted, so a third character of several bytes is kept whole
        // and the loop stops at the start of the fourth: "webp" gives "WEB".
        if (!isContinuationByte(byte) && ++characters > extensionCharacters)
            break;
        // Changes only ASCII letters; the bytes of longer UTF-8 sequences pass through as they
        // are.
        extension.push_back(byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte);
    }
    return extension;
}

// Keys must be upper case and at most three characters long, or no cut extension can equal them.
constexpr std::array<std::pair<std::string_view, PictureKind>, 10> kindsByExtension{{
    {"BMP", PictureKind::Bitmap},
    {"ICO", PictureKind::Icon},
    {"WMF", PictureKind::Metafile},
    {"JPG", PictureKind::Jpeg},
    {"JPE", PictureKind::Jpeg},
    {"PNG", PictureKind::Png},
    {"WEB", PictureKind::WebP},
    {"GIF", PictureKind::Gif},
    {"HEI", PictureKind::Heif},
    {"AVI", PictureKind::Avif},
}};

} // namespace

PictureKind pictureKindOf(std::string_view fullName)
{
    const std::string extension = cutExtension(fullName);
    for (const auto& [known, kind] : kindsByExtension) {
        if (extension == known)
            return kind;
    }
    throw InvalidGraphic::unknownExtension(extension);
}

bool isPhoto(PictureKind kind)
{
    return kind != PictureKind::Bitmap && kind != PictureKind::Icon && kind != PictureKind::Metafile;
}

} // namespace platform

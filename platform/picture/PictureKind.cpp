#include "platform/picture/PictureKind.h"

#include "platform/base/Errors.h"
#include "platform/base/Utf8.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr int extensionCharacters = 3;

char upperCase(char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte; }

// Everything after the last dot, upper-cased; empty without a dot.
std::string wholeExtension(std::string_view fullName)
{
    const auto dot = fullName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string extension(fullName.substr(dot + 1));
    for (char& byte : extension)
        byte = upperCase(byte);
    return extension;
}

// Its first three characters; a character is one UTF-8 sequence, so a name in any script is never cut inside a
// letter.
std::string oldExtension(std::string_view extension)
{
    std::string cut;
    int characters = 0;
    for (const char byte : extension) {
        if (!isContinuationByte(byte) && ++characters > extensionCharacters)
            break;
        cut.push_back(byte);
    }
    return cut;
}

// The old program's kinds, by the first three characters.
constexpr std::array<std::pair<std::string_view, PictureKind>, 3> oldKinds{{
    {"BMP", PictureKind::Bitmap},
    {"ICO", PictureKind::Icon},
    {"WMF", PictureKind::Metafile},
}};

// The photos, by the whole extension.
constexpr std::array<std::pair<std::string_view, PictureKind>, 9> photoKinds{{
    {"JPG", PictureKind::Jpeg},
    {"JPE", PictureKind::Jpeg},
    {"JPEG", PictureKind::Jpeg},
    {"PNG", PictureKind::Png},
    {"WEBP", PictureKind::WebP},
    {"GIF", PictureKind::Gif},
    {"HEIC", PictureKind::Heif},
    {"HEIF", PictureKind::Heif},
    {"AVIF", PictureKind::Avif},
}};

std::optional<PictureKind> lookUp(std::span<const std::pair<std::string_view, PictureKind>> kinds,
                                  std::string_view extension)
{
    for (const auto& [known, kind] : kinds) {
        if (extension == known)
            return kind;
    }
    return std::nullopt;
}

} // namespace

PictureKind pictureKindOf(std::string_view fullName, PictureKinds kinds)
{
    const std::string extension = wholeExtension(fullName);
    const std::string cut = oldExtension(extension);
    if (const auto kind = lookUp(oldKinds, cut))
        return *kind;
    if (kinds == PictureKinds::WithPhotos) {
        if (const auto kind = lookUp(photoKinds, extension))
            return *kind;
    }
    throw InvalidGraphic::unknownExtension(cut);
}

bool isPhoto(PictureKind kind)
{
    return kind != PictureKind::Bitmap && kind != PictureKind::Icon && kind != PictureKind::Metafile;
}

} // namespace platform

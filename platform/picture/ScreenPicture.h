#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <filesystem>
#include <string_view>

namespace platform {

// A picture as a screen shows it unscaled and centred: only the part that can
// be seen is decoded.
struct ScreenPicture {
    QSize size;     // the whole picture's size
    QRect visible;  // the part decoded, in picture coordinates
    QImage image;   // that part, in the screen's format (RGB32); premultiplied
                    // ARGB where the picture has transparent parts
};

// Loads a bitmap, icon or metafile for a screen of the given size. The kind
// comes from the extension of nameForMessages (InvalidGraphic when unknown);
// hostFile is the file to open (FileOpenError with nameForMessages when it
// cannot be opened, or is not a regular file). The picture is checked here
// as far as it shows (headers, the shown pixels, a whole RLE stream or
// metafile), so a bad picture fails now and never while it is drawn; on
// failure nothing has changed.
ScreenPicture loadScreenPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages,
                                QSize screen);

} // namespace platform

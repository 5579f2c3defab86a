#pragma once

#include "platform/picture/PixelWindow.h"
#include "platform/picture/ScreenPicture.h"

#include <functional>

namespace platform {

// Makes the screen picture of a picture of `pictureSize`: allocates the
// visible part in the screen's format and lets `decode` fill it.
using WindowDecoder = std::function<Opacity(const PixelRect& window, const PixelTarget& target)>;
ScreenPicture decodeForScreen(QSize pictureSize, QSize screen, const WindowDecoder& decode);

} // namespace platform

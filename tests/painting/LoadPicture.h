#pragma once

#include "platform/painting/ScreenPicture.h"
#include "platform/picture/PictureFit.h"

#include <QSize>

#include <filesystem>
#include <string_view>

namespace picture_testing {

// A whole load as the picture control makes it: the file opened, then decoded for the screen.
inline platform::ScreenPicture loadPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages,
                                           QSize screen, platform::PictureFit fit = platform::PictureFit::Unscaled)
{
    return platform::OpenedPicture(hostFile, nameForMessages).decode(screen, fit);
}

} // namespace picture_testing

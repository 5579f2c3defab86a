#pragma once

#include "platform/files/DosFileSystem.h"
#include "platform/files/FileListing.h"
#include "platform/widgets/PictureLoad.h"

#include <cstdint>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>

// The show's listing and its first picture, made before the window on a thread of the program's own (app/main),
// beside Qt's start and the forms. The show handler takes them for the same settings instead of making its own.
struct EarlyShow {
    // What the listing was made for.
    std::string mask;
    bool subfolders = false;
    std::string pathText;
    // The listing over a file system of its own, and a "Path" that failed.
    std::unique_ptr<platform::DosFileSystem> system;
    std::unique_ptr<platform::FileListing> listing;
    std::exception_ptr error;
    // The shuffled order's seed, drawn here so that the show takes the same first picture as the one decoded.
    std::optional<std::uint32_t> shuffleSeed;
    // The first picture's load for the screen, run to its end; none where it could not be made early.
    std::shared_ptr<platform::PictureLoad> picture;
};

// Ready once the thread is done with both; nothing in it where the early start was given up.
using EarlyShowResult = std::shared_future<std::shared_ptr<EarlyShow>>;

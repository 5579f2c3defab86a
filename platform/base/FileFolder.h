#pragma once

#include <filesystem>

namespace platform {

// The folder that holds the file: its path's parent, or "." for a bare name.
inline std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

} // namespace platform

#pragma once

#include <filesystem>

// The program's world on the host: the drive table (dosdevices/) and drive C (drive_c/, whose WINDOWS folder is the
// Windows directory). Read from the environment at each call, so tests can point XDG_DATA_HOME elsewhere.
namespace platform {

std::filesystem::path dataRoot();
std::filesystem::path driveTableFolder();
std::filesystem::path windowsDirectory();

} // namespace platform

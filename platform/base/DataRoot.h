#pragma once

#include <filesystem>

// Where the program keeps its world on the host: the data root holds the drive
// table (dosdevices/) and drive C (drive_c/), whose WINDOWS folder is the
// Windows directory. Read from the environment at each call, so tests can
// point XDG_DATA_HOME at a folder of their own.
namespace platform {

std::filesystem::path dataRoot();
std::filesystem::path driveTableFolder();
std::filesystem::path windowsDirectory();

} // namespace platform

#pragma once

#include "settings/SettingsOverrides.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class DosFileSystem;
}

// A saver run's options, which win over the settings file for that run:
// "-fit"/"-no-fit", "-fill", "-shuffle", "-subfolders", "-caption", "-every-monitor" (each with "-no-"), "-fade MS",
// "-delay S", "-mask TEXT" and "-folder PATH", with one dash or two, the value also after "=". "-fit" and "-no-fit"
// turn filling off too, so "-no-fit", "-fit" and "-fill" are the three sizes (as they are, fitted, filling); the last
// option given wins.
struct SaverOptions {
    settings::SettingsOverrides overrides;           // "-folder" here only when it was given in drive-letter form
    std::optional<std::filesystem::path> hostFolder; // "-folder" given as a host path, made absolute
};

// One of the options above without its value or with a value it does not take.
class SaverOptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options anywhere among the arguments; any other argument is left to the run mode and the target, or ignored
// as the old program ignored every argument but the first. Throws SaverOptionError.
SaverOptions readSaverOptions(const std::vector<std::string>& arguments);

// The overrides, a host folder in the drive-letter form the settings dialog writes ("h:\fotky"). Throws
// SaverOptionError when no drive holds it.
settings::SettingsOverrides resolveOverrides(const SaverOptions& options, const platform::DosFileSystem& files);

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Values given for one run (the command line's options) that win over the settings file's and are never written.
namespace settings {

struct SettingsOverrides {
    std::optional<bool> fit;
    std::optional<bool> fill;
    std::optional<bool> shuffle;
    std::optional<bool> subfolders;
    std::optional<bool> caption;
    std::optional<bool> everyMonitor;
    std::optional<std::int32_t> fade;  // milliseconds, 0 to SaverSettings::longestFade
    std::optional<std::int32_t> delay; // seconds
    std::optional<std::string> mask;   // the stored form (maskText)
    std::optional<std::string> path;   // drive-letter form, as "Path" holds it

    bool any() const
    {
        return fit || fill || shuffle || subfolders || caption || everyMonitor || fade || delay || mask || path;
    }
};

} // namespace settings

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A folder or file resolved from a drive-letter path: the drive, each name as
// the host stores it, and where it is on the host.
namespace platform {

struct DosPath {
    char drive = 'C';               // 'A' to 'Z'
    std::vector<std::string> names; // empty for the drive's root
    std::filesystem::path host;     // empty when the drive has no medium

    bool isRoot() const { return names.empty(); }
    // The system's own form: "C:\", "C:\Obrazky", "C:\WINDOWS\a.bmp".
    std::string text() const;
    // The folder that holds this one (the root for a root).
    DosPath parent() const;
    // One name further down, on the host and in the drive-letter form.
    DosPath child(const std::string& storedName) const;

    bool operator==(const DosPath&) const = default;
};

} // namespace platform

#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// The drive table: a folder of symbolic links named "a:" to "z:", each pointing at the host folder that is that
// drive's root. It is read afresh at every question, so users can add or re-point drives while the program runs.
namespace platform {

class DriveTable {
public:
    explicit DriveTable(std::filesystem::path folder);
    // The table of the data root (dosdevices/).
    static DriveTable ofDataRoot();

    const std::filesystem::path& folder() const { return folder_; }

    // The absolute host folder a drive's link points at, whether it is there
    // or not; nothing when the table has no link for the letter.
    std::optional<std::filesystem::path> target(char letter) const;
    // The drive's root on the host. Throws PathError::invalidDrive() without a
    // link, InOutError(21) when the link's target is missing (no medium).
    std::filesystem::path root(char letter) const;
    // The letters that have a link, 'A' to 'Z' in order.
    std::vector<char> letters() const;

private:
    std::filesystem::path folder_;
};

} // namespace platform

#pragma once

#include <string>
#include <vector>

// The first start on a machine: the data root with its drive table and the
// Windows directory, which gets the sample pictures.
namespace platform {

struct SampleFile {
    std::string name; // "Pruhy.bmp"
    std::string bytes;
};

// When the drive table is missing, makes it (c: -> ../drive_c, h: -> the home
// folder, z: -> /), makes drive_c/WINDOWS and copies the samples into it
// (files already there are kept). A table that exists, in whatever state, is
// left alone. Returns whether it made the table. Throws InOutError when the
// host refuses; a sample that cannot be copied (a full disk, a quota) is not
// left half-written and stops neither the other samples nor the table: its
// refusal is thrown once they are made.
bool createDataRootIfMissing(const std::vector<SampleFile>& samples);
// Whether the drive table is there, in whatever state.
bool driveTableExists();

} // namespace platform

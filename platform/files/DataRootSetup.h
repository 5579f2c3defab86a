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
// refusal is thrown once they are made, and the samples stay missing (below).
bool createDataRootIfMissing(const std::vector<SampleFile>& samples);
// Whether the drive table is there, in whatever state.
bool driveTableExists();

// Whether a first start could not copy every sample, and no start since has
// (the data root's file "samples-missing" says so).
bool samplesMissing();
// Then copies the samples that are not in the Windows directory, keeping
// every file there, and throws the first refusal as the first start does.
// Once the set is whole, samples that the user removes stay removed, and so
// does a Windows directory that the user removed.
void copyMissingSamples(const std::vector<SampleFile>& samples);

} // namespace platform

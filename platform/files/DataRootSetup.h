#pragma once

#include <string>
#include <vector>

// The first start on a machine: the data root, its drive table and the Windows directory with the samples.
namespace platform {

struct SampleFile {
    std::string name; // "Pruhy.bmp"
    std::string bytes;
};

// When the drive table is missing, makes it (c: -> ../drive_c, h: -> home,
// z: -> /), makes drive_c/WINDOWS and copies the samples into it, keeping files
// there; a table that exists, in whatever state, is left alone. Returns whether
// it made the table; throws InOutError when the host refuses. A sample that
// cannot be copied is not left half-written and stops nothing else: its refusal
// is thrown at the end, and the samples stay missing (below).
bool createDataRootIfMissing(const std::vector<SampleFile>& samples);
// Whether the drive table is there, in whatever state.
bool driveTableExists();

// Whether a first start could not copy every sample, and no start since has
// (the data root's file "samples-missing" says so).
bool samplesMissing();
// Then copies the samples missing from the Windows directory, keeping every file
// there, and throws the first refusal. Once the set is whole, samples (and a
// Windows directory) that the user removes stay removed.
void copyMissingSamples(const std::vector<SampleFile>& samples);

} // namespace platform

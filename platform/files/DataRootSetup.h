#pragma once

#include <string>
#include <vector>

// The first start on a machine: the data root, its drive table and the Windows directory with the samples.
namespace platform {

struct SampleFile {
    std::string name; // "Pruhy.bmp"
    std::string bytes;
};

// Without a drive table, makes it (c: -> ../drive_c, h: -> home, z: -> /) and drive_c/WINDOWS with the samples,
// keeping files there; an existing table, in any state, stays. Returns whether it made one; InOutError when the host
// refuses. A sample that cannot be copied is not left half-written and stops nothing: its refusal comes at the end.
bool createDataRootIfMissing(const std::vector<SampleFile>& samples);
// Whether the drive table is there, in whatever state.
bool driveTableExists();

// Whether a first start could not copy every sample, and no start since has
// (the data root's file "samples-missing" says so).
bool samplesMissing();
// Then copies the samples missing from the Windows directory, keeping every file there, and throws the first
// refusal. Once the set is whole, samples (and a Windows directory) that the user removes stay removed.
void copyMissingSamples(const std::vector<SampleFile>& samples);

} // namespace platform

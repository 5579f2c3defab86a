#pragma once

#include "platform/files/DataRootSetup.h"

#include <vector>

// The sample pictures built into the program (":/samples"), as the first
// start copies them into the Windows directory.
namespace app {

std::vector<platform::SampleFile> samplePictures();

} // namespace app

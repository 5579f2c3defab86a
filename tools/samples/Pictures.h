#pragma once

#include <string>
#include <vector>

// The sample pictures, drawn from patterns, gradients and shapes.
namespace samples {

struct PictureFile {
    std::string name;
    std::string bytes;
};

std::vector<PictureFile> drawSamplePictures();

} // namespace samples

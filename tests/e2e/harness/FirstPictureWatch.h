#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace e2e {

// What the screen showed at two places read at one moment: where only the saver's colour lies, and where its first
// picture comes.
struct TwoPlaces {
    std::uint32_t colourPlace;
    std::uint32_t picturePlace;
};

struct FirstPictureSeen {
    bool picture = false;    // the picture's place showed the picture
    bool bareColour = false; // before that, a sample had the colour without the picture
};

// Samples again and again, from now until the picture shows or the time is up.
FirstPictureSeen watchFirstPicture(const std::function<TwoPlaces()>& sample, std::uint32_t colour,
                                   std::uint32_t picture, std::chrono::milliseconds timeout);

} // namespace e2e

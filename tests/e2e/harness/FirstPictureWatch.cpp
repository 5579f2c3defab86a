/*
 * Polls a caller's screen reader without a pause, so that even a brief moment of colour without
 * the picture can be caught.
 */
#include "tests/e2e/harness/FirstPictureWatch.h"

namespace e2e {

FirstPictureSeen watchFirstPicture(const std::function<TwoPlaces()>& sample, std::uint32_t colour,
                                   std::uint32_t picture, std::chrono::milliseconds timeout)
{
    FirstPictureSeen seen;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!seen.picture && std::chrono::steady_clock::now() < deadline) {
        const TwoPlaces places = sample();
        seen.picture = places.picturePlace == picture;
        // Sticky: one sample with the colour but no picture is enough.
        seen.bareColour = seen.bareColour || (places.colourPlace == colour && !seen.picture);
    }
    return seen;
}

} // namespace e2e

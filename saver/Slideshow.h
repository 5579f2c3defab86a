#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The order of the pictures: the listing's entries one after another, the
// first again after the last.
class Slideshow {
public:
    void restart() { PictureIndex = 0; }
    std::uint16_t pictureIndex() const { return PictureIndex; }

    // The index of the entry to show next of a listing of `count` entries,
    // nothing when it has none. Moves on to the following entry, so that a
    // picture that fails to load does not stop the show.
    std::optional<std::size_t> takeNext(std::size_t count);

    // The listing's folder text, a backslash unless it ends in one, the entry.
    static std::string fullName(const std::string& folderText, const std::string& entry);

private:
    std::uint16_t PictureIndex = 0;
};

// The slideshow timer's period for a "Delay" in seconds: 0 to 120 seconds,
// else platform::RangeError.
int slideshowPeriod(std::int32_t delaySeconds);

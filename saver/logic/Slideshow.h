#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The order of the pictures: the listing's, the first again after the last; or, shuffled, rounds with each entry
// once in a new random order, and never the same entry twice in a row where rounds meet (of two entries or more).
// With several monitors each tick takes one entry per monitor in turn: where rounds meet, no entry comes again
// within a monitor count plus one of takes (as far as the entries allow), so no two monitors show one entry at
// once and no monitor shows one twice in a row.
class Slideshow {
public:
    // How many entries a tick takes (at least one).
    void setMonitors(std::size_t monitors);
    std::size_t monitors() const { return monitors_; }

    // Rounds from the next one on are drawn from a random source with this
    // seed (the program's comes from the system's random device).
    void shuffle(std::uint32_t seed);
    bool shuffled() const { return random_.has_value(); }

    void restart();
    // The place in the round of the entry to show next; in the listing's order that is the entry's own index.
    std::uint16_t pictureIndex() const { return PictureIndex; }

    // The index of the entry to show next of a listing of `count` entries, nothing when it has none. Moves on to
    // the following entry, so that a picture that fails to load does not stop the show.
    std::optional<std::size_t> takeNext(std::size_t count);
    // The index the `ahead`-th takeNext from now will give (1: the next), if nothing changes before; takes
    // nothing, and draws nothing from the random source.
    std::optional<std::size_t> peekNext(std::size_t count, std::size_t ahead = 1) const;

    // The listing's folder text, a backslash unless it ends in one, the entry.
    static std::string fullName(const std::string& folderText, const std::string& entry);

private:
    void newRound(std::size_t count);
    // Whether the entry was one of the last `takes` taken.
    bool takenWithin(std::size_t entry, std::size_t takes) const;

    std::uint16_t PictureIndex = 0;
    std::optional<std::mt19937> random_;
    // The shuffled round's entries, in the order they come.
    std::vector<std::size_t> round_;
    std::size_t monitors_ = 1;
    // The last entries taken, the latest first: no more than one per monitor.
    std::deque<std::size_t> recent_;
};

// The slideshow timer's period for a "Delay" in seconds: 0 to 120 seconds, else platform::RangeError.
int slideshowPeriod(std::int32_t delaySeconds);

#include "saver/logic/Slideshow.h"

#include "platform/base/Errors.h"

#include <algorithm>
#include <numeric>
#include <utility>

void Slideshow::shuffle(std::uint32_t seed)
{
    random_.emplace(seed);
    round_.clear();
}

void Slideshow::restart()
{
    PictureIndex = 0;
    round_.clear();
    lastShown_.reset();
}

std::optional<std::size_t> Slideshow::takeNext(std::size_t count)
{
    if (count < 1)
        return std::nullopt;
    // A listing that changed under the index (the folder was set again) starts over.
    if (PictureIndex >= count || (random_ && round_.size() != count))
        PictureIndex = 0;
    if (random_ && PictureIndex == 0)
        newRound(count);
    const std::size_t index = random_ ? round_[PictureIndex] : PictureIndex;
    ++PictureIndex;
    if (PictureIndex > count - 1)
        PictureIndex = 0;
    lastShown_ = index;
    return index;
}

void Slideshow::newRound(std::size_t count)
{
    round_.resize(count);
    std::iota(round_.begin(), round_.end(), std::size_t{0});
    std::shuffle(round_.begin(), round_.end(), *random_);
    // The round's first must not be the picture on the screen: it changes places with one of the others.
    if (count >= 2 && round_.front() == lastShown_) {
        std::uniform_int_distribution<std::size_t> other(1, count - 1);
        std::swap(round_.front(), round_[other(*random_)]);
    }
}

std::string Slideshow::fullName(const std::string& folderText, const std::string& entry)
{
    if (!folderText.empty() && folderText.back() == '\\')
        return folderText + entry;
    return folderText + "\\" + entry;
}

int slideshowPeriod(std::int32_t delaySeconds)
{
    if (delaySeconds < 0 || delaySeconds > 120)
        throw platform::RangeError();
    return delaySeconds * 1000;
}

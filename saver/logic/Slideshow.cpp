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

void Slideshow::setMonitors(std::size_t monitors)
{
    monitors_ = std::max<std::size_t>(monitors, 1);
    if (recent_.size() > monitors_)
        recent_.resize(monitors_);
}

void Slideshow::restart()
{
    PictureIndex = 0;
    round_.clear();
    recent_.clear();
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
    recent_.push_front(index);
    if (recent_.size() > monitors_)
        recent_.pop_back();
    return index;
}

std::optional<std::size_t> Slideshow::peekNext(std::size_t count, std::size_t ahead) const
{
    // The takes made on a copy: the random source's state goes with it, so the real draws stay as they are.
    Slideshow copy = *this;
    std::optional<std::size_t> index;
    for (std::size_t take = 0; take < std::max<std::size_t>(ahead, 1); ++take)
        index = copy.takeNext(count);
    return index;
}

void Slideshow::newRound(std::size_t count)
{
    round_.resize(count);
    std::iota(round_.begin(), round_.end(), std::size_t{0});
    std::shuffle(round_.begin(), round_.end(), *random_);
    // The round's first entries must not be on a screen still: where the round's place p is taken, the last
    // monitors - p takes before it may still show (the tick's earlier monitors, and p's own monitor). One that is
    // changes places with one of the later entries that is not, chosen at random.
    const std::size_t spread = std::min(monitors_, count - 1);
    std::vector<std::size_t> allowed;
    for (std::size_t place = 0; place < spread; ++place) {
        const std::size_t takes = spread - place;
        if (!takenWithin(round_[place], takes))
            continue;
        allowed.clear();
        for (std::size_t later = place + 1; later < count; ++later)
            if (!takenWithin(round_[later], takes))
                allowed.push_back(later);
        std::uniform_int_distribution<std::size_t> other(0, allowed.size() - 1);
        std::swap(round_[place], round_[allowed[other(*random_)]]);
    }
}

bool Slideshow::takenWithin(std::size_t entry, std::size_t takes) const
{
    const auto end = recent_.begin() + static_cast<std::ptrdiff_t>(std::min(takes, recent_.size()));
    return std::find(recent_.begin(), end, entry) != end;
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

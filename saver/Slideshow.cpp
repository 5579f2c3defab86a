/*
 * Keeps the show's place in the listing between calls, and turns settings and entry names into a
 * timer period and paths.
 */
#include "saver/Slideshow.h"

#include "platform/base/Errors.h"

std::optional<std::size_t> Slideshow::takeNext(std::size_t count)
{
    if (count < 1)
        return std::nullopt;
    // A listing that changed under the index (the folder was set again) starts over.
    if (PictureIndex >= count)
        PictureIndex = 0;
    const std::size_t index = PictureIndex;
    ++PictureIndex;
    // With three entries, successive calls return 0, 1, 2, 0; count is at least 1 here, so the
    // subtraction cannot wrap.
    if (PictureIndex > count - 1)
        PictureIndex = 0;
    return index;
}

std::string Slideshow::fullName(const std::string& folderText, const std::string& entry)
{
    // back() needs a non-empty string, hence the order of the tests.
    if (!folderText.empty() && folderText.back() == '\\')
        return folderText + entry;
    return folderText + "\\" + entry;
}

int slideshowPeriod(std::int32_t delaySeconds)
{
    if (delaySeconds < 0 || delaySeconds > 120)
        throw platform::RangeError();
    // At most 120000; 0 stays 0, which the Timer takes as no ticks.
    return delaySeconds * 1000;
}

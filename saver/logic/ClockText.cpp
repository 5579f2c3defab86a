#include "saver/logic/ClockText.h"

#include "platform/base/Utf8.h"

std::string clockText(const std::string& longTimeText)
{
    std::size_t end = longTimeText.size();
    for (int characters = 0; characters < 3 && end > 0; ++characters) {
        --end;
        // Step back over UTF-8 continuation bytes to the character's start.
        while (end > 0 && platform::isContinuationByte(longTimeText[end]))
            --end;
    }
    return longTimeText.substr(0, end);
}

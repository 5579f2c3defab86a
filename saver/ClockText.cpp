#include "saver/ClockText.h"

std::string clockText(const std::string& longTimeText)
{
    std::size_t end = longTimeText.size();
    for (int characters = 0; characters < 3 && end > 0; ++characters) {
        --end;
        // Step back over UTF-8 continuation bytes to the character's start.
        while (end > 0 && (static_cast<unsigned char>(longTimeText[end]) & 0xC0) == 0x80)
            --end;
    }
    return longTimeText.substr(0, end);
}

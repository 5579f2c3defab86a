#pragma once

#include <string>
#include <string_view>

// Names compared without regard to case for ASCII, Latin-1, Latin Extended-A (Czech), Greek and Cyrillic; every
// such comparison goes through here. Bytes that are not valid UTF-8 stay as they are and compare by value.
namespace platform {

// The lower-case form of a UTF-8 text ("Čáp.BMP" -> "čáp.bmp").
std::string lowerCaseText(std::string_view text);

bool sameNameIgnoringCase(std::string_view left, std::string_view right);

// The order of sorted name lists: accented letters sort with their base (a, á, b, c, č, d), then by case, then by
// bytes, so it is total and the same every run. Negative, zero or positive like strcmp.
int compareNames(std::string_view left, std::string_view right);

struct NameOrder {
    bool operator()(std::string_view left, std::string_view right) const { return compareNames(left, right) < 0; }
};

} // namespace platform

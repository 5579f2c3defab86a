#pragma once

#include <string>
#include <string_view>

// How the program compares file and folder names: without regard to case, for
// ASCII, Latin-1, Latin Extended-A (Czech and the other Central European
// letters), Greek and Cyrillic. Every case-insensitive comparison of names in
// the program goes through here. Bytes that are not valid UTF-8 stay as they
// are and compare by their value.
namespace platform {

// The lower-case form of a UTF-8 text ("Čáp.BMP" -> "čáp.bmp").
std::string lowerCaseText(std::string_view text);

// Whether two names are the same without regard to case.
bool sameNameIgnoringCase(std::string_view left, std::string_view right);

// The order of sorted lists of names: letters with and without accents sort
// together (a, á, b, c, č, d), then case-insensitively, and names that still tie
// by their bytes, so the order is total and the same on every run.
// Negative, zero or positive like strcmp.
int compareNames(std::string_view left, std::string_view right);

struct NameOrder {
    bool operator()(std::string_view left, std::string_view right) const { return compareNames(left, right) < 0; }
};

} // namespace platform

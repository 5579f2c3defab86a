#pragma once

#include <string>
#include <string_view>
#include <vector>

// The old system's masks: wildcard patterns joined by ';' ("*.bmp;*.dib"), case ignored; '*' is any run (dots too),
// '?' one character. A pattern ending in ".*" also takes names without a dot ("*.*" takes all); one ending in a
// single '.' takes only names without a dot.
namespace platform {

class FileMask {
public:
    explicit FileMask(std::string_view text = "*.*");

    const std::string& text() const { return text_; }
    bool matches(std::string_view name) const;

private:
    std::string text_;
    std::vector<std::u32string> patterns_;
};

// Whether a path part is a mask rather than a name: it holds '*' or '?'.
bool looksLikeMask(std::string_view part);

} // namespace platform

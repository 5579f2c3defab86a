#pragma once

#include <string>
#include <string_view>
#include <vector>

// A file-name mask as the old system read them: one or more wildcard patterns
// joined by ';' ("*.bmp;*.dib"), each matched without regard to case.
// '*' stands for any run of characters (dots too), '?' for exactly one; a
// pattern ending in ".*" also takes names without a dot ("*.*" takes every
// name), and one ending in a single '.' takes only names without a dot.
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

/*
 * Checks how a typed path is split into a drive, a mark for starting at the root, and its names.
 * The splitting works on text alone, so dots, masks and odd characters come through as plain
 * names.
 */
#include "platform/files/PathText.h"

#include <gtest/gtest.h>

namespace files_test {
namespace {

// The text to parse, then the expected parts. A missing drive is nullopt, not a default letter.
struct ParseCase {
    std::string text;
    std::optional<char> drive;
    bool fromRoot;
    std::vector<std::string> names;
    bool endsWithSeparator;
};

TEST(PathTextTest, SplitsDriveRootAndNames)
{
    // The drive letter is upper-cased, and both slashes separate, with runs of them counting as
    // one. "1:" is no drive and stays a name, and "c" without a colon is a name too. The last text
    // gets its length of 6 so that the NUL inside the name isn't taken as its end.
    const ParseCase cases[] = {
        {"", std::nullopt, false, {}, false},
        {"C:\\", 'C', true, {}, true},
        {"c:", 'C', false, {}, false},
        {"c:pics", 'C', false, {"pics"}, false},
        {"c:\\pics\\", 'C', true, {"pics"}, true},
        {"z:/a//b\\\\c", 'Z', true, {"a", "b", "c"}, false},
        {"\\..\\.\\x", std::nullopt, true, {"..", ".", "x"}, false},
        {"pics\\*.bmp;*.gif", std::nullopt, false, {"pics", "*.bmp;*.gif"}, false},
        {"1:\\x", std::nullopt, false, {"1:", "x"}, false},
        {"c", std::nullopt, false, {"c"}, false},
        {std::string(255, '\\'), std::nullopt, true, {}, true},
        {std::string("c:\\a\0b", 6), 'C', true, {std::string("a\0b", 3)}, false},
    };
    for (const auto& c : cases) {
        const auto parsed = platform::PathText::parse(c.text);
        EXPECT_EQ(parsed.drive, c.drive) << c.text;
        EXPECT_EQ(parsed.fromRoot, c.fromRoot) << c.text;
        EXPECT_EQ(parsed.names, c.names) << c.text;
        EXPECT_EQ(parsed.endsWithSeparator, c.endsWithSeparator) << c.text;
    }
}

} // namespace
} // namespace files_test

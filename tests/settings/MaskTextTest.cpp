/*
 * Checks the mask setting in both directions: maskPatterns splits a text into file patterns, and
 * maskText joins patterns into the form that is stored. Semicolons, commas, spaces and tabs all
 * separate, and a run of them gives no empty pattern.
 */
#include "settings/MaskText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MaskCase {
    const char* text;
    std::vector<std::string> patterns;
};

class MaskTextTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskTextTest, NamesItsPatternsAndStoresThemJoined)
{
    const MaskCase& c = GetParam();
    const std::vector<std::string> patterns = settings::maskPatterns(c.text);
    EXPECT_EQ(patterns, c.patterns) << c.text;
    // The stored form reads back as the same patterns.
    EXPECT_EQ(settings::maskPatterns(settings::maskText(patterns)), c.patterns) << c.text;
}

using P = std::vector<std::string>;
// A word without dot or wildcard counts as an extension, so jpg becomes *.jpg and even README
// becomes *.README. A leading dot works alike, .PNG giving *.PNG, but a lone dot stays, and so
// does a text with a later dot, such as photo.jpg or x.
INSTANTIATE_TEST_SUITE_P(
    Texts, MaskTextTest,
    testing::Values(MaskCase{"", P{}}, MaskCase{" ;, \t;", P{}}, MaskCase{"*.BMP", P{"*.BMP"}},
                    MaskCase{"*.jpg;*.png", P{"*.jpg", "*.png"}}, MaskCase{"*.jpg, *.png", P{"*.jpg", "*.png"}},
                    MaskCase{"jpg png\theic", P{"*.jpg", "*.png", "*.heic"}},
                    MaskCase{"jpg, .PNG;;", P{"*.jpg", "*.PNG"}}, MaskCase{"photo.jpg", P{"photo.jpg"}},
                    MaskCase{"IMG_?.jpg *", P{"IMG_?.jpg", "*"}}, MaskCase{"README", P{"*.README"}},
                    MaskCase{". x.", P{".", "x."}}, MaskCase{"*.*", P{"*.*"}}));

TEST(MaskTextJoin, JoinsWithSemicolonsOnly)
{
    EXPECT_EQ(settings::maskText({}), "");
    EXPECT_EQ(settings::maskText({"*.jpg"}), "*.jpg");
    EXPECT_EQ(settings::maskText({"*.jpg", "*.heic", "a.bmp"}), "*.jpg;*.heic;a.bmp");
}

} // namespace

/*
 * Runs tables of texts through parseWindowId, and of argument lists with an environment value
 * through selectSaverTarget, and compares the id, the target or the thrown error. Ids in arguments
 * and in the environment are held to the same limits: the rows that must throw use the kinds of
 * text the id test turns down. The tests share no state, so a new case is one more row.
 */
#include "platform/host/SaverTarget.h"
#include "tests/support/ShownArguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = SaverTarget::Kind;

// The whole text has to be the number: 0xffffffff passes, one more is refused, and so are zero in
// either base, signs, spaces and trailing letters. "0x-5" catches a parser that strips the prefix
// and hands the rest to strtoul, which takes a minus sign.
TEST(WindowId, HexAndDecimalWithin32BitsButNoOtherText)
{
    const struct {
        const char* text;
        std::optional<std::uint32_t> id;
    } cases[] = {
        {"0x1a00007", 0x1a00007},     {"0X1A00007", 0x1a00007},
        {"27262983", 27262983u},      {"0xffffffff", 0xffffffffu},
        {"4294967295", 0xffffffffu},  {"0x100000000", std::nullopt},
        {"4294967296", std::nullopt}, {"0", std::nullopt},
        {"0x0", std::nullopt},        {"0x", std::nullopt},
        {"", std::nullopt},           {"-5", std::nullopt},
        {"+5", std::nullopt},         {"0x-5", std::nullopt},
        {"12abc", std::nullopt},      {"abc", std::nullopt},
        {" 12", std::nullopt},        {"12 ", std::nullopt},
        {"0x1g", std::nullopt},       {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseWindowId(c.text), c.id) << "\"" << c.text << "\"";
}

// A window id option beats the environment (42 wins over 0x400008), and an empty variable counts
// like an unset one: both give the root window.
TEST(SaverTarget, TheFirstArgumentPicksTheWindowToDrawIn)
{
    const struct {
        std::vector<std::string> arguments;
        const char* environment; // XSCREENSAVER_WINDOW
        SaverTarget target;
    } cases[] = {
        {{"--root"}, "0x400008", {Kind::Window, 0x400008}},
        {{"-root"}, "0x400008", {Kind::Window, 0x400008}},
        {{"-root"}, "4194312", {Kind::Window, 4194312}},
        {{"-root"}, nullptr, {Kind::RootWindow, 0}},
        {{"--root"}, "", {Kind::RootWindow, 0}},
        {{"-window-id", "0x2a"}, nullptr, {Kind::Window, 0x2a}},
        {{"--window-id", "42"}, "0x400008", {Kind::Window, 42}},
        {{"--window-id=0x2a"}, nullptr, {Kind::Window, 0x2a}},
        {{"-window-id=42", "7"}, nullptr, {Kind::Window, 42}},
        // Only the first argument counts, and only these exact options.
        {{"/s"}, "0x400008", {Kind::FullScreen, 0}},
        {{}, "0x400008", {Kind::FullScreen, 0}},
        {{"/s", "-root"}, "0x400008", {Kind::FullScreen, 0}},
        {{"/s", "--window-id", "42"}, nullptr, {Kind::FullScreen, 0}},
        {{"---root"}, "0x400008", {Kind::FullScreen, 0}},
        {{"-ROOT"}, "0x400008", {Kind::FullScreen, 0}},
        {{"-rootx"}, "0x400008", {Kind::FullScreen, 0}},
        {{"--window-idx", "42"}, nullptr, {Kind::FullScreen, 0}},
        {{"/c"}, "0x400008", {Kind::FullScreen, 0}},
    };
    // "(unset)" keeps a null variable apart from an empty one in the failure text.
    for (const auto& c : cases)
        EXPECT_EQ(selectSaverTarget(c.arguments, c.environment), c.target)
            << testing_support::shownArguments(c.arguments)
            << " XSCREENSAVER_WINDOW=" << (c.environment ? c.environment : "(unset)");
}

// A bad id throws instead of falling back to another target: "-window-id 0" fails even though the
// environment holds a usable id.
TEST(SaverTarget, AnIdThatNamesNoWindowIsRefused)
{
    const struct {
        std::vector<std::string> arguments;
        const char* environment;
    } cases[] = {
        {{"--root"}, "window"},
        {{"-root"}, "0"},
        {{"-root"}, "0x"},
        {{"--window-id"}, nullptr},
        {{"-window-id", ""}, nullptr},
        {{"-window-id", "x"}, nullptr},
        {{"--window-id="}, nullptr},
        {{"--window-id=-1"}, nullptr},
        {{"-window-id", "0"}, "0x400008"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(selectSaverTarget(c.arguments, c.environment), SaverTargetError)
            << testing_support::shownArguments(c.arguments);
}

} // namespace

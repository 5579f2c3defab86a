/*
 * Checks two decisions made from plain strings: which run the arguments select, and whether the X
 * display is needed. Each is a table whose rows go through selectRunMode or
 * platform::usesXDisplay, with the row's input printed on a mismatch. The Qt platform and Wayland
 * display are passed in as values, so the tests need not change the environment.
 */
#include "platform/host/DisplayCheck.h"
#include "app/RunMode.h"
#include "tests/support/ShownArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The saver is the fallback for an empty list and for every form not known exactly. The slash
// forms take either case, the double-dash words do not: "/C" is Setup but "--HELP" is Saver.
TEST(RunMode, OnlyTheFirstArgumentAndOnlyItsExactFormsPickTheRun)
{
    const struct {
        std::vector<std::string> arguments;
        RunMode mode;
    } cases[] = {
        {{}, RunMode::Saver},
        {{"/s"}, RunMode::Saver},
        {{"/S"}, RunMode::Saver},
        {{"/c"}, RunMode::Setup},
        {{"/C"}, RunMode::Setup},
        {{"--help"}, RunMode::Help},
        {{"--version"}, RunMode::Version},
        {{"--options"}, RunMode::Options},
        {{"--options", "/c"}, RunMode::Options},
        {{"/s", "--options"}, RunMode::Saver},
        {{"-options"}, RunMode::Saver},
        {{"--help", "/c"}, RunMode::Help},
        {{"/s", "/c"}, RunMode::Saver},
        {{"/s", "--help"}, RunMode::Saver},
        {{"/s", "--version"}, RunMode::Saver},
        {{"-c"}, RunMode::Saver},
        {{"c"}, RunMode::Saver},
        {{"/c:1234"}, RunMode::Saver},
        {{"/p"}, RunMode::Saver},
        {{"-help"}, RunMode::Saver},
        {{"-h"}, RunMode::Saver},
        {{"--HELP"}, RunMode::Saver},
        {{"--help=1"}, RunMode::Saver},
        {{"-version"}, RunMode::Saver},
        {{"--versions"}, RunMode::Saver},
        {{"/c", "/s"}, RunMode::Setup},
        {{"-reverse", "/c"}, RunMode::Saver},
        {{" /c"}, RunMode::Saver},
        {{""}, RunMode::Saver},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectRunMode(c.arguments), c.mode) << testing_support::shownArguments(c.arguments);
}

// These reach the saver through that fallback, so a new mode must not claim any of them as a first
// argument.
TEST(RunMode, TheDaemonsArgumentsSelectTheSaver)
{
    // The first element spells out its type so that the list's type can be deduced; the bare
    // braces after it follow.
    for (const auto& arguments :
         {std::vector<std::string>{"--root"}, {"-root"}, {"-window-id", "42"}, {"--window-id", "42"}})
        EXPECT_EQ(selectRunMode(arguments), RunMode::Saver) << testing_support::shownArguments(arguments);
}

// A Qt platform that is given decides alone, by its first entry up to a ";" or ":", which must be
// exactly "xcb": "xcb;wayland" needs X, "wayland;xcb" and "xcbx" do not. Only when it is empty
// does the Wayland display count.
TEST(DisplayCheck, TheXDisplayIsNeededUnlessQtIsToldOtherwiseOrAWaylandSessionRuns)
{
    const struct {
        const char* qtPlatform;
        const char* waylandDisplay;
        bool usesX;
    } cases[] = {
        {"", "", true},
        {"xcb", "", true},
        {"xcb", "wayland-0", true},
        {"xcb;wayland", "wayland-0", true},
        {"xcb:nograb", "", true},
        {"", "wayland-0", false},
        {"wayland", "", false},
        {"wayland;xcb", "", false},
        {"offscreen", "", false},
        {"xcbx", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::usesXDisplay(c.qtPlatform, c.waylandDisplay), c.usesX)
            << "QT_QPA_PLATFORM=" << c.qtPlatform << " WAYLAND_DISPLAY=" << c.waylandDisplay;
}

} // namespace

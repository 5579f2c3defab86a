/*
 * Tests the first argument by whole-string matches, so "/s" simply falls through to the saver.
 */
#include "app/RunMode.h"

RunMode selectRunMode(const std::vector<std::string>& arguments)
{
    // front() below needs at least one argument.
    if (arguments.empty())
        return RunMode::Saver;
    const std::string& first = arguments.front();
    if (first == "/c" || first == "/C")
        return RunMode::Setup;
    if (first == "--options")
        return RunMode::Options;
    if (first == "--help")
        return RunMode::Help;
    if (first == "--version")
        return RunMode::Version;
    return RunMode::Saver;
}

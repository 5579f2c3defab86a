/*
 * Turns the first command-line argument, and for the root options an environment value, into the
 * place to draw. Both ways to a window id end in one strict parser, whose refusal becomes an
 * exception naming where the text came from. An argument that is no target option gives the
 * default full-screen target.
 */
#include "platform/host/SaverTarget.h"

#include <charconv>
#include <limits>

namespace {

bool isRootOption(std::string_view argument) { return argument == "--root" || argument == "-root"; }

// "--window-id" / "-window-id", alone or with "=ID"; the value comes back when it is part of the argument.
bool isWindowIdOption(std::string_view argument, std::optional<std::string_view>& inlineValue)
{
    for (const std::string_view option : {"--window-id", "-window-id"}) {
        if (argument == option)
            return true;
        // The '=' must follow directly, so "--window-identity" is not taken for this option.
        // "--window-id=" does match, with an empty value that parseWindowId() refuses.
        if (argument.size() > option.size() && argument.substr(0, option.size()) == option &&
            argument[option.size()] == '=') {
            inlineValue = argument.substr(option.size() + 1);
            return true;
        }
    }
    return false;
}

SaverTarget windowTarget(std::string_view text, std::string_view origin)
{
    const auto id = parseWindowId(text);
    if (!id)
        throw SaverTargetError(std::string(origin) + ": \"" + std::string(text) + "\" is no window id");
    return {SaverTarget::Kind::Window, *id};
}

} // namespace

std::optional<std::uint32_t> parseWindowId(std::string_view text)
{
    int base = 10;
    // A bare "0x" is too short for the prefix, stays decimal and fails at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // from_chars would take a sign; ids have none.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Stopping early means trailing text, as in "12ab"; a number beyond 64 bits comes back as an
    // error.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // 4294967295 is the largest id taken; 4294967296 still fits the 64-bit value and is refused
    // here.
    if (value == 0 || value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

SaverTarget selectSaverTarget(const std::vector<std::string>& arguments, const char* xscreensaverWindow)
{
    if (arguments.empty())
        return {};
    const std::string_view first = arguments.front();
    if (isRootOption(first)) {
        if (!xscreensaverWindow || !*xscreensaverWindow)
            return {SaverTarget::Kind::RootWindow, 0};
        return windowTarget(xscreensaverWindow, "XSCREENSAVER_WINDOW");
    }
    std::optional<std::string_view> inlineValue;
    if (isWindowIdOption(first, inlineValue)) {
        // Only the option's name goes into the message: "--window-id=abc" is reported as
        // --window-id: "abc" is no window id.
        if (inlineValue)
            return windowTarget(*inlineValue, first.substr(0, first.find('=')));
        if (arguments.size() < 2)
            throw SaverTargetError(std::string(first) + " needs a window id");
        return windowTarget(arguments[1], first);
    }
    return {};
}

/*
 * Turns the saver's command-line options into setting overrides in two steps. readSaverOptions
 * walks the arguments once, splits each dashed one into name and value and looks it up in two
 * tables, the switches and the options with a value; what matches neither is skipped. A host
 * folder stays as it is until resolveOverrides, which needs a DosFileSystem to find its drive. Bad
 * input leaves as a SaverOptionError whose text begins with the option.
 */
#include "app/SaverOptions.h"

#include "platform/base/NameFolding.h"
#include "platform/files/DosFileSystem.h"
#include "settings/MaskText.h"
#include "settings/SaverSettings.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

using Overrides = settings::SettingsOverrides;

using Switch = std::optional<bool> Overrides::*;

// A switch, and the one that it also turns off, given on or off: fitting is not filling, and a picture neither fitted
// nor filling is as it is, so each of the three sizes is one option.
struct SwitchOption {
    std::string_view name;
    Switch member;
    Switch alsoOff;
};

constexpr std::array<SwitchOption, 6> switches{{
    {"fit", &Overrides::fit, &Overrides::fill},
    {"fill", &Overrides::fill, nullptr},
    {"shuffle", &Overrides::shuffle, nullptr},
    {"subfolders", &Overrides::subfolders, nullptr},
    {"caption", &Overrides::caption, nullptr},
    {"every-monitor", &Overrides::everyMonitor, nullptr},
}};

// Each name needs its branch in takeValue, which treats whatever is not fade, delay or mask as the
// folder.
constexpr std::array<std::string_view, 4> valueOptions{"fade", "delay", "mask", "folder"};

// An option as typed (without "=value"), its name without the dashes, and its value when it came after "=".
struct Spelling {
    // Views into the argument: a Spelling must not outlive that string.
    std::string_view typed;
    std::string_view name;
    std::optional<std::string_view> inlineValue;
};

// Splits at the first "=": "--fade=1500" gives typed "--fade", name "fade" and value "1500", while
// "-mask=" has an empty value rather than none. A lone "-" is no option.
std::optional<Spelling> optionSpelling(std::string_view argument)
{
    if (argument.size() < 2 || argument[0] != '-')
        return std::nullopt;
    Spelling spelling{argument, argument.substr(argument[1] == '-' ? 2 : 1), std::nullopt};
    if (const auto equals = argument.find('='); equals != std::string_view::npos) {
        spelling.typed = argument.substr(0, equals);
        spelling.name = spelling.typed.substr(argument[1] == '-' ? 2 : 1);
        spelling.inlineValue = argument.substr(equals + 1);
    }
    return spelling;
}

std::int32_t numberIn(std::string_view option, std::string_view text, std::int32_t lowest, std::int32_t highest,
                      std::string_view unit)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars alone would read "5s" as 5 and "-0" as 0, so the end and the sign are checked
    // too; a number too large for 32 bits comes back as an error.
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size() ||
        value < lowest || value > highest)
        throw SaverOptionError(std::string(option) + ": \"" + std::string(text) + "\" is no number of " +
                               std::string(unit) + " from " + std::to_string(lowest) + " to " +
                               std::to_string(highest));
    return value;
}

bool isDriveLetterPath(std::string_view text)
{
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

void takeValue(SaverOptions& options, std::string_view option, std::string_view name, std::string_view value)
{
    if (name == "fade") {
        options.overrides.fade = numberIn(option, value, 0, settings::SaverSettings::longestFade, "milliseconds");
    } else if (name == "delay") {
        options.overrides.delay = numberIn(option, value, settings::SaverSettings::shortestDelay,
                                           settings::SaverSettings::longestDelay, "seconds");
    } else if (name == "mask") {
        const std::vector<std::string> patterns = settings::maskPatterns(value);
        if (patterns.empty())
            throw SaverOptionError(std::string(option) + ": \"" + std::string(value) + "\" names no pattern");
        options.overrides.mask = settings::maskText(patterns);
    } else if (value.empty()) {
        throw SaverOptionError(std::string(option) + " needs a folder");
    } else if (isDriveLetterPath(value)) {
        options.overrides.path = std::string(value);
        // The two folder forms exclude each other, so a later "-folder" clears what an earlier one
        // left; otherwise resolveOverrides would put an earlier host folder over this path.
        options.hostFolder.reset();
    } else {
        std::error_code error;
        // Made absolute against the current directory; whether the folder exists is not checked
        // here.
        options.hostFolder = std::filesystem::absolute(value, error);
        if (error)
            throw SaverOptionError(std::string(option) + ": \"" + std::string(value) + "\" is no folder");
        options.overrides.path.reset();
    }
}

} // namespace

SaverOptions readSaverOptions(const std::vector<std::string>& arguments)
{
    SaverOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::optional<Spelling> option = optionSpelling(arguments[index]);
        if (!option)
            continue;
        const bool negated = option->name.starts_with("no-");
        for (const SwitchOption& known : switches) {
            if ((negated ? option->name.substr(3) : option->name) != known.name)
                continue;
            if (option->inlineValue)
                throw SaverOptionError(std::string(option->typed) + " takes no value");
            // "-fill -fit" ends with fit true and fill false, and "-no-fit" stores false in both.
            // "-fit -fill" leaves both true; filling wins there because the early show asks for
            // fill first.
            options.overrides.*known.member = !negated;
            if (known.alsoOff)
                options.overrides.*known.alsoOff = false;
        }
        for (const std::string_view name : valueOptions) {
            // The name still carries its "no-", so "-no-fade" matches nothing here and is skipped.
            if (option->name != name)
                continue;
            if (!option->inlineValue && index + 1 >= arguments.size())
                throw SaverOptionError(std::string(option->typed) + " needs a value");
            // The next argument is taken whatever it looks like, and the index moves past it: in
            // "-mask -fit" the "-fit" is mask text, not a switch.
            takeValue(options, option->typed, name, option->inlineValue ? *option->inlineValue : arguments[++index]);
        }
    }
    return options;
}

// Called on the early show's thread, which drops a throw, and again in run(), which prints it and
// returns 2.
settings::SettingsOverrides resolveOverrides(const SaverOptions& options, const platform::DosFileSystem& files)
{
    settings::SettingsOverrides overrides = options.overrides;
    if (options.hostFolder) {
        const std::optional<platform::DosPath> folder = files.fromHost(*options.hostFolder);
        if (!folder)
            throw SaverOptionError("-folder: no drive holds \"" + options.hostFolder->string() + "\"");
        // As the settings dialog writes its folder.
        overrides.path = platform::lowerCaseText(folder->text());
    }
    return overrides;
}

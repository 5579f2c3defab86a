#pragma once

// The viewers the program is measured beside, started full-screen on a screen
// of a given size, showing pictures unscaled or fitted to it (shrunk, never
// enlarged, for feh; zoomed to fit for nsxiv), and the program's own settings
// for the same.
#include "bench/ScreenStage.h"

#include <string>
#include <vector>

namespace screen_bench {

enum class Fit { Unscaled, Fitted };

inline const char* fitName(Fit fit) { return fit == Fit::Unscaled ? "unscaled" : "fitted"; }

inline std::vector<std::string> withFiles(std::vector<std::string> command, const std::vector<std::string>& files)
{
    command.insert(command.end(), files.begin(), files.end());
    return command;
}

// `more` comes before the files, which feh shows in the order given.
inline std::vector<std::string> fehCommand(Fit fit, std::vector<std::string> more,
                                           const std::vector<std::string>& files)
{
    more.insert(more.begin(), "-F");
    if (fit == Fit::Unscaled)
        more.insert(more.end(), {"--zoom", "100"});
    more.insert(more.begin(), "feh");
    return withFiles(std::move(more), files);
}

// nsxiv without its bar; without a window manager "-f" alone leaves its window at 800 x 600, so the geometry is
// the screen's. It shows the files in the order given.
inline std::vector<std::string> nsxivCommand(Fit fit, ScreenSize size, std::vector<std::string> more,
                                             const std::vector<std::string>& files)
{
    std::vector<std::string> command = {"nsxiv", "-f", "-b", "-g", size.name() + "+0+0"};
    if (fit == Fit::Unscaled)
        command.insert(command.end(), {"-z", "100"});
    else
        command.insert(command.end(), {"-s", "f"});
    command.insert(command.end(), more.begin(), more.end());
    return withFiles(std::move(command), files);
}

// The program's settings below the folder: the mask, no clock, the delay (0: no tick), Fit=1 when fitted.
inline std::string saverSettings(const std::string& mask, Fit fit, int delay)
{
    return "Mask=" + mask + "\r\nTime=0\r\nDelay=" + std::to_string(delay) + "\r\n" +
           (fit == Fit::Fitted ? "Fit=1\r\n" : "");
}

// The older build to run beside the program (the "before" column); empty when none is named.
inline std::string baselineProgram()
{
    const char* baseline = std::getenv("SCREENSA_BENCH_BASELINE");
    return baseline ? baseline : "";
}

// The program first, then the older build when one is named.
inline Contenders programContenders()
{
    Contenders contenders = {{"screensa", {program()}}};
    if (!baselineProgram().empty())
        contenders.push_back({"before", {baselineProgram()}});
    return contenders;
}

} // namespace screen_bench

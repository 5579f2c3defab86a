/*
 * Runs the program in a private sway session with its own home, and judges the result by
 * screenshots of an output. Settings and pictures are written below driveC() before start(), which
 * builds the environment afresh through environment(). The process is declared last, so it is
 * stopped before its home and the compositor go away.
 */
#include "tests/e2e/WaylandRun.h"

#include "tests/support/Bitmaps.h"

namespace e2e {

WaylandRun::WaylandRun(std::vector<OutputSpec> outputs) : sway_(std::move(outputs))
{
    std::filesystem::create_directories(driveC() / "WINDOWS");
}

std::filesystem::path WaylandRun::driveC() const { return home_.path() / "data" / "screensa" / "drive_c"; }

void WaylandRun::settings(const std::vector<std::string>& lines)
{
    std::string text = "[Setup]\r\n";
    for (const auto& line : lines)
        text += line + "\r\n";
    home_.write(driveC() / "WINDOWS" / "VAZOVOZ.INI", text);
}

std::string WaylandRun::settingsFile() const { return home_.read(driveC() / "WINDOWS" / "VAZOVOZ.INI"); }

void WaylandRun::picture(const std::filesystem::path& relative, int width, int height, std::uint32_t colour)
{
    home_.write(driveC() / relative, testing_support::solidBmp(width, height, colour));
}

std::map<std::string, std::string> WaylandRun::environment() const
{
    // The session's variables are the base and the ones below replace them. QT_QPA_PLATFORM is set
    // to empty because Process can override an inherited variable but not remove it.
    auto merged = sway_.environment();
    merged["HOME"] = home_.path().string();
    merged["XDG_DATA_HOME"] = (home_.path() / "data").string();
    merged["XDG_CONFIG_HOME"] = (home_.path() / "config").string();
    // Qt's platform is the program's own choice.
    merged["QT_QPA_PLATFORM"] = "";
    // Qt's Wayland plugin leaks at exit through libwayland, which the fast
    // unwinder cannot follow back to Qt, where the suppressions would name it.
    merged["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0";
    return merged;
}

Process& WaylandRun::start(const std::vector<std::string>& arguments)
{
    // On a second call the new process starts before the old one is stopped, so both run for a
    // moment.
    process_ = std::make_unique<Process>(SCREENSA_EXECUTABLE, arguments, environment());
    return *process_;
}

bool WaylandRun::waitForScreen(int output, const std::function<bool(const OutputImage&)>& condition,
                               std::chrono::milliseconds timeout)
{
    // Each attempt takes a new screenshot, so the condition sees the output as it is then.
    return SwaySession::waitFor([&] { return condition(sway_.screenshot(output)); }, timeout);
}

} // namespace e2e

/*
 * Lays out a throwaway tree (bin, saver, home, data, report) and runs the real daemon on it. The
 * constructor writes the daemon's configuration, a launcher script called screensa and copies of
 * the binaries; picture() and file() add content below drive C. start() then sets the permissions
 * of the whole tree and launches the daemon, so files added later miss that pass. Results come
 * back by two routes: copiesStarted() and ends() read files in the report folder, while
 * runningCommands() asks the X server for window properties.
 */
#include "tests/e2e/harness/ScreenSaverDaemon.h"

#include "tests/support/Bitmaps.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// As an octal mode this is 0755: all may read and enter, only the owner may write.
constexpr fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
// The three execute bits alone (0111), taken out of the mask above to give plain files 0644.
constexpr fs::perms executable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone has no first character to keep, and substr() would throw on npos as a
    // start.
    if (first == std::string::npos)
        return {};
    // For "  ab " the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "screensa" for the daemon: the program under test, run by the recorder.
std::string launcherScript(const fs::path& root, const fs::path& leakSuppressions, ScreenSaverDaemon::LeakCheck leaks)
{
    const std::string leakOption = leaks == ScreenSaverDaemon::LeakCheck::Off ? "0" : "1";
    // Each step is an exec or an export, so the shell is replaced by the recorder and a signal
    // sent to the script's pid reaches the recorder itself. "$@" hands on the arguments the daemon
    // gives, such as -root. With abort_on_error=0 a sanitizer report ends the program with an exit
    // code instead of SIGABRT.
    return "#!/bin/sh\n"
           "export ASAN_OPTIONS='detect_leaks=" +
           leakOption +
           ":abort_on_error=0'\n"
           "export LSAN_OPTIONS='suppressions=" +
           leakSuppressions.string() +
           ":print_suppressions=0'\n"
           "exec '" +
           (root / "bin" / "screensa-exit-recorder").string() + "' '" + (root / "report").string() + "' '" +
           (root / "saver" / "screensa").string() + "' \"$@\"\n";
}

std::string configuration(const ProgramsEntry& entry, const std::string& options)
{
    // One program, selected by index 0, makes the daemon's choice predictable. The one-hour
    // timeout and cycle keep it from blanking or changing savers by itself during a test, so
    // activation comes from activate().
    return "mode: one\n"
           "selected: 0\n"
           "programs: " +
           entry.line + (options.empty() ? "" : " " + options) +
           "\n"
           "timeout: 1:00:00\n"
           "cycle: 1:00:00\n"
           "lock: False\n"
           "fade: False\n"
           "unfade: False\n"
           "splash: False\n"
           "dpmsEnabled: False\n"
           "grabDesktopImages: False\n";
}

// Everything below the folder readable (and its folders passable) by all.
void openToAll(const fs::path& folder)
{
    fs::permissions(folder, readable);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Setting permissions follows a link to its target. The drive link points at drive_c,
        // which need not exist when neither settings nor files were written, and which the walk
        // reaches by itself when it does.
        if (entry.is_symlink())
            continue;
        // Plain files lose their execute bits here, which is why start() gives them back to the
        // programs afterwards.
        fs::permissions(entry.path(), entry.is_directory() ? readable : readable & ~executable);
    }
}

std::string commandOf(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 4096 bytes are read. A window without the property
    // still gives Success but leaves data null, hence the second test.
    if (XGetWindowProperty(display, window, XA_WM_COMMAND, 0, 1024, False, XA_STRING, &type, &format, &count,
                           &remaining, &data) != Success ||
        !data)
        return {};
    std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    // WM_COMMAND ends its arguments with NUL bytes; the trailing ones would make a comparison with
    // plain text fail.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

} // namespace

ProgramsEntry ProgramsEntry::fromReadme()
{
    std::ifstream readme(SCREENSA_README);
    for (std::string line; std::getline(readme, line);) {
        std::string entry = trimmed(line);
        // The spaces on both sides mean that an entry counts only when something follows the
        // program's name, such as -root. The first line that fits wins.
        if (!entry.starts_with('"') || entry.find(" screensa ") == std::string::npos)
            continue;
        // An entry written for a resource file ends in the three characters backslash, n,
        // backslash; they are continuation marks and not part of the command.
        if (entry.ends_with("\\n\\"))
            entry = trimmed(entry.substr(0, entry.size() - 3));
        // The search starts at 1 to pass over the opening quote. With a label of four characters
        // the closing quote is at 5, so the label is substr(1, 4) and the command begins at 6.
        const auto labelEnd = entry.find('"', 1);
        return {entry, entry.substr(1, labelEnd - 1), trimmed(entry.substr(labelEnd + 1))};
    }
    throw std::runtime_error("the README gives no labelled programs: entry for screensa");
}

ScreenSaverDaemon::ScreenSaverDaemon(XServer& x, const std::optional<std::vector<std::string>>& settings,
                                     LeakCheck leaks, const std::string& options)
    : x_(x)
{
    const fs::path root = folder_.path();
    // An empty list still writes a file with the bare section header; only nullopt leaves the file
    // out.
    if (settings) {
        std::string text = "[Setup]\r\n";
        for (const auto& line : *settings)
            text += line + "\r\n";
        folder_.write(driveC() / "WINDOWS" / "VAZOVOZ.INI", text);
    }
    // The drive table the saver would make at its first start.
    fs::create_directories(root / "data" / "screensa" / "dosdevices");
    // The target is relative to the link's own folder, dosdevices, and so leads to
    // data/screensa/drive_c, the folder driveC() names.
    fs::create_directory_symlink("../drive_c", root / "data" / "screensa" / "dosdevices" / "c:");
    fs::create_directories(root / "report");
    folder_.write("home/.xscreensaver", configuration(ProgramsEntry::fromReadme(), options));
    folder_.write("bin/screensa", launcherScript(root, root / "saver" / "lsan.supp", leaks));
    // Copies the daemon's user can reach, wherever the build folder is.
    fs::copy_file(SCREENSA_EXIT_RECORDER, root / "bin" / "screensa-exit-recorder");
    fs::create_directories(root / "saver");
    fs::copy_file(SCREENSA_EXECUTABLE, root / "saver" / "screensa");
    fs::copy_file(SCREENSA_LEAK_SUPPRESSIONS, root / "saver" / "lsan.supp");
}

ScreenSaverDaemon::~ScreenSaverDaemon()
{
    // The daemon is stopped while the folder with its programs and reports still exists. There is
    // none to stop if start() was not called or threw early.
    if (daemon_)
        daemon_->stop();
}

fs::path ScreenSaverDaemon::driveC() const { return folder_.path() / "data" / "screensa" / "drive_c"; }

void ScreenSaverDaemon::picture(const fs::path& relative, int width, int height, std::uint32_t colour)
{
    folder_.write(driveC() / relative, testing_support::solidBmp(width, height, colour));
}

void ScreenSaverDaemon::file(const fs::path& relative, const std::string& bytes)
{
    folder_.write(driveC() / relative, bytes);
}

void ScreenSaverDaemon::start()
{
    const fs::path root = folder_.path();
    openToAll(root);
    // These three are run by the daemon or by one another, and openToAll() has just taken their
    // execute bits away.
    for (const fs::path& program :
         {root / "bin" / "screensa", root / "bin" / "screensa-exit-recorder", root / "saver" / "screensa"})
        fs::permissions(program, readable);

    std::vector<std::string> arguments{"xscreensaver", "-no-splash"};
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            throw std::runtime_error("no user nobody to run the daemon as");
        // Only the report folder is the daemon's to write.
        if (::chown((root / "report").c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            throw std::runtime_error("cannot hand the report folder over");
        // setpriv goes in front, so under root it becomes the program to start and "xscreensaver"
        // one of its arguments. It changes user and group, drops the supplementary groups and then
        // runs the rest.
        arguments.insert(arguments.begin(), {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                                             "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"});
    }
    auto environment = x_.environment();
    environment["HOME"] = (root / "home").string();
    environment["XDG_DATA_HOME"] = (root / "data").string();
    environment["XDG_CONFIG_HOME"] = (root / "home" / ".config").string();
    const char* path = std::getenv("PATH");
    // The test's bin folder comes first, so that "screensa" in the programs: entry finds the
    // launcher script before any installed copy.
    environment["PATH"] = (root / "bin").string() + ":" + (path ? path : "/usr/bin:/bin");
    daemon_ = std::make_unique<Process>(arguments.front(),
                                        std::vector<std::string>(arguments.begin() + 1, arguments.end()), environment);
    // A started process is not yet a daemon that listens, so the query is repeated until it exits
    // with 0, for up to 30 seconds.
    const bool answers = x_.waitFor(
        [this] {
            return run({"xscreensaver-command", "-time"}, {{"DISPLAY", x_.display()}}) == 0;
        },
        std::chrono::seconds(30));
    if (!answers)
        throw std::runtime_error("the daemon did not come up");
}

void ScreenSaverDaemon::command(const std::string& request)
{
    if (run({"xscreensaver-command", request}, {{"DISPLAY", x_.display()}}) != 0)
        throw std::runtime_error("xscreensaver-command " + request + " failed");
}

void ScreenSaverDaemon::activate() { command("-activate"); }
void ScreenSaverDaemon::deactivate() { command("-deactivate"); }

int ScreenSaverDaemon::copiesStarted() const
{
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise, so the .exit reports in the same folder
    // do not count.
    for (const auto& entry : fs::directory_iterator(folder_.path() / "report"))
        count += entry.path().extension() == ".started";
    return count;
}

// The reports come in the folder's own order, which is unspecified, so callers cannot take the
// first one for the first copy that ended.
std::vector<SaverEnd> ScreenSaverDaemon::ends() const
{
    std::vector<SaverEnd> found;
    for (const auto& entry : fs::directory_iterator(folder_.path() / "report")) {
        if (entry.path().extension() != ".exit")
            continue;
        std::ifstream in(entry.path());
        int code = -1;
        double seconds = -1;
        // A report must hold both numbers; one that does not is an error and is not passed over as
        // a copy still running.
        if (!(in >> code >> seconds))
            throw std::runtime_error("unreadable report " + entry.path().string());
        // Negative seconds stand for no stop signal: "0 -1" gives exit code 0 and no time, "0 0.4"
        // gives 0.4 seconds.
        found.push_back({code, seconds < 0 ? std::nullopt : std::optional<double>(seconds)});
    }
    return found;
}

// Looks through a connection of its own at the direct children of each screen's root window, and
// leaves out those without a command.
std::vector<std::string> ScreenSaverDaemon::runningCommands() const
{
    Display* display = XOpenDisplay(x_.display().c_str());
    if (!display)
        throw std::runtime_error("cannot open display " + x_.display());
    std::vector<std::string> commands;
    for (int screen = 0; screen < ScreenCount(display); ++screen) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, RootWindow(display, screen), &root, &parent, &children, &count))
            continue;
        for (unsigned int i = 0; i < count; ++i) {
            if (const std::string command = commandOf(display, children[i]); !command.empty())
                commands.push_back(command);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return commands;
}

} // namespace e2e

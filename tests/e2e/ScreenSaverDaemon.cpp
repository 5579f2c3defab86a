/*
 * Runs the XScreenSaver daemon on a given X server with the saver as its one program and reads
 * back how each copy ended. The constructor lays out a folder with the settings, the daemon's
 * configuration, a wrapper script and copies of the binaries; start() opens that tree to other
 * users and launches the daemon. Pictures belong before start(), since files made later do not get
 * those permissions. The wrapper leaves marker files in the report folder, and copiesStarted() and
 * exitCodes() learn what happened from these alone.
 */
#include "tests/e2e/ScreenSaverDaemon.h"

#include "tests/support/Bitmaps.h"

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;

// Records how the saver ended. The daemon stops a saver with SIGTERM, which
// the wrapper hands on; bash keeps the child's status for the second wait.
std::string wrapperScript(const fs::path& report, const fs::path& executable, const fs::path& leakSuppressions)
{
    // The exit code is written under a temporary name and then renamed, so that a reader never
    // meets a half-written file. For child 123, 123.exit.new has the extension .new, which
    // exitCodes() skips, until it becomes 123.exit.
    return "#!/bin/bash\n"
           "report='" + report.string() + "'\n"
           "export LSAN_OPTIONS='suppressions=" + leakSuppressions.string() + ":print_suppressions=0'\n"
           "'" + executable.string() + "' \"$@\" &\n"
           "child=$!\n"
           "touch \"$report/$child.started\"\n"
           "trap 'stopped=1; kill -TERM \"$child\"' TERM\n"
           "wait \"$child\"\n"
           "code=$?\n"
           "if [ -n \"$stopped\" ]; then wait \"$child\"; code=$?; fi\n"
           "echo \"$code\" > \"$report/$child.exit.new\" && mv \"$report/$child.exit.new\" \"$report/$child.exit\"\n";
}

std::string configuration(const fs::path& wrapper)
{
    // The hour-long timeout and cycle keep the daemon from starting or changing the saver by
    // itself during a test, so copies come from activate(). With locking and fading off, no
    // password prompt or fade stands in the way.
    return "mode: one\n"
           "selected: 0\n"
           "programs: " + wrapper.string() + " -root\n"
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
        // Setting permissions follows a link to its target. The one link made here, c:, leads to
        // drive_c, which the loop visits anyway.
        if (entry.is_symlink())
            continue;
        fs::permissions(entry.path(), entry.is_directory() ? readable : readable & ~fs::perms::owner_exec &
                                                                          ~fs::perms::group_exec & ~fs::perms::others_exec);
    }
}

} // namespace

ScreenSaverDaemon::ScreenSaverDaemon(XServer& x, const std::vector<std::string>& settings) : x_(x)
{
    const fs::path root = folder_.path();
    std::string text = "[Setup]\r\n";
    for (const auto& line : settings)
        text += line + "\r\n";
    folder_.write(driveC() / "WINDOWS" / "VAZOVOZ.INI", text);
    // The drive table the saver would make at its first start.
    fs::create_directories(root / "data" / "screensa" / "dosdevices");
    // The target is resolved from the folder that holds the link, so ../drive_c in dosdevices
    // means data/screensa/drive_c.
    fs::create_directory_symlink("../drive_c", root / "data" / "screensa" / "dosdevices" / "c:");
    fs::create_directories(root / "report");
    folder_.write("home/.xscreensaver", configuration(root / "bin" / "screensa-run"));
    folder_.write("bin/screensa-run", wrapperScript(root / "report", root / "bin" / "screensa", root / "bin" / "lsan.supp"));
    // Copies the daemon's user can reach, wherever the build folder is.
    fs::copy_file(SCREENSA_EXECUTABLE, root / "bin" / "screensa");
    fs::copy_file(SCREENSA_LEAK_SUPPRESSIONS, root / "bin" / "lsan.supp");
}

ScreenSaverDaemon::~ScreenSaverDaemon()
{
    // The daemon gets ten seconds to end by itself, while the report folder still exists for the
    // wrappers. If it is still running then, the destructor of Process stops it.
    if (daemon_) {
        daemon_->signal(SIGTERM);
        daemon_->waitForExit(std::chrono::seconds(10));
    }
}

fs::path ScreenSaverDaemon::driveC() const { return folder_.path() / "data" / "screensa" / "drive_c"; }

void ScreenSaverDaemon::picture(const fs::path& relative, int width, int height, std::uint32_t colour)
{
    folder_.write(driveC() / relative, testing_support::solidBmp(width, height, colour));
}

void ScreenSaverDaemon::start()
{
    const fs::path root = folder_.path();
    openToAll(root);
    // openToAll() has just taken the execute bits from all plain files, so the wrapper and the
    // saver need them back.
    fs::permissions(root / "bin" / "screensa-run", readable);
    fs::permissions(root / "bin" / "screensa", readable);

    std::vector<std::string> arguments{"xscreensaver", "-no-splash"};
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            throw std::runtime_error("no user nobody to run the daemon as");
        // Only the report folder is the daemon's to write.
        if (::chown((root / "report").c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            throw std::runtime_error("cannot hand the report folder over");
        // setpriv changes the user and then replaces itself with the daemon, so the pid that
        // Process holds is the daemon's and signals reach it directly.
        arguments.insert(arguments.begin(), {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                                             "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"});
    }
    auto environment = x_.environment();
    environment["HOME"] = (root / "home").string();
    environment["XDG_DATA_HOME"] = (root / "data").string();
    environment["XDG_CONFIG_HOME"] = (root / "home" / ".config").string();
    daemon_ = std::make_unique<Process>(arguments.front(), std::vector<std::string>(arguments.begin() + 1, arguments.end()),
                                        environment);
    // A started process does not yet take requests, so this repeats a harmless query until it
    // succeeds; activate() relies on that.
    const bool answers = x_.waitFor(
        [this] { return run({"xscreensaver-command", "-time"}, {{"DISPLAY", x_.display()}}) == 0; },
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
    // The .started files stay after a saver ends, so this is the total so far and not the number
    // running now.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder_.path() / "report"))
        count += entry.path().extension() == ".started";
    return count;
}

std::vector<int> ScreenSaverDaemon::exitCodes() const
{
    // Folder order is unspecified, so the codes do not come in the order in which the copies
    // started or ended.
    std::vector<int> codes;
    for (const auto& entry : fs::directory_iterator(folder_.path() / "report")) {
        if (entry.path().extension() != ".exit")
            continue;
        std::ifstream in(entry.path());
        // This value remains if the file cannot be opened or is empty.
        int code = -1;
        in >> code;
        codes.push_back(code);
    }
    return codes;
}

} // namespace e2e

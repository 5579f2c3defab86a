/*
 * Runs a private headless cage for a test, gives clients the environment to reach it and takes
 * screenshots with grim. Cage lives as long as its shell loop, which polls for a stop file, so the
 * destructor makes that file and waits. Only then does it check for a leftover socket and
 * surviving processes, which it reports as test failures before killing them.
 */
#include "tests/e2e/harness/CageSession.h"

#include "tests/e2e/harness/Leftovers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

CageSession::CageSession()
{
    adoptOrphans();
    const passwd* user = compositorUser();
    const fs::path root = folder_.path();
    // Others may pass through the root folder but not list it: a cage running as nobody must reach
    // its runtime and home folders inside.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const char* folder : {"runtime", "home"})
        makePrivateFolder(root / folder, user);
    // cage ends with its one program, which waits for the word to end (SIGTERM makes cage abort). cage
    // needs Xwayland and ends when no X display number is free: it gets numbers of its own.
    cage_ = startHeadlessCompositor({"cage", "-r", "--", "/bin/sh", "-c",
                                     "while [ ! -e " + shellQuoted(stopFile().string()) + " ]; do sleep 0.1; done"},
                                    root, user, XDisplays::OfItsOwn);
    socket_ = waitForWaylandSocket(root / "runtime", "cage");
}

CageSession::~CageSession()
{
    testing_support::writeFile(stopFile(), "");
    if (!cage_->waitForExit(10s))
        ADD_FAILURE() << "cage did not end with its program";
    cage_.reset();
    if (!socket_.empty() && fs::exists(folder_.path() / "runtime" / socket_))
        ADD_FAILURE() << "cage left its socket " << socket_ << " behind";
    for (const std::string& child : runningChildren(10s))
        ADD_FAILURE() << "a process outlived the cage session: " << child;
    killRunningChildren();
}

fs::path CageSession::stopFile() const { return folder_.path() / "stop"; }

std::map<std::string, std::string> CageSession::environment() const
{
    return {{"XDG_RUNTIME_DIR", (folder_.path() / "runtime").string()}, {"WAYLAND_DISPLAY", socket_}, {"DISPLAY", ""}};
}

OutputImage CageSession::screenshot() const
{
    const fs::path file = folder_.path() / "screenshot.ppm";
    // The exec lets grim's own exit code come back. A failure throws, so an older screenshot under
    // the same name is never read as new.
    if (run({"/bin/sh", "-c", "exec grim -t ppm " + shellQuoted(file.string()) + " 2>/dev/null"}, environment()) != 0)
        throw std::runtime_error("grim failed");
    return readPpm(testing_support::readFile(file));
}

} // namespace e2e

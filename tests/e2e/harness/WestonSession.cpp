/*
 * Runs weston as a window on a private Xvfb and checks at the end that its socket is gone. The
 * constructor lays out the folders, starts the process with them and waits for the socket, whose
 * name environment() then hands to client programs.
 */
#include "tests/e2e/harness/WestonSession.h"

#include "tests/e2e/harness/CompositorTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

WestonSession::WestonSession()
{
    const passwd* user = compositorUser();
    const fs::path root = folder_.path();
    // Others get passage without a listing, so a compositor under another user can reach its
    // folders below this root.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const char* folder : {"runtime", "home"})
        makePrivateFolder(root / folder, user);
    const std::vector<std::string> command =
        asUser({"weston", "--backend=x11-backend.so", "--width=" + std::to_string(width),
                "--height=" + std::to_string(height), "--socket=wayland-screensa"},
               user);
    weston_ =
        std::make_unique<Process>(command.front(), std::vector<std::string>(command.begin() + 1, command.end()),
                                  std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", (root / "runtime").string()},
                                                                     {"HOME", (root / "home").string()},
                                                                     {"DISPLAY", x_.display()},
                                                                     {"WAYLAND_DISPLAY", ""}});
    socket_ = waitForWaylandSocket(root / "runtime", "weston");
}

WestonSession::~WestonSession()
{
    // The process object goes first: the check below is for what remains after weston, and folder_
    // still exists then.
    weston_.reset();
    if (!socket_.empty() && fs::exists(folder_.path() / "runtime" / socket_))
        ADD_FAILURE() << "weston left its socket " << socket_ << " behind";
}

std::map<std::string, std::string> WestonSession::environment() const
{
    return {{"XDG_RUNTIME_DIR", (folder_.path() / "runtime").string()}, {"WAYLAND_DISPLAY", socket_}, {"DISPLAY", ""}};
}

} // namespace e2e

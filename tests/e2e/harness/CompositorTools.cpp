/*
 * Starts wlroots compositors in private folders and reads back what they leave there: the Wayland
 * socket's name and grim's pictures. Under root the compositor runs as nobody, and it can get
 * namespaces of its own; otherwise its command runs unchanged as the caller. Folders must be made
 * and handed over before the start, and the socket is waited for after it.
 */
#include "tests/e2e/harness/CompositorTools.h"

#include "tests/e2e/harness/SwaySession.h"

#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

const passwd* compositorUser()
{
    if (::geteuid() != 0)
        return nullptr;
    // The entry belongs to the C library: it must not be freed, and a later getpwnam may overwrite
    // it.
    const passwd* user = ::getpwnam("nobody");
    if (!user)
        throw std::runtime_error("no user nobody to run the compositor as");
    return user;
}

void makePrivateFolder(const fs::path& folder, const passwd* user)
{
    // An existing folder is accepted, but the parent must already be there.
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    if (user && ::chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0)
        throw std::runtime_error("cannot hand " + folder.string() + " over");
}

std::vector<std::string> asUser(std::vector<std::string> command, const passwd* user)
{
    // The "--" ends setpriv's own options, so those of the command reach the command.
    if (user)
        command.insert(command.begin(), {"setpriv", "--reuid=" + std::to_string(user->pw_uid),
                                         "--regid=" + std::to_string(user->pw_gid), "--clear-groups", "--"});
    return command;
}

std::unique_ptr<Process> startHeadlessCompositor(const std::vector<std::string>& command, const fs::path& root,
                                                 const passwd* user, XDisplays displays)
{
    // The order matters: the namespace wrapper goes around setpriv, so the mounts are still made
    // as root and the rights are dropped just before the compositor starts.
    std::vector<std::string> arguments = asUser(command, user);
    if (displays == XDisplays::OfItsOwn)
        arguments = withXDisplaysOfItsOwn(std::move(arguments), root);
    return std::make_unique<Process>(
        arguments.front(), std::vector<std::string>(arguments.begin() + 1, arguments.end()),
        std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", (root / "runtime").string()},
                                           {"HOME", (root / "home").string()},
                                           {"WLR_BACKENDS", "headless"},
                                           {"WLR_RENDERER", "pixman"},
                                           {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                           {"DISPLAY", ""},
                                           {"WAYLAND_DISPLAY", ""}});
}

std::vector<std::string> withXDisplaysOfItsOwn(std::vector<std::string> command, const fs::path& root)
{
    if (::geteuid() != 0)
        return command;
    const fs::path tmp = root / "tmp";
    fs::create_directories(tmp / ".X11-unix");
    // The same mode as a usual /tmp: nobody must be able to create its sockets and lock files
    // there.
    for (const fs::path& folder : {tmp, tmp / ".X11-unix"})
        fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    // root, when it lies in /tmp, is bound again at its place in the new /tmp.
    std::string mounts;
    // For /tmp/abc this is "abc", which needs the extra bind; for /var/abc it starts with ".." and
    // the folder stays visible without one.
    const fs::path inTmp = root.lexically_relative("/tmp");
    if (!inTmp.empty() && *inTmp.begin() != "..") {
        fs::create_directories(tmp / inTmp);
        mounts = "mount --bind " + shellQuoted(root.string()) + " " + shellQuoted((tmp / inTmp).string()) + " && ";
    }
    // The bind of root comes first, and --rbind carries it along into the new /tmp, where a plain
    // bind would leave it out.
    mounts += "mount --rbind " + shellQuoted(tmp.string()) + " /tmp && exec \"$@\"";
    // The last "sh" becomes the shell's $0, so "$@" is exactly the command, with no quoting needed
    // for its arguments.
    command.insert(command.begin(), {"unshare", "--mount", "--net", "--", "/bin/sh", "-c", mounts, "sh"});
    return command;
}

std::string waylandSocketIn(const fs::path& runtime)
{
    for (const auto& entry : fs::directory_iterator(runtime)) {
        const std::string name = entry.path().filename().string();
        // A compositor keeps a lock file such as wayland-0.lock beside the socket wayland-0.
        if (name.starts_with("wayland-") && !name.ends_with(".lock"))
            return name;
    }
    return {};
}

std::string waitForWaylandSocket(const fs::path& runtime, const std::string& compositor)
{
    std::string socket;
    const bool up = SwaySession::waitFor(
        [&] {
            socket = waylandSocketIn(runtime);
            return !socket.empty();
        },
        std::chrono::seconds(30));
    if (!up)
        throw std::runtime_error(compositor + " did not come up");
    return socket;
}

std::string shellQuoted(const std::string& text)
{
    std::string result = "'";
    // Inside single quotes a quote cannot be escaped, so the text is closed, given \' and opened
    // again: it's becomes 'it'\''s'.
    for (const char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

OutputImage readPpm(const std::string& bytes)
{
    std::istringstream in(bytes);
    std::string magic;
    OutputImage image;
    int maximum = 0;
    in >> magic >> image.width >> image.height >> maximum;
    // Exactly one whitespace byte ends the header. Skipping more would eat leading pixel bytes
    // that happen to equal a space or newline.
    in.get();
    if (magic != "P6" || maximum != 255 || image.width <= 0 || image.height <= 0)
        throw std::runtime_error("grim wrote no PPM picture");
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char rgb[3];
        if (!in.read(reinterpret_cast<char*>(rgb), 3))
            throw std::runtime_error("grim's picture is cut short");
        image.pixels.push_back(std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2]);
    }
    return image;
}

} // namespace e2e

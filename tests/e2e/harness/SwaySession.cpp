/*
 * Runs a headless compositor in a private folder and drives it from outside with command-line
 * tools: swaymsg for outputs, pointer and window tree, grim for pictures, wtype for keys. These
 * calls go through runQuietly(), which takes the sockets to use from environment(). The
 * constructor has to work in order: compositor, then the devices that connect to it, then the
 * outputs. The destructor ends the devices before the compositor and reports leftovers as test
 * failures.
 */
#include "tests/e2e/harness/SwaySession.h"

#include "tests/e2e/harness/Leftovers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Octal 0711: other users can pass through the folder to a path they know, but cannot list it.
constexpr fs::perms passable = fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;

} // namespace

SwaySession::SwaySession(std::vector<OutputSpec> outputs)
{
    adoptOrphans();
    const passwd* user = compositorUser();
    const fs::path root = folder_.path();
    fs::permissions(root, passable);
    for (const char* folder : {"runtime", "home"})
        makePrivateFolder(root / folder, user);
    // No bar or wallpaper: the outputs show only what the test puts there. No Xwayland: it would take an
    // X display number that other tests' X servers hold.
    folder_.write("sway.conf", "# screensa's end-to-end tests\nxwayland disable\n");
    // The file stays the test's own, so a compositor run as another user needs the read bit for
    // others.
    fs::permissions(root / "sway.conf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

    // The headless back-end starts with one output, HEADLESS-1.
    sway_ = startHeadlessCompositor({"sway", "--config", (root / "sway.conf").string()}, root, user);
    const bool up = waitFor(
        [&] {
            // The name is stored inside the loop because runQuietly() builds its environment from
            // socket_. A socket file alone is not enough: the compositor must also answer a
            // request.
            socket_ = waylandSocketIn(root / "runtime");
            return !socket_.empty() && runQuietly({"swaymsg", "-t", "get_version"}) == 0;
        },
        30s);
    if (!up)
        throw std::runtime_error("sway did not come up");
    pointerDevice_ = std::make_unique<Process>(SCREENSA_POINTER_DEVICE, std::vector<std::string>{}, environment());
    // A keyboard for the whole run, as a real seat has: one gained only as a test's wtype starts gives the
    // client a wl_keyboard too late for the key. (The pause, in milliseconds, outlasts any test.)
    keyboardDevice_ = std::make_unique<Process>("wtype", std::vector<std::string>{"-s", "2000000"}, environment());
    // A seat tells its clients of a pointer (capability 1) and a keyboard (2)
    // once it has them.
    const bool equipped = waitFor(
        [&] {
            const QJsonArray seats =
                QJsonDocument::fromJson(QByteArray::fromStdString(swaymsg({"-t", "get_seats"}))).array();
            // The mask ignores further capabilities: 7 & 3 is 3 and passes, while a pointer alone
            // gives 1 and keeps waiting.
            return !seats.isEmpty() && (seats.first().toObject().value("capabilities").toInt() & 3) == 3;
        },
        30s);
    if (!equipped)
        throw std::runtime_error("the seat got no pointer and keyboard");
    // The first output already exists and only needs its mode and place; addOutput() would create
    // a second one. The list must therefore hold at least one entry.
    outputs_ = 1;
    placeOutput(0, outputs.front());
    for (std::size_t i = 1; i < outputs.size(); ++i)
        addOutput(outputs[i]);
}

SwaySession::~SwaySession()
{
    // Both devices are clients of the compositor, so they end while it still runs.
    keyboardDevice_.reset();
    pointerDevice_.reset();
    sway_.reset();
    // sway takes its sockets with it; the runtime folder goes with the test's folder.
    const fs::path runtime = folder_.path() / "runtime";
    if (!socket_.empty() && fs::exists(runtime / socket_))
        ADD_FAILURE() << "sway left its socket " << socket_ << " behind";
    // Survivors are named first and killed afterwards, so that the failure says what they were and
    // none disturbs the next test.
    for (const std::string& child : runningChildren(10s))
        ADD_FAILURE() << "a process outlived the sway session: " << child;
    killRunningChildren();
}

void SwaySession::crash()
{
    // SIGKILL leaves the compositor no chance to remove its sockets. The wait comes before the
    // clearing, so that the files are removed only once their owner is gone or 10 seconds have
    // passed.
    sway_->signal(SIGKILL);
    sway_->waitForExit(10s);
    for (const auto& entry : fs::directory_iterator(folder_.path() / "runtime")) {
        if (entry.path().filename().string().starts_with("wayland-") ||
            entry.path().filename().string().starts_with("sway-ipc."))
            fs::remove(entry.path());
    }
}

std::map<std::string, std::string> SwaySession::environment() const
{
    const fs::path runtime = folder_.path() / "runtime";
    std::string ipc;
    // The IPC socket is looked up anew at each call, so SWAYSOCK is empty before the compositor
    // has made it and again after crash().
    for (const auto& entry : fs::directory_iterator(runtime)) {
        if (entry.path().filename().string().starts_with("sway-ipc."))
            ipc = entry.path().string();
    }
    return {{"XDG_RUNTIME_DIR", runtime.string()}, {"WAYLAND_DISPLAY", socket_}, {"SWAYSOCK", ipc}, {"DISPLAY", ""}};
}

int SwaySession::runQuietly(const std::vector<std::string>& command, const std::string& outputFile) const
{
    // Each word is quoted, so spaces and semicolons reach the tool unchanged, and exec makes the
    // tool's exit status the result. Error output is dropped.
    std::string line = "exec";
    for (const std::string& word : command)
        line += " " + shellQuoted(word);
    line += " >" + (outputFile.empty() ? std::string("/dev/null") : shellQuoted(outputFile)) + " 2>/dev/null";
    return run({"/bin/sh", "-c", line}, environment());
}

std::string SwaySession::swaymsg(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command{"swaymsg"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Every call writes to this one file, so two calls on the same session must not overlap, even
    // though the method is const.
    const fs::path answer = folder_.path() / "swaymsg.out";
    if (runQuietly(command, answer.string()) != 0)
        throw std::runtime_error("swaymsg failed: " + testing_support::readFile(answer));
    return testing_support::readFile(answer);
}

void SwaySession::placeOutput(int index, const OutputSpec& output)
{
    // Left to right without gaps; a scaled output is narrower in the layout.
    swaymsg({"output", outputName(index), "mode", std::to_string(output.width) + "x" + std::to_string(output.height),
             "scale", std::to_string(output.scale), "position", std::to_string(right_), "0"});
    // An output 1280 pixels wide at scale 2 takes 640 units, so the next one starts 640 further
    // right.
    right_ += output.width / output.scale;
}

void SwaySession::addOutput(const OutputSpec& output)
{
    swaymsg({"create_output"});
    // The count before the increment is the new output's zero-based index: with one output present
    // it is 1, which outputName() turns into HEADLESS-2.
    placeOutput(outputs_, output);
    ++outputs_;
}

OutputImage SwaySession::screenshot(int output, Pointer pointer) const
{
    const fs::path file = folder_.path() / "screenshot.ppm";
    std::vector<std::string> command{"grim", "-t", "ppm", "-o", outputName(output), file.string()};
    // The option goes right behind the program's name, ahead of the file name that ends the
    // command.
    if (pointer == Pointer::Drawn)
        command.insert(command.begin() + 1, "-c");
    if (runQuietly(command) != 0)
        throw std::runtime_error("grim failed on " + outputName(output));
    return readPpm(testing_support::readFile(file));
}

void SwaySession::wtype(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command{"wtype"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (runQuietly(command) != 0)
        throw std::runtime_error("wtype failed");
}

void SwaySession::movePointer(int dx, int dy) const
{
    swaymsg({"seat", "-", "cursor", "move", std::to_string(dx), std::to_string(dy)});
}

void SwaySession::placePointer(int x, int y) const
{
    swaymsg({"seat", "-", "cursor", "set", std::to_string(x), std::to_string(y)});
}

void SwaySession::click(int x, int y, int clicks) const
{
    // One command list, run by sway at once: clicks sent one swaymsg apart
    // could fall outside the double-click interval on a busy machine.
    std::string commands = "seat - cursor set " + std::to_string(x) + " " + std::to_string(y);
    // Each round adds a press and a release, so 2 clicks give one cursor placement followed by two
    // full pairs.
    for (int i = 0; i < clicks; ++i)
        commands += "; seat - cursor press button1; seat - cursor release button1";
    swaymsg({commands});
}

namespace {

// Searches depth first, the node itself before its tiled and then its floating children, and
// returns the first match. A missing list reads as empty and ends the branch.
std::optional<WindowArea> findWindow(const QJsonObject& node, const QString& title, bool focused)
{
    if (node.value("name").toString() == title && node.value("visible").toBool() &&
        (!focused || node.value("focused").toBool())) {
        const QJsonObject rect = node.value("rect").toObject();
        const QJsonObject inner = node.value("window_rect").toObject();
        // window_rect is relative to rect, so the two origins are added: a container at x 100 with
        // its content at 2 gives 102. The size is the content's alone.
        return WindowArea{rect.value("x").toInt() + inner.value("x").toInt(),
                          rect.value("y").toInt() + inner.value("y").toInt(), inner.value("width").toInt(),
                          inner.value("height").toInt()};
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(children).toArray()) {
            if (auto found = findWindow(child.toObject(), title, focused))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<WindowArea> SwaySession::window(const std::string& title, bool focused) const
{
    const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(swaymsg({"-t", "get_tree"})));
    return findWindow(tree.object(), QString::fromStdString(title), focused);
}

std::optional<WindowArea> SwaySession::placedWindow(const std::string& title) const
{
    std::optional<WindowArea> last;
    std::optional<WindowArea> placed;
    waitFor(
        [&] {
            const std::optional<WindowArea> now = window(title, true);
            // Two failed looks would also be equal, hence the test of now. Areas A, B, B settle on
            // B at the third look; a window that disappears in between starts the comparison
            // again.
            if (now && now == last)
                placed = now;
            last = now;
            return placed.has_value();
        },
        20s);
    return placed;
}

bool SwaySession::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tried before the clock is read, so it runs at least once even with a zero
    // timeout, and once more after the last pause.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

} // namespace e2e

#include "tests/e2e/harness/LoneXServer.h"
#include "tests/e2e/harness/SaverHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t colour = 0x3050A0;
constexpr int starts = 100;
// Several starts at once: a start is mostly waiting, and a busy machine is
// where the server's reset and Qt's connection meet.
constexpr int startsAtOnce = 16;

// One start of the saver on a lone X server until its colour shows, ended by
// SIGTERM; what went wrong, or nothing.
std::string startOnce(const e2e::SaverHome& home)
{
    const e2e::LoneXServer x;
    auto environment = home.homeEnvironment();
    environment["DISPLAY"] = x.display();
    environment["QT_QPA_PLATFORM"] = "xcb";
    e2e::Process saver(SCREENSA_EXECUTABLE, {"/s"}, environment);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (saver.running() && x.pixel(300, 220) != colour && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    if (!saver.running())
        return "ended with " + std::to_string(saver.waitForExit(0ms).value_or(-1)) + " before its window came up";
    if (x.pixel(300, 220) != colour)
        return "its window did not come up";
    saver.signal(SIGTERM);
    const auto code = saver.waitForExit(30s);
    if (code != 0)
        return "SIGTERM ended it with " + (code ? std::to_string(*code) : std::string("nothing: it runs on"));
    return {};
}

// An X server with no other client resets when its last client goes, as in
// an xinit session; the saver's look at the display before Qt starts must
// not leave the server between two clients.
TEST(LoneXServer, EveryStartOfTheSaverComesUp)
{
    std::mutex lock;
    std::vector<std::string> failures;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < startsAtOnce; ++worker) {
        workers.emplace_back([&, worker] {
            e2e::SaverHome home;
            // BackGround is 0x00BBGGRR; an empty folder shows the colour alone.
            home.settings({"BackGround=" + std::to_string(0xA05030), "Path=C:\\EMPTY", "Time=0"});
            home.file("EMPTY/none.txt", "");
            for (int start = worker; start < starts; start += startsAtOnce) {
                const std::string failure = startOnce(home);
                if (!failure.empty()) {
                    const std::lock_guard<std::mutex> held(lock);
                    failures.push_back("start " + std::to_string(start + 1) + ": " + failure);
                }
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    for (const auto& failure : failures)
        ADD_FAILURE() << failure;
}

} // namespace

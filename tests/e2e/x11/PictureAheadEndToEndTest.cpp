// The next picture read ahead while one shows: what its tick shows is the file as it is then, and a failure read
// ahead is told at its tick, never before. The saver's reads are watched by inotify, the screen read back.
#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/ShownWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;
using namespace e2e::colours;
constexpr std::uint32_t yellow = 0xC0C000;
// A point of the pictures (400 x 300 centred on 640 x 480: 120..519, 90..389) that a box in the middle leaves free.
constexpr int pictureX = 130;
constexpr int pictureY = 100;
const std::string boxTitle = "screensa";

// The opens and the closes after reading of the files in one folder, as inotify tells them.
class FolderReads {
public:
    explicit FolderReads(const fs::path& folder) : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (descriptor_ < 0 || ::inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0)
            throw std::runtime_error("no inotify watch on " + folder.string());
    }
    ~FolderReads() { ::close(descriptor_); }
    FolderReads(const FolderReads&) = delete;
    FolderReads& operator=(const FolderReads&) = delete;

    // How many times the file was opened, and closed after reading, so far.
    int opens(const std::string& name) { return take(), opens_[name]; }
    int reads(const std::string& name) { return take(), reads_[name]; }

private:
    void take()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
            if (got <= 0)
                return;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = event->len > 0 ? event->name : "";
                opens_[name] += (event->mask & IN_OPEN) != 0;
                reads_[name] += (event->mask & IN_CLOSE_NOWRITE) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int descriptor_;
    std::map<std::string, int> opens_;
    std::map<std::string, int> reads_;
};

// a.bmp (green) shows for two seconds; b.bmp comes next. Returns once b.bmp has been read ahead while a.bmp shows.
void startAndWaitForTheReadAhead(e2e::SaverRun& run, FolderReads& reads)
{
    run.settings({"BackGround=255", "Delay=2", "Path=c:\\pics", "Time=0"});
    run.start({"/s"});
    ASSERT_TRUE(run.waitForPixel(pictureX, pictureY, green)) << "the first picture did not come up";
    ASSERT_TRUE(run.x().waitFor([&] { return reads.reads("b.bmp") > 0; }, 20s)) << "b.bmp was not read ahead";
    ASSERT_EQ(run.x().pixel(pictureX, pictureY), green) << "b.bmp's tick came before it was read ahead";
}

TEST(PictureAheadEndToEnd, APictureReplacedAfterItWasReadAheadShowsItsNewContentAtItsTick)
{
    const struct {
        const char* change;
        bool rename; // or rewritten in place, at another size
    } cases[] = {{"replaced by a rename", true}, {"rewritten in place", false}};
    for (const auto& c : cases) {
        e2e::SaverRun run;
        run.picture("PICS/a.bmp", 400, 300, green);
        run.picture("PICS/b.bmp", 400, 300, blue);
        FolderReads reads(run.driveC() / "PICS");
        startAndWaitForTheReadAhead(run, reads);
        if (c.rename) {
            run.picture("PICS/b.new", 400, 300, yellow);
            fs::rename(run.driveC() / "PICS" / "b.new", run.driveC() / "PICS" / "b.bmp");
        } else {
            run.picture("PICS/b.bmp", 420, 320, yellow);
        }
        std::uint32_t next = green;
        ASSERT_TRUE(run.x().waitFor([&] { return (next = run.x().pixel(pictureX, pictureY)) != green; }, 20s))
            << c.change << ": the tick did not come";
        EXPECT_EQ(next, yellow) << c.change << ": the tick showed what was read ahead, not the file as it is";
    }
}

TEST(PictureAheadEndToEnd, APictureThatFailedAheadRaisesItsBoxAtItsTickNotBefore)
{
    const struct {
        const char* change;
        bool replace; // by another broken file, so that its tick opens it again: a sign of the tick
    } cases[] = {{"left as it was", false}, {"replaced by another broken one", true}};
    for (const auto& c : cases) {
        e2e::SaverRun run;
        run.picture("PICS/a.bmp", 400, 300, green);
        run.file("PICS/b.bmp", std::string(300, 'x'));
        run.picture("PICS/c.bmp", 400, 300, blue);
        FolderReads reads(run.driveC() / "PICS");
        startAndWaitForTheReadAhead(run, reads);
        EXPECT_FALSE(e2e::windowShown(run.x().display(), boxTitle)) << c.change << ": a box as soon as b.bmp was read";
        if (c.replace) {
            run.file("PICS/b.new", std::string(200, 'y'));
            fs::rename(run.driveC() / "PICS" / "b.new", run.driveC() / "PICS" / "b.bmp");
        }
        bool before = false;
        ASSERT_TRUE(run.x().waitFor(
            [&] {
                if (!e2e::windowShown(run.x().display(), boxTitle))
                    return false;
                // The box is seen after the open that raised it: inotify has told of it by now.
                before = c.replace && reads.opens("b.bmp") < 2;
                return true;
            },
            20s))
            << c.change << ": no box for b.bmp";
        EXPECT_FALSE(before) << c.change << ": the box came before b.bmp's tick";
        EXPECT_TRUE(run.waitForPixel(pictureX, pictureY, blue, 10s)) << c.change << ": the show did not go on";
        EXPECT_TRUE(e2e::windowShown(run.x().display(), boxTitle)) << c.change << ": the box went";
    }
}

} // namespace

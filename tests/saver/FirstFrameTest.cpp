// The saver window's first frame: its first picture is in it, never the bare colour and the credit first; where no
// picture is coming (none listed, a failure's box) the frame comes at once.
#include "tests/saver/SaverFixture.h"
#include "tests/support/Components.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

using testing_support::component;

constexpr QRgb green = 0xFF00C000;
constexpr QRgb blue = 0xFF0000C0;
// How long the window's frame waits for its first picture at most.
constexpr auto firstFrameWait = 2s;

// What the window held when Qt first painted it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : image_(*component<platform::PictureControl>(window, "Image"))
    {
        window.installEventFilter(this);
    }
    std::optional<Clock::time_point> at;
    bool withPicture = false;
    std::string file;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !at) {
            at = Clock::now();
            withPicture = image_.hasPicture();
            file = image_.hasPicture() ? image_.fileName() : std::string();
        }
        return false;
    }

private:
    const platform::PictureControl& image_;
};

class FirstFrame : public SaverFixture {
protected:
    // The saver shown afresh on the settings written, as the saver run shows it, until its first paint.
    void showUntilFirstPaint(const std::string& settingsText)
    {
        endProgram();
        writeSettings(settingsText);
        startApplication();
        errors.messages.clear();
        makeForms();
        form = &forms->main();
        paint.emplace(*form);
        shownAt = Clock::now();
        form->showSaver();
        const auto deadline = Clock::now() + 30s;
        while (!paint->at && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::optional<FirstPaint> paint;
    Clock::time_point shownAt;
};

TEST_F(FirstFrame, TheWindowIsFirstPaintedWithItsFirstPictureInIt)
{
    picture("PICS/a.bmp", 64, 48, green);
    picture("PICS/b.bmp", 64, 48, blue);
    // Large enough that its fitted decode takes a while.
    picture("BIG/a.bmp", 1600, 1200, [](int x, int) { return x < 800 ? green : blue; });
    const struct {
        const char* what;
        const char* settings;
    } cases[] = {
        {"the listing's order", "[Setup]\nPath=C:\\PICS\n"},
        {"shuffled", "[Setup]\nPath=C:\\PICS\nShuffle=1\n"},
        {"a large picture fitted", "[Setup]\nPath=C:\\BIG\nFit=1\n"},
        {"with subfolders", "[Setup]\nPath=C:\\\nMask=a.bmp\nSubfolders=1\n"},
    };
    for (const auto& c : cases) {
        showUntilFirstPaint(c.settings);
        ASSERT_TRUE(paint->at) << c.what << ": never painted";
        EXPECT_TRUE(paint->withPicture) << c.what << ": the first frame had no picture";
        EXPECT_TRUE(errors.messages.empty()) << c.what << ": " << errors.messages.front();
        waitForLoad();
        EXPECT_EQ(paint->file, shownFile()) << c.what;
    }
}

TEST_F(FirstFrame, WithNoPictureComingTheFrameComesAtOnce)
{
    testing_support::writeFile(driveC() / "BAD" / "a.bmp", "BM not a bitmap");
    std::filesystem::create_directories(driveC() / "EMPTY");
    const struct {
        const char* what;
        const char* settings;
        bool told; // an error is reported
    } cases[] = {
        {"an empty folder", "[Setup]\nPath=C:\\EMPTY\n", false},
        {"a path that fails", "[Setup]\nPath=Q:\\NOWHERE\n", true},
        {"a first picture that fails", "[Setup]\nPath=C:\\BAD\n", true},
        {"a colour out of range", "[Setup]\nBackGround=50331648\nPath=C:\\BAD\n", true},
        {"a delay out of range", "[Setup]\nDelay=121\nPath=C:\\BAD\n", true},
    };
    for (const auto& c : cases) {
        showUntilFirstPaint(c.settings);
        ASSERT_TRUE(paint->at) << c.what << ": never painted";
        // Under a load that passes the bound the frame comes by it, which proves nothing here.
        if (*paint->at - shownAt < firstFrameWait) {
            SUCCEED();
        } else {
            ADD_FAILURE() << c.what << ": the frame waited for its bound";
        }
        EXPECT_FALSE(paint->withPicture) << c.what;
        EXPECT_EQ(!errors.messages.empty(), c.told) << c.what;
    }
}

} // namespace

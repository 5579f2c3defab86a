#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/FirstPictureWatch.h"
#include "tests/e2e/harness/GoneDisplay.h"
#include "tests/e2e/harness/OutputPictures.h"
#include "tests/e2e/harness/WaylandRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
// The ground of Qt's dialogs, which the error box has.
constexpr std::uint32_t boxGround = 0xEFEFEF;
// The application title: the executable's name, its first letter as it is.
const char* const boxCaption = "screensa";

// The 100 x 80 green picture on red.
bool pictureCentred(const e2e::OutputImage& image) { return e2e::pictureCentred(image, 100, 80, green, red); }

class WaylandSaver : public ::testing::Test {
protected:
    explicit WaylandSaver(std::vector<e2e::OutputSpec> outputs = {{640, 480}}) : run(std::move(outputs)) {}

    // The green picture on red, no clock unless asked for.
    void prepareSaver(const std::string& time = "0")
    {
        run.picture("PICS/a.bmp", 100, 80, green);
        run.settings({"BackGround=255", "Delay=100", "Path=c:\\pics", "Time=" + time});
    }

    void startSaver(const std::string& time = "0")
    {
        prepareSaver(time);
        run.start({"/s"});
        ASSERT_TRUE(run.waitForScreen(0, pictureCentred)) << "the picture did not come up";
    }

    // The saver with its error stream in the file; null if its picture did not come up.
    std::unique_ptr<e2e::Process> startSaverWithErrorsTo(const std::filesystem::path& errors)
    {
        prepareSaver();
        auto saver = e2e::startWithErrorsTo(errors, {"/s"}, run.environment());
        if (!run.waitForScreen(0, pictureCentred))
            return nullptr;
        return saver;
    }

    void key(const std::string& name) { run.sway().wtype({"-k", name}); }

    e2e::WaylandRun run;
};

// The first output is at scale 2: its picture covers 100 x 80 of its own
// pixels, as on an unscaled one; the second shows only the colour.
class WaylandSaverOnTwoOutputs : public WaylandSaver {
protected:
    WaylandSaverOnTwoOutputs() : WaylandSaver({{640, 480, 2}, {640, 480, 1}}) {}
};

TEST_F(WaylandSaverOnTwoOutputs, CoversEachOutputAboveItsWindowsThePictureAtDevicePixelsAndTheClockOnTheFirst)
{
    // A window of the session, which the saver must cover.
    e2e::Process settings(SCREENSA_EXECUTABLE, {"/c"}, run.environment());
    ASSERT_TRUE(e2e::SwaySession::waitFor(
        [&] { return run.sway().window("Glimův screensaver - konfigurace").has_value(); }, 20s))
        << "the settings dialog did not come up as a window";

    startSaver("1");
    EXPECT_TRUE(run.waitForScreen(0, [](const e2e::OutputImage& image) {
        return e2e::anyPixelIn(image, 5, 37, 150, 58, white) && e2e::anyPixelIn(image, 5, 37, 150, 58, black);
    })) << "no clock text in its place";
    EXPECT_TRUE(run.waitForScreen(1, [](const e2e::OutputImage& image) { return e2e::allOneColour(image, red); }))
        << "the second output is not covered in the colour";
    settings.stop();
}

TEST_F(WaylandSaverOnTwoOutputs, AnOutputAddedWhileItRunsGetsItsCover)
{
    startSaver();
    run.sway().addOutput({320, 240});
    EXPECT_TRUE(run.waitForScreen(2, [](const e2e::OutputImage& image) { return e2e::allOneColour(image, red); }))
        << "the new output is not covered";
    EXPECT_TRUE(pictureCentred(run.sway().screenshot(0))) << "the picture left the first output";
}

TEST_F(WaylandSaver, AKeyEndsItWithZeroButABareTabDoesNot)
{
    startSaver();
    key("Tab");
    EXPECT_FALSE(run.exitWithin(1500ms)) << "a bare Tab ended the saver";
    key("a");
    const auto code = run.exitWithin(10s);
    ASSERT_TRUE(code) << "a key did not end the saver";
    EXPECT_EQ(*code, 0);
}

// Until the first picture is there, the output never shows the saver's colour without it, at the first start and
// at a later one (its picture made while Qt starts): a wide picture, fitted, large enough that its decode takes a
// while; each screenshot is one moment.
TEST_F(WaylandSaver, TheOutputNeverShowsTheBareColourBeforeTheFirstPicture)
{
    run.picture("WIDE/a.bmp", 6000, 2000, green);
    run.settings({"BackGround=255", "Delay=100", "Path=c:\\wide", "Time=0", "Fit=1"});
    for (const char* start : {"the first start", "a later start"}) {
        run.start({"/s"});
        const e2e::FirstPictureSeen seen = e2e::watchFirstPicture(
            [&] {
                const e2e::OutputImage image = run.sway().screenshot(0);
                return e2e::TwoPlaces{image.pixel(320, 60), image.pixel(320, 240)};
            },
            red, green, 30s);
        ASSERT_TRUE(seen.picture) << start << ": the first picture did not come up";
        EXPECT_FALSE(seen.bareColour) << start << ": the colour showed before the first picture";
        EXPECT_EQ(run.sway().screenshot(0).pixel(320, 60), red) << start << ": the colour is not around the picture";
        run.process().signal(SIGTERM);
        ASSERT_EQ(run.exitWithin(10s), 0) << start;
    }
}

// A key that comes while the saver is busy waits for it: it ends the saver
// once it reads its input again.
TEST_F(WaylandSaver, AKeyWhileItIsBusyEndsItAfterwards)
{
    startSaver();
    run.process().signal(SIGSTOP);
    key("a");
    run.process().signal(SIGCONT);
    const auto code = run.exitWithin(10s);
    ASSERT_TRUE(code) << "the key while the saver was busy was lost";
    EXPECT_EQ(*code, 0);
}

TEST_F(WaylandSaver, TheFourthPointerMovementEndsItWithZero)
{
    startSaver();
    for (const int step : {1, 2, 3}) {
        run.sway().movePointer(10, 10);
        EXPECT_FALSE(run.exitWithin(700ms)) << "movement " << step << " ended the saver";
    }
    run.sway().movePointer(10, 10);
    const auto code = run.exitWithin(10s);
    ASSERT_TRUE(code) << "the fourth movement did not end the saver";
    EXPECT_EQ(*code, 0);
}

// The session's pointer, drawn over the empty desktop, is not drawn over the saver.
TEST_F(WaylandSaver, ThePointerIsInvisibleOverTheSaver)
{
    run.sway().placePointer(100, 400);
    // Around the pointer's tip: nothing but the saver's colour.
    const auto pointerHidden = [this] {
        const e2e::OutputImage image = run.sway().screenshot(0, e2e::SwaySession::Pointer::Drawn);
        return e2e::allPixelsIn(image, 95, 395, 135, 435, red);
    };
    ASSERT_FALSE(pointerHidden()) << "no pointer to be seen before the saver";
    startSaver();
    // The first movement over the saver, which does not end it.
    run.sway().movePointer(5, 5);
    EXPECT_TRUE(e2e::SwaySession::waitFor(pointerHidden, 20s)) << "the pointer shows over the saver";
}

TEST_F(WaylandSaver, TheStopSignalEndsItWithZero)
{
    startSaver();
    run.process().signal(SIGTERM);
    const auto code = run.exitWithin(5s);
    ASSERT_TRUE(code) << "SIGTERM did not end the saver";
    EXPECT_EQ(*code, 0);
}

// The box a picture that fails to load raises stands above the saver and
// has the input: pointer movements beside it do not end the saver, Return
// answers it and the saver runs on, above the windows again and with the
// keys; then a key ends it.
TEST_F(WaylandSaver, APicturesBoxStandsAboveTheSaverAndTakesItsInput)
{
    run.picture("PICS/a.bmp", 100, 80, green);
    run.picture("PICS/b.bmp", 100, 80, green);
    std::filesystem::resize_file(run.driveC() / "PICS" / "b.bmp", 200);
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0"});
    run.start({"/s"});
    ASSERT_TRUE(e2e::SwaySession::waitFor([&] { return run.sway().window(boxCaption).has_value(); }, 20s))
        << "no box for the picture that failed";
    const e2e::WindowArea box = *run.sway().window(boxCaption);
    // The box's own light ground, where the saver would show its red.
    EXPECT_TRUE(run.waitForScreen(0, [&](const e2e::OutputImage& image) {
        return e2e::anyPixelIn(image, box.x, box.y, box.x + box.width, box.y + box.height, boxGround);
    })) << "the box is not to be seen above the saver";
    // Mended, so that no second box follows this one.
    run.picture("PICS/b.bmp", 100, 80, green);
    // The box is modal: movements over the saver beside it are no input.
    run.sway().placePointer(20, 20);
    for (int step = 0; step < 5; ++step)
        run.sway().movePointer(5, 5);
    EXPECT_FALSE(run.exitWithin(700ms)) << "movements beside the box ended the saver";

    key("Return");
    EXPECT_TRUE(e2e::SwaySession::waitFor([&] { return !run.sway().window(boxCaption); }, 10s))
        << "Return did not answer the box";
    EXPECT_FALSE(run.exitWithin(1000ms)) << "the key at the box ended the saver";
    EXPECT_TRUE(run.waitForScreen(0, pictureCentred)) << "the saver did not come back above the windows";
    key("a");
    const auto code = run.exitWithin(10s);
    ASSERT_TRUE(code) << "a key did not end the saver after the box";
    EXPECT_EQ(*code, 0);
}

// The compositor dying under the saver ends it as a display that went away,
// the same as on X11, whichever of its two connections hears of it first.
TEST_F(WaylandSaver, TheCompositorDyingUnderTheSaverEndsItWithOneLine)
{
    const testing_support::TempFolder logs;
    const auto saver = startSaverWithErrorsTo(logs.path() / "errors");
    ASSERT_TRUE(saver) << "the picture did not come up";
    run.sway().crash();
    e2e::expectEndForGoneDisplay(*saver, logs.path() / "errors");
}

// A start with nothing wrong says nothing wrong: Qt's Wayland plugin had a
// buffer to make for the invisible pointer, of 0 bytes, and said it could
// not map it.
TEST_F(WaylandSaver, AStartWritesNoFailureOfQtsBuffers)
{
    const testing_support::TempFolder logs;
    const auto saver = startSaverWithErrorsTo(logs.path() / "errors");
    ASSERT_TRUE(saver) << "the picture did not come up";
    // The pointer over the saver, as when it shows its pointer.
    run.sway().movePointer(10, 10);
    key("a");
    ASSERT_EQ(saver->waitForExit(20s), 0);
    const std::string errors = testing_support::readFile(logs.path() / "errors");
    EXPECT_EQ(errors.find("mmap failed"), std::string::npos) << errors;
}

} // namespace

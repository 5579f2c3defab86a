#include "platform/host/wayland/FirstOutput.h"
#include "platform/host/wayland/WaylandConnection.h"
#include "platform/host/wayland/WaylandScreenTakeover.h"
#include "platform/widgets/Application.h"
#include "tests/host/FakeCompositor.h"
#include "tests/host/LoopWait.h"
#include "tests/support/ErrorRecorder.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <new>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

using platform::wayland::Connection;

using host_testing::waitFor;

class WaylandBackEnd : public ::testing::Test {
protected:
    WaylandBackEnd() { application.setErrorReporter(&errors); }

    host_testing::FakeCompositor compositor;
    platform::Application application{"screensa"};
    testing_support::ErrorRecorder errors;
};

// The further outputs' covers as the back-end tells of them.
struct CoverRecorder : platform::ScreenTakeover::Events {
    void monitorCovered(QWidget& cover, QSize size) override { covered.emplace_back(&cover, size); }
    void monitorUncovered(QWidget& cover) override { uncovered.push_back(&cover); }

    std::vector<std::pair<QWidget*, QSize>> covered;
    std::vector<QWidget*> uncovered;
};

// The saver window taken full screen through the back-end, on the fake compositor.
struct SaverOnCompositor {
    explicit SaverOnCompositor(host_testing::FakeCompositor& compositor)
    {
        compositor.acceptNextClient();
        takeover.take(SaverTarget{});
    }

    QWidget window;
    CoverRecorder events;
    platform::WaylandScreenTakeover takeover{window, events};
};

// The compositor frees its side of an output, a pointer and a keyboard only
// on their release requests (destroying them is the client's side alone):
// an output unplugged and a seat's devices taken away are let go so.
TEST_F(WaylandBackEnd, LetsGoOfOutputsPointersAndKeyboardsWithTheirReleaseRequests)
{
    compositor.acceptNextClient();
    platform::wayland::ConnectionEvents none;
    Connection connection(none);
    // The seat's devices come after its binding.
    connection.roundTrip();
    ASSERT_TRUE(compositor.received("wl_seat.get_keyboard"));
    compositor.removeFirstOutput();
    compositor.takeAwayPointerAndKeyboard();
    for (const char* release : {"wl_output.release", "wl_pointer.release", "wl_keyboard.release"})
        EXPECT_TRUE(waitFor([&] { return compositor.received(release); })) << release;
    EXPECT_TRUE(connection.outputs().empty());
}

// Held, the saver's surfaces get no buffer: nothing of it is on the output until the first frame is shown.
TEST_F(WaylandBackEnd, AHeldFirstFrameGivesNoSurfaceABufferUntilShown)
{
    compositor.acceptNextClient();
    QWidget window;
    platform::ScreenTakeover::Events none;
    platform::WaylandScreenTakeover takeover(window, none);
    takeover.holdFirstFrame(1h);
    takeover.take(SaverTarget{});
    ASSERT_TRUE(waitFor([&] { return compositor.received("xdg_toplevel.set_fullscreen"); }));
    window.update();
    waitFor([] { return false; }, 200ms);
    EXPECT_FALSE(compositor.received("wl_surface.attach")) << "drawn while held";

    takeover.showFirstFrame();
    EXPECT_TRUE(waitFor([&] { return compositor.received("wl_surface.attach"); })) << "not drawn once shown";
    EXPECT_TRUE(errors.messages.empty());
}

// The first output's size, asked before Qt on a connection of its own; nothing without a compositor.
TEST_F(WaylandBackEnd, TheFirstOutputsSizeIsAskedOnAConnectionOfItsOwn)
{
    compositor.addOutput();
    compositor.acceptNextClient();
    EXPECT_EQ(platform::wayland::firstOutputPixelSize(), QSize(640, 480));
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const std::string kept = display ? display : "";
    setenv("WAYLAND_DISPLAY", "/nonexistent/screensa-no-such-compositor", 1);
    EXPECT_EQ(platform::wayland::firstOutputPixelSize(), std::nullopt);
    if (display)
        setenv("WAYLAND_DISPLAY", kept.c_str(), 1);
    else
        unsetenv("WAYLAND_DISPLAY");
}

// The compositor going away ends the run as the display's loss; a protocol
// error ends it too, but the display is still there.
TEST_F(WaylandBackEnd, ALostConnectionIsToldOnceAndAsTheDisplayGoneOnlyWhenTheCompositorWent)
{
    const struct {
        const char* what;
        void (host_testing::FakeCompositor::*lose)();
        bool displayGone;
    } cases[] = {
        {"the compositor went", &host_testing::FakeCompositor::endConnections, true},
        {"a protocol error", &host_testing::FakeCompositor::raiseProtocolError, false},
    };
    for (const auto& c : cases) {
        struct LostRecorder : platform::wayland::ConnectionEvents {
            std::vector<bool> told;
            void lost(bool displayGone) override { told.push_back(displayGone); }
        } events;
        const std::vector<bool>& lost = events.told;
        compositor.acceptNextClient();
        Connection connection(events);
        connection.roundTrip();
        (compositor.*c.lose)();
        EXPECT_TRUE(waitFor([&] { return !lost.empty(); })) << c.what << ": not told";
        // Later reads and flushes of the broken connection tell nothing more.
        connection.flush();
        waitFor([] { return false; }, 200ms);
        EXPECT_EQ(lost, std::vector<bool>{c.displayGone}) << c.what;
    }
}

// An output plugged in while the saver runs gets a surface of its own; one
// unplugged lets go of its surface, and the saver moves to the output left.
TEST_F(WaylandBackEnd, OutputsThatComeAndGoWhileItRunsGetAndLoseTheirSurface)
{
    SaverOnCompositor saver(compositor);
    QWidget& window = saver.window;
    const auto count = [&](const char* request) { return compositor.count(request); };
    ASSERT_EQ(count("wl_compositor.create_surface"), 1);

    compositor.addOutput();
    EXPECT_TRUE(waitFor([&] { return count("xdg_toplevel.set_fullscreen") == 2; })) << "the new output is not covered";
    EXPECT_TRUE(waitFor([&] { return count("wl_surface.attach") >= 2; })) << "the new output's cover is not drawn";

    const auto attachedBefore = count("wl_surface.attach");
    compositor.removeFirstOutput();
    EXPECT_TRUE(waitFor([&] { return count("wl_surface.destroy") == 1; })) << "the unplugged output keeps its surface";
    window.update();
    EXPECT_TRUE(waitFor([&] { return count("wl_surface.attach") > attachedBefore; }))
        << "the saver is not drawn on the output left";
    EXPECT_TRUE(errors.messages.empty());
}

// Each further output has a cover of its own, which Qt never shows: what is painted in it is drawn into its
// output's surface. An output unplugged gives its cover up; when the first goes, the next one shows the window
// and its cover goes.
TEST_F(WaylandBackEnd, FurtherOutputsGetCoversDrawnIntoTheirSurfaces)
{
    SaverOnCompositor saver(compositor);
    CoverRecorder& events = saver.events;
    compositor.addOutput();
    ASSERT_TRUE(waitFor([&] { return events.covered.size() == 1; })) << "the new output's cover is not told";
    QWidget* const second = events.covered[0].first;
    EXPECT_NE(second, &saver.window);
    EXPECT_EQ(events.covered[0].second, QSize(640, 480));
    EXPECT_TRUE(second->testAttribute(Qt::WA_DontShowOnScreen));

    ASSERT_TRUE(waitFor([&] { return compositor.count("wl_surface.attach") >= 2; })) << "the cover is not drawn";
    const auto attachedBefore = compositor.count("wl_surface.attach");
    auto* picture = new QWidget(second); // the cover's own
    picture->setGeometry(10, 10, 20, 20);
    picture->setAutoFillBackground(true);
    picture->show();
    EXPECT_TRUE(waitFor([&] { return compositor.count("wl_surface.attach") > attachedBefore; }))
        << "what was painted in the cover is not drawn";

    compositor.addOutput();
    ASSERT_TRUE(waitFor([&] { return events.covered.size() == 2; })) << "the third output's cover is not told";
    QWidget* const third = events.covered[1].first;
    EXPECT_NE(third, second);
    compositor.removeLastOutput();
    EXPECT_TRUE(waitFor([&] { return events.uncovered.size() == 1; })) << "the unplugged output keeps its cover";
    compositor.removeFirstOutput();
    EXPECT_TRUE(waitFor([&] { return events.uncovered.size() == 2; })) << "the second output keeps its cover";
    EXPECT_EQ(events.uncovered, (std::vector<QWidget*>{third, second}));
    EXPECT_TRUE(errors.messages.empty());
}

// What a handler throws in the middle of the compositor's events (a new
// output it cannot cover for want of memory) must not cross libwayland's C
// code: it comes out of the connection once the events have been handled,
// out of its start, and later into the error box.
TEST_F(WaylandBackEnd, AFailureInTheCompositorsEventsIsRaisedAfterThem)
{
    struct FailingOnOutputs : platform::wayland::ConnectionEvents {
        bool failing = true;
        void outputDescribed(platform::wayland::Output&) override
        {
            if (failing)
                throw std::bad_alloc();
        }
    } events;
    compositor.acceptNextClient();
    EXPECT_THROW(Connection{events}, std::bad_alloc) << "while the connection starts";

    events.failing = false;
    compositor.acceptNextClient();
    Connection connection(events);
    events.failing = true;
    compositor.addOutput();
    EXPECT_TRUE(waitFor([&] { return !errors.messages.empty(); })) << "no report of a new output's failure";
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Out of memory"});
}

// A frame whose buffer cannot be made (here the system refuses the shared
// memory's size) is reported in the error box, and the saver goes on.
TEST_F(WaylandBackEnd, AFrameWithoutMemoryForItsBufferIsReportedAndTheSaverGoesOn)
{
    SaverOnCompositor saver(compositor);
    QWidget& window = saver.window;
    ASSERT_EQ(window.size(), QSize(640, 480));

    // The compositor holds on to the first frame's buffer: the next needs a new one.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit none{0, limit.rlim_max};
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
    window.update();
    const bool reported = waitFor([&] { return !errors.messages.empty(); }, 10s);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_TRUE(reported) << "no report of the frame that could not be drawn";
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Out of memory"});

    // With memory again the frame is drawn: the surface gets a second buffer.
    const auto buffers = [&] { return compositor.count("wl_shm_pool.create_buffer"); };
    window.update();
    EXPECT_TRUE(waitFor([&] { return buffers() == 2; })) << "the saver did not draw again";
}

// This compositor never lets go of a buffer: the saver gets three and no more. A frame after them waits for one
// to come back rather than taking one from the compositor or making another (33 MB a frame at 4K).
TEST_F(WaylandBackEnd, ACompositorHoldingEveryBufferGetsThreeAndNoMore)
{
    SaverOnCompositor saver(compositor);
    const auto buffers = [&] { return compositor.count("wl_shm_pool.create_buffer"); };
    for (std::size_t frame = 2; frame <= 3; ++frame) {
        saver.window.update();
        ASSERT_TRUE(waitFor([&] { return buffers() == frame; })) << "frame " << frame << " was not drawn";
    }
    for (int frame = 0; frame < 5; ++frame)
        saver.window.update();
    EXPECT_FALSE(waitFor([&] { return buffers() > 3 || compositor.received("wl_buffer.destroy"); }, 1500ms))
        << "a frame took a buffer the compositor held, or made a fourth";
}

} // namespace

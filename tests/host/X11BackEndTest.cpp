#include "platform/host/DisplayCheck.h"
#include "platform/host/x11/X11ScreenTakeover.h"
#include "platform/widgets/Application.h"
#include "tests/e2e/harness/XServer.h"
#include "tests/host/LoopWait.h"
#include "tests/support/ErrorRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <memory>

using namespace std::chrono_literals;

namespace {

using host_testing::waitFor;

// Another client of the X server, which asks for the keyboard as a menu or
// a second saver would.
class RivalClient {
public:
    RivalClient() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~RivalClient() { xcb_disconnect(connection_); }
    RivalClient(const RivalClient&) = delete;
    RivalClient& operator=(const RivalClient&) = delete;

    // Whether the keyboard was free for it; it then holds it until release().
    bool grab()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
            connection_,
            xcb_grab_keyboard(connection_, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        const bool taken = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        return taken;
    }
    void release()
    {
        xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
        // Answered only once the server has handled the ungrab before it.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    // Whether someone else holds the keyboard (a free one is let go at once).
    bool keyboardHeldElsewhere()
    {
        if (!grab())
            return true;
        release();
        return false;
    }

    // Whether the window is mapped, its parents too.
    bool viewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return shown;
    }

    // What the screen shows at the point, as 0xRRGGBB.
    std::uint32_t pixel(int x, int y)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                              static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1, 1, ~0u),
                                nullptr);
        std::uint32_t colour = 0;
        if (image && xcb_get_image_data_length(image) >= 4)
            std::memcpy(&colour, xcb_get_image_data(image), 4);
        std::free(image);
        return colour & 0xFFFFFFu;
    }

private:
    xcb_connection_t* connection_;
};

TEST(XDisplayHold, TellsAWindowsSizeAndNothingForAWindowThatIsNot)
{
    const platform::XDisplayHold hold;
    ASSERT_TRUE(hold.opens());
    QWidget window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 20s));
    EXPECT_EQ(hold.windowSize(static_cast<std::uint32_t>(window.winId())), std::make_pair(300, 200));
    EXPECT_EQ(hold.windowSize(0x7FFFFFF), std::nullopt);
    EXPECT_TRUE(hold.screenSize().has_value());
}

class X11BackEnd : public ::testing::Test {
protected:
    X11BackEnd() { application.setErrorReporter(&errors); }

    platform::Application application{"screensa"};
    testing_support::ErrorRecorder errors;
    QWidget window;
    platform::ScreenTakeover::Events none;
    platform::X11ScreenTakeover takeover{window, none};
};

// Held, the saver window is mapped and has the keyboard, but nothing of it is drawn: the screen keeps what it showed.
// Before the test that ends the run: once one has, Qt's loops return at once.
TEST_F(X11BackEnd, AHeldFirstFrameIsMappedWithTheKeyboardButDrawnOnlyOnceShown)
{
    RivalClient observer;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0x00, 0x00));
    window.setPalette(palette);
    const std::uint32_t before = observer.pixel(20, 20);
    ASSERT_NE(before, 0xC00000u);
    takeover.holdFirstFrame(1h);
    takeover.take(SaverTarget{});
    EXPECT_TRUE(waitFor([&] { return observer.viewable(static_cast<xcb_window_t>(window.winId())); }, 20s))
        << "the held window was not mapped";
    EXPECT_TRUE(waitFor([&] { return observer.keyboardHeldElsewhere(); }, 20s)) << "held, it has not the keyboard";
    waitFor([] { return false; }, 200ms);
    EXPECT_EQ(observer.pixel(20, 20), before) << "drawn while held";

    takeover.showFirstFrame();
    EXPECT_TRUE(waitFor([&] { return observer.pixel(20, 20) == 0xC00000u; }, 20s)) << "not drawn once shown";
}

// The keyboard may be held by another client just as the saver comes up (a
// menu still open): the saver asks again until it is free, holds it while it
// runs, and lets it go when the run ends.
TEST_F(X11BackEnd, TheSaverTakesTheKeyboardOnceAnotherClientLetsGoAndGivesItBackAtTheEnd)
{
    RivalClient rival;
    ASSERT_TRUE(rival.grab());
    takeover.take(SaverTarget{});
    // A few of the saver's attempts fail meanwhile.
    waitFor([] { return false; }, 150ms);
    rival.release();
    EXPECT_TRUE(waitFor([&] { return rival.keyboardHeldElsewhere(); }, 20s))
        << "the saver did not take the keyboard once it was free";

    takeover.stop();
    EXPECT_TRUE(waitFor([&] { return !rival.keyboardHeldElsewhere(); }, 20s))
        << "the saver keeps the keyboard after its run";
    EXPECT_TRUE(application.terminated());
    EXPECT_TRUE(errors.messages.empty());
}

} // namespace

// Qt draws on an X server of the test's own, started before Qt is.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const e2e::XServer server;
    for (const auto& [name, value] : server.environment())
        setenv(name.c_str(), value.c_str(), 1);
    int result = 0;
    {
        QApplication qt(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}

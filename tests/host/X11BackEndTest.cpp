#include "platform/host/x11/X11ScreenTakeover.h"
#include "platform/widgets/Application.h"
#include "tests/e2e/harness/XServer.h"
#include "tests/host/LoopWait.h"
#include "tests/support/ErrorRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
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

private:
    xcb_connection_t* connection_;
};

class X11BackEnd : public ::testing::Test {
protected:
    X11BackEnd() { application.setErrorReporter(&errors); }

    platform::Application application{"screensa"};
    testing_support::ErrorRecorder errors;
    QWidget window;
    platform::ScreenTakeover::Events none;
    platform::X11ScreenTakeover takeover{window, none};
};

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

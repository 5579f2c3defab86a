#include "platform/widgets/Application.h"
#include "platform/widgets/CursorTable.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/WindowSystem.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps what the windows ask of the display, and whether the window showed then.
class RecordingWindowSystem : public platform::WindowSystem {
public:
    struct Request {
        std::string what;
        const QWidget* window;
        bool visible;
        bool operator==(const Request&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Request& request)
        {
            return out << request.what << (request.visible ? " (shown)" : " (not shown)");
        }
    };

    void setDialogDecorationHints(QWidget& window) override { requests.push_back({"hints", &window, false}); }
    std::unique_ptr<QObject> keepBoxOnTop(QDialog& box) override
    {
        requests.push_back({"on top", &box, box.isVisible()});
        return nullptr;
    }
    void waitForLastFrame(QWidget& window) override { requests.push_back({"last frame", &window, window.isVisible()}); }
    QCursor makeCursor(const platform::CursorMasks& masks) override { return platform::maskCursor(masks); }

    std::vector<Request> requests;
};

class DialogForm : public platform::Form {
public:
    DialogForm() { setBorderStyle(platform::BorderStyle::Dialog); }
};

class WindowSystemSeam : public ::testing::Test {
protected:
    WindowSystemSeam()
        : display(new RecordingWindowSystem), application("screensa", std::unique_ptr<platform::WindowSystem>(display))
    {}

    testing_support::TempDataRoot dataRoot;
    RecordingWindowSystem* display; // owned by the application
    platform::Application application;
};

// A window leaves the screen only once the display is done with its frames
// (Qt 6.4 on Wayland aborts otherwise): the wait comes while it still shows.
TEST_F(WindowSystemSeam, AModalWindowGetsItsHintsAsItShowsAndWaitsForItsLastFrameBeforeItHides)
{
    DialogForm form;
    // Closed as a button of its own closes it, from inside its modal loop.
    QTimer::singleShot(0, &form, [&form] { form.closeForm(); });
    form.showModal();
    using Request = RecordingWindowSystem::Request;
    EXPECT_EQ(display->requests, (std::vector<Request>{{"hints", &form, false}, {"last frame", &form, true}}));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(WindowSystemSeam, AnErrorBoxIsKeptOnTopFromBeforeItShowsAndWaitsForItsLastFrameWhenAnswered)
{
    const QWidget* shownBox = nullptr;
    testing_support::onNextModal<QMessageBox>([&](QMessageBox& box) {
        shownBox = &box;
        box.button(QMessageBox::Ok)->click();
    });
    application.reportError(std::runtime_error("Bitmap image is not valid"));
    ASSERT_NE(shownBox, nullptr);
    using Request = RecordingWindowSystem::Request;
    EXPECT_EQ(display->requests, (std::vector<Request>{{"on top", shownBox, false}, {"last frame", shownBox, true}}));
}

} // namespace

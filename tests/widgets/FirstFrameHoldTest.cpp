// A window's first frame held back: Qt paints nothing of it until the hold lets go, by its call, a modal box
// showing or its bound, and then paints it whole.
#include "platform/widgets/FirstFrameHold.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A window that tells when it is first painted.
class Watched : public QWidget {
public:
    Watched() { resize(120, 90); }
    // Empty until the first paint event; later ones leave it as it is.
    std::optional<Clock::time_point> firstPaint;
    // The sum of the regions painted so far. The test empties it to watch for later frames.
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!firstPaint)
            firstPaint = Clock::now();
        painted += event->region();
    }
};

// Uses up the whole span even when nothing happens, which is what showing that no paint comes
// requires.
void processEventsFor(std::chrono::milliseconds span)
{
    const auto until = Clock::now() + span;
    while (Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Stops as soon as done holds, or gives up after 20 seconds. The last call lets a condition met in
// the final round still count.
bool processEventsUntil(const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + 20s;
    while (!done() && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// With a bound of an hour, the first two ways can only end by their own cause; the third does
// nothing and waits out its 400 ms.
TEST(FirstFrameHold, NothingIsPaintedWhileHeldAndAllOfTheWindowOnceLetGo)
{
    const struct {
        const char* how;
        std::chrono::milliseconds bound;
        std::function<void(platform::FirstFrameHold&, std::unique_ptr<QDialog>&)> letGo;
    } ways[] = {
        {"its call", 1h, [](platform::FirstFrameHold& hold, std::unique_ptr<QDialog>&) { hold.release(); }},
        {"a modal box showing", 1h,
         [](platform::FirstFrameHold&, std::unique_ptr<QDialog>& box) {
             // Owned by the caller, so the box outlives this function and is still showing while
             // the paint is awaited.
             box = std::make_unique<QDialog>();
             box->setModal(true);
             box->show();
         }},
        {"its bound", 400ms, [](platform::FirstFrameHold&, std::unique_ptr<QDialog>&) {}},
    };
    for (const auto& way : ways) {
        int released = 0;
        // Taken before the hold exists, so the time measured from here is no shorter than the time
        // really held.
        const auto heldSince = Clock::now();
        platform::FirstFrameHold hold(way.bound, [&released] { ++released; });
        Watched window;
        // Given before show(), so that the very first exposure is already held.
        hold.holdExposures(window);
        window.show();
        // Once the window is exposed, a missing paint is due to the hold and not to a window that
        // has yet to appear.
        ASSERT_TRUE(processEventsUntil([&] { return window.windowHandle()->isExposed(); })) << way.how;
        processEventsFor(100ms);
        // On a slow machine the 400 ms may have run out by now, and a paint would then be right.
        if (Clock::now() - heldSince < way.bound) {
            EXPECT_FALSE(window.firstPaint) << way.how << ": painted while held";
        }
        EXPECT_TRUE(hold.held()) << way.how;

        std::unique_ptr<QDialog> box;
        way.letGo(hold, box);
        ASSERT_TRUE(processEventsUntil([&] { return window.firstPaint.has_value(); })) << way.how << ": never painted";
        EXPECT_FALSE(hold.held()) << way.how;
        if (way.bound < 1h) {
            EXPECT_GE(*window.firstPaint - heldSince, way.bound) << way.how << ": let go before its bound";
        }
        // The first frame must cover the full 120 by 90, not just a part that changed.
        EXPECT_EQ(window.painted, QRegion(window.rect())) << way.how << ": not all of the window";
        EXPECT_EQ(released, 1) << way.how;
        // Later frames as ever; the hold lets go once.
        window.painted = QRegion();
        window.update(QRect(0, 0, 10, 10));
        EXPECT_TRUE(processEventsUntil([&] { return !window.painted.isEmpty(); })) << way.how;
        // A second release must not call the callback again.
        hold.release();
        processEventsFor(20ms);
        EXPECT_EQ(released, 1) << way.how;
    }
}

// A hold concerns only the windows given to it, and one that has let go holds nothing more.
TEST(FirstFrameHold, AWindowShownBesideAndOneGivenAfterTheReleasePaintAsEver)
{
    platform::FirstFrameHold hold(1h);
    Watched held;
    Watched beside;
    hold.holdExposures(held);
    held.show();
    beside.show();
    EXPECT_TRUE(processEventsUntil([&] { return beside.firstPaint.has_value(); }));
    EXPECT_FALSE(held.firstPaint);

    hold.release();
    Watched later;
    hold.holdExposures(later);
    later.show();
    EXPECT_TRUE(processEventsUntil([&] { return held.firstPaint && later.firstPaint; }));
}

} // namespace

/*
 * Checks what lies over the picture and what ends the saver: the credit and clock labels, the
 * clock timer, the hidden pointer, and the keys and mouse movements. Each test writes its
 * settings, calls showSaver() and then looks up the controls by name in the form it returns. Clock
 * ticks are mostly emitted by hand so that no test waits a second for them; one test lets the real
 * timer run and measures it. Painting is observed through a PaintWatcher or by reading pixels from
 * screen().
 */
#include "tests/saver/PaintWatcher.h"
#include "tests/saver/SaverFixture.h"
#include "tests/support/Components.h"

#include "platform/base/Regional.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::component;
using Overlays = SaverFixture;

TEST_F(Overlays, LabelsStandWhereAndHowTheyAreDesigned)
{
    auto& saver = showSaver();
    // Each pair is a white text and a black copy a little to the lower right. Label2 lies 3 pixels
    // right of and below Label1. The clock texts are centred in labels of different widths: the
    // shadow's centre is at 10 + 135 / 2 = 77.5 and the white one's at 5 + 140 / 2 = 75, so the
    // shadow falls 2.5 pixels to the right and 3 below.
    const struct {
        platform::Label* label;
        QRect geometry;
        QColor colour;
        Qt::Alignment horizontal;
    } cases[] = {
        {component<platform::Label>(saver, "LabelTime2"), {10, 40, 135, 18}, Qt::black, Qt::AlignHCenter},
        {component<platform::Label>(saver, "Label2"), {9, 9, 140, 18}, Qt::black, Qt::AlignLeft},
        {component<platform::Label>(saver, "Label1"), {6, 6, 140, 18}, Qt::white, Qt::AlignLeft},
        {component<platform::Label>(saver, "LabelTime1"), {5, 37, 140, 18}, Qt::white, Qt::AlignHCenter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        EXPECT_EQ(c.label->geometry(), c.geometry);
        EXPECT_EQ(c.label->colour(), c.colour);
        // The mask takes away the vertical flags, which the table doesn't list.
        EXPECT_EQ(c.label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
        EXPECT_EQ(c.label->font().pixelSize(), 15);
        EXPECT_TRUE(c.label->font().bold());
        EXPECT_EQ(c.label->font().family(), "Arial");
    }
    // Drawn in that order: each white text over its black shadow.
    const QObjectList& children = saver.children();
    // Qt paints sibling widgets in the order of the parent's child list, so a smaller index means
    // lying beneath.
    const auto order = [&](QObject* child) { return children.indexOf(child); };
    EXPECT_LT(order(component<platform::PictureControl>(saver, "Image")),
              order(component<platform::Label>(saver, "LabelTime2")));
    EXPECT_LT(order(component<platform::Label>(saver, "LabelTime2")),
              order(component<platform::Label>(saver, "Label2")));
    EXPECT_LT(order(component<platform::Label>(saver, "Label2")), order(component<platform::Label>(saver, "Label1")));
    EXPECT_LT(order(component<platform::Label>(saver, "Label1")),
              order(component<platform::Label>(saver, "LabelTime1")));

    EXPECT_EQ(component<platform::Label>(saver, "Label1")->text(), component<platform::Label>(saver, "Label2")->text());
    EXPECT_TRUE(component<platform::Label>(saver, "Label1")->text().contains("1998"));
    // Measured in the label's own font; 140 is the width of Label1 in the table above.
    const QFontMetrics metrics(component<platform::Label>(saver, "Label1")->font());
    EXPECT_LE(metrics.horizontalAdvance(component<platform::Label>(saver, "Label1")->text()), 140)
        << "the credit fits its label";
}

TEST_F(Overlays, TheTextsStayAboveAPictureThatCoversThem)
{
    const QSize size = saverScreenSize();
    // The picture is plain blue and as large as the screen, so a white or black pixel found below
    // can only come from the texts.
    picture("PICS/cover.bmp", size.width(), size.height(), qRgb(0, 0, 255));
    setting("Path", "C:\\PICS");
    showSaver();
    const QImage shown = screen();
    int white = 0;
    int black = 0;
    // The box spans Label1 and its shadow together: x from 6 to 9 + 140 = 149 and y from 6 to 9 +
    // 18 = 27, the ends excluded.
    for (int y = 6; y < 27; ++y) {
        for (int x = 6; x < 149; ++x) {
            white += shown.pixel(x, y) == qRgb(255, 255, 255);
            black += shown.pixel(x, y) == qRgb(0, 0, 0);
        }
    }
    // A lower bound instead of an exact count, since the number of purely white or black pixels
    // depends on how the font is rendered.
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    // The middle of the screen is away from the labels, so blue here proves that the picture
    // itself was drawn.
    EXPECT_EQ(shown.pixel(size.width() / 2, size.height() / 2), qRgb(0, 0, 255));
}

TEST_F(Overlays, TheClockShowsTheLongTimeWithoutItsLastThreeCharacters)
{
    setting("Time", "1");
    auto& saver = showSaver();
    EXPECT_TRUE(saver.showClock());
    EXPECT_TRUE(component<platform::Timer>(saver, "TimerTime")->ticking());
    EXPECT_TRUE(component<platform::Label>(saver, "LabelTime1")->text().isEmpty()) << "nothing before the first tick";

    platform::RegionalSettings twentyFour;
    // Gives a 24-hour time with seconds. Cutting three characters from a time such as 9:05:07
    // takes the seconds and leaves 9:05.
    twentyFour.timeFormat = 1;
    application->setRegional(twentyFour);
    // The regional settings have to be in place before this, as the text is made at the tick.
    emit component<platform::Timer>(saver, "TimerTime")->tick();
    const QString clock = component<platform::Label>(saver, "LabelTime1")->text();
    EXPECT_EQ(component<platform::Label>(saver, "LabelTime2")->text(), clock);
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d$").match(clock).hasMatch()) << clock.toStdString();

    // The default settings give a 12-hour clock. From 9:05:07 AM the same cut takes the space and
    // the marker, so the seconds stay.
    application->setRegional(platform::RegionalSettings{});
    emit component<platform::Timer>(saver, "TimerTime")->tick();
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d$")
                    .match(component<platform::Label>(saver, "LabelTime1")->text())
                    .hasMatch())
        << "a 12-hour clock loses its marker instead: "
        << component<platform::Label>(saver, "LabelTime1")->text().toStdString();
}

TEST_F(Overlays, WithTheClockOffTheClockLabelsStayEmpty)
{
    setting("Time", "0");
    auto& saver = showSaver();
    // Even a tick sent by hand writes nothing, so the empty labels don't depend on the timer being
    // asleep.
    emit component<platform::Timer>(saver, "TimerTime")->tick();
    EXPECT_TRUE(component<platform::Label>(saver, "LabelTime1")->text().isEmpty());
    EXPECT_TRUE(component<platform::Label>(saver, "LabelTime2")->text().isEmpty());
    EXPECT_EQ(component<platform::Timer>(saver, "TimerTime")->interval(), 1000);
    // Enabled and ticking are separate states: the timer keeps its interval and stays enabled, yet
    // doesn't run.
    EXPECT_TRUE(component<platform::Timer>(saver, "TimerTime")->enabled());
    EXPECT_FALSE(component<platform::Timer>(saver, "TimerTime")->ticking())
        << "its handler would do nothing: the process need not wake for it";
}

TEST_F(Overlays, TheSleepingClockTimerWokenTicksWhenItsPeriodWouldHaveEnded)
{
    setting("Time", "0");
    auto& saver = showSaver();
    auto* timer = component<platform::Timer>(saver, "TimerTime");
    constexpr qint64 period = 3000;
    // Qt's coarse timers may fire up to 5 % of a period early.
    constexpr qint64 early = period / 20 + 10;
    QElapsedTimer sincePeriodStart;
    // Started before setInterval() begins the timer's period, so this clock is never behind the
    // timer's.
    sincePeriodStart.start();
    timer->setInterval(static_cast<int>(period));
    QTest::qWait(2000);
    QSignalSpy ticks(timer, &platform::Timer::tick);
    // What is left of the period, from what a busy machine let the wait take.
    const qint64 rest = period - sincePeriodStart.elapsed() % period;
    QElapsedTimer sinceWaking;
    sinceWaking.start();
    timer->setSleeping(false);
    // wait() runs the event loop until the next tick and returns false after ten seconds, so a
    // timer that never wakes fails here and doesn't hang the test.
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_GE(sinceWaking.elapsed(), rest - early) << "it ticked before its period ended";
    // A new period from the waking would take at least period - early, more
    // than this while the wait left a rest of the period under 1.3 s.
    EXPECT_LT(sinceWaking.elapsed(), rest + 1500) << "the rest of the period, not a new one";
    // Restarted at the tick just received, so the next one must be a whole period away, at least
    // 3000 - 160 = 2840 ms.
    sinceWaking.restart();
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_GE(sinceWaking.elapsed(), period - early) << "then whole periods";
}

TEST_F(Overlays, AClockTickThatKeepsTheTextRepaintsNothing)
{
    setting("Time", "1");
    auto& saver = showSaver();
    platform::RegionalSettings twentyFour;
    twentyFour.timeFormat = 1; // hours and minutes: the text changes once a minute
    application->setRegional(twentyFour);
    // The picture and the window are watched along with the labels, so a repaint that reaches what
    // lies beneath a label is noticed too.
    PaintWatcher watcher{component<platform::Label>(saver, "LabelTime1"),
                         component<platform::Label>(saver, "LabelTime2"),
                         component<platform::PictureControl>(saver, "Image"), &saver};
    // The minute can change between two ticks. Such a pair proves nothing and is tried again, at
    // most three times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        watcher.clear();
        emit component<platform::Timer>(saver, "TimerTime")->tick();
        // Widgets are repainted later from the event loop, so it has to run before the watcher is
        // asked.
        QTest::qWait(100);
        const QString shown = component<platform::Label>(saver, "LabelTime1")->text();
        // Kept before clear() empties the watcher for the second tick.
        const bool aNewTextPaints = watcher.anyPaints();
        watcher.clear();
        emit component<platform::Timer>(saver, "TimerTime")->tick();
        QTest::qWait(100);
        if (component<platform::Label>(saver, "LabelTime1")->text() != shown)
            continue; // the minute changed between the ticks
        // Only at the first attempt is the text sure to be new, because the label was empty. Later
        // the first tick may repeat the text left by the attempt before.
        if (attempt == 0) {
            EXPECT_TRUE(aNewTextPaints) << "a new text is painted";
        }
        EXPECT_FALSE(watcher.anyPaints());
        return;
    }
    FAIL() << "the minute never stayed for two ticks";
}

TEST_F(Overlays, ThePointerIsInvisibleOverTheWholeWindow)
{
    auto& saver = showSaver();
    ASSERT_TRUE(application->cursors().has(crHideCursor));
    const QCursor hidden = saver.cursor();
    ASSERT_EQ(hidden.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hidden.hotSpot(), QPoint(0, 0));
    // One bit per pixel, so that pixelIndex() can be used and gives 0 or 1.
    const QImage mask = hidden.mask().toImage().convertToFormat(QImage::Format_Mono);
    ASSERT_EQ(mask.size(), QSize(32, 32));
    // This loop shows only that the mask is uniform. The colour check after it tells that it is
    // uniformly transparent and not solid.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(mask.pixelIndex(x, y), mask.pixelIndex(0, 0)) << "the mask shows nothing anywhere";
    EXPECT_EQ(QColor(mask.pixel(0, 0)), QColor(Qt::white)) << "an empty mask draws no pixel";
    // Qt sets this attribute on a widget that is given a cursor of its own; without it the widget
    // uses its parent's.
    for (QWidget* child : {static_cast<QWidget*>(component<platform::PictureControl>(saver, "Image")),
                           static_cast<QWidget*>(component<platform::Label>(saver, "Label1"))})
        EXPECT_FALSE(child->testAttribute(Qt::WA_SetCursor)) << "children take the window's pointer";
}

TEST_F(Overlays, EveryKeyEndsTheSaverButTabWithoutAlt)
{
    // Tab ends the saver only together with Alt. Plain, with Shift (which Qt reports as Backtab)
    // or with Ctrl it leaves the saver running.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool ends;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, true},         {Qt::Key_Left, Qt::NoModifier, true},
        {Qt::Key_Shift, Qt::ShiftModifier, true},  {Qt::Key_Alt, Qt::AltModifier, true},
        {Qt::Key_F10, Qt::NoModifier, true},       {Qt::Key_X, Qt::AltModifier, true},
        {Qt::Key_Escape, Qt::NoModifier, true},    {Qt::Key_Tab, Qt::AltModifier, true},
        {Qt::Key_Tab, Qt::NoModifier, false},      {Qt::Key_Backtab, Qt::ShiftModifier, false},
        {Qt::Key_Tab, Qt::ControlModifier, false},
    };
    for (const auto& c : cases) {
        // Each case gets a new application, so terminated() can only tell of that case's key. The
        // forms are destroyed first so that none outlives the application it was shown under, and
        // the error reporter has to be set again on the new one.
        forms.reset();
        application.reset();
        application = std::make_unique<platform::Application>("screensa");
        application->setErrorReporter(&errors);
        auto& saver = showSaver();
        // One key event as the system sends it (QTest would press the
        // modifiers first, and Shift alone ends the saver).
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // sendEvent() delivers the event before it returns and doesn't take ownership, so a local
        // event will do and the result can be read at once.
        QCoreApplication::sendEvent(&saver, &press);
        EXPECT_EQ(application->terminated(), c.ends) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

TEST_F(Overlays, TheFourthMovementOverThePictureEndsTheSaver)
{
    auto& saver = showSaver();
    QWidget* image = component<platform::PictureControl>(saver, "Image");
    // Each step goes to a new point, 310, 320 and then 330, so that it is a real movement. The
    // third only arms the exit; the fourth, below, ends the saver.
    for (int step = 1; step <= 3; ++step) {
        QTest::mouseMove(image, QPoint(300 + 10 * step, 300));
        EXPECT_FALSE(application->terminated()) << "movement " << step;
    }
    EXPECT_TRUE(saver.exitCountdown().exitArmed());
    QTest::mouseMove(image, QPoint(400, 300));
    EXPECT_TRUE(application->terminated());
}

TEST_F(Overlays, MovementsOverTheTextsAndClicksCountNothing)
{
    auto& saver = showSaver();
    // Twelve movements over the two labels leave the countdown at its starting value of 3, while a
    // single one over the picture takes it to 2.
    for (int step = 0; step < 6; ++step) {
        QTest::mouseMove(component<platform::Label>(saver, "Label1"), QPoint(10 + step, 5));
        QTest::mouseMove(component<platform::Label>(saver, "LabelTime1"), QPoint(10 + step, 5));
    }
    EXPECT_EQ(saver.exitCountdown().moveCountdown(), 3);
    QTest::mouseMove(component<platform::PictureControl>(saver, "Image"), QPoint(500, 400));
    EXPECT_EQ(saver.exitCountdown().moveCountdown(), 2);
    // The clicks fall on the point where the pointer already rests, so no further movement is
    // mixed in with them.
    for (int click = 0; click < 5; ++click)
        QTest::mouseClick(component<platform::PictureControl>(saver, "Image"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(500, 400));
    EXPECT_EQ(saver.exitCountdown().moveCountdown(), 2);
    EXPECT_FALSE(application->terminated());
}

} // namespace

/*
 * Drives a number field through its public calls, typed keys, the clipboard and its two arrow
 * buttons, and checks the text and value that result. The tests share one fixture: a field bounded
 * to 1 ... 120, a second button that can take the focus, and a spy counting the keystrokes the
 * editor refuses. Text put in directly stays as it is until the focus leaves or a step is made,
 * and much of what is checked rests on that difference. Repeat timer ticks are emitted by hand, so
 * holding an arrow is tested without waiting for real delays.
 */
#include "platform/widgets/SpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::SpinButton;
using platform::SpinEdit;

// A window with the field (1 ... 120, as the settings dialog has it) and a
// button to take the focus away.
class SpinEditTest : public ::testing::Test {
protected:
    // Focus works only in an active window, so the window is shown and activated before the field
    // gets the focus. Every test therefore starts with the focus in the field, the value 1 and a
    // refusal count of zero.
    SpinEditTest()
    {
        window = std::make_unique<QWidget>();
        field = new SpinEdit(window.get());
        field->setGeometry(10, 10, 41, 23);
        field->setMinValue(1);
        field->setMaxValue(120);
        field->setValue(1);
        other = new QPushButton(QStringLiteral("other"), window.get());
        other->setGeometry(10, 50, 60, 25);
        window->resize(200, 100);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        refused = std::make_unique<QSignalSpy>(field->editor(), &platform::SpinEditor::refused);
    }

    // Goes past the key filter, so a test can put in text that typing would not produce, such as
    // "abc".
    void setText(const QString& text) { field->editor()->setText(text); }
    // Moves the focus as the Tab key would, then runs pending events so that whatever the change
    // queued is done before the text is checked.
    void leaveField()
    {
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    // The field and the button are children of the window, which deletes them; these pointers own
    // nothing. The spy is declared last and so goes before the editor it watches.
    SpinEdit* field;
    QPushButton* other;
    std::unique_ptr<QSignalSpy> refused;
};

// Bounds are inclusive: 1 and 120 show unchanged, 0 and -5 become 1, 500 becomes 120. The last
// value does not fit in 32 bits and must still end at the upper bound.
TEST_F(SpinEditTest, SetValueShowsItClampedAsPlainDecimal)
{
    const struct {
        std::int64_t value;
        const char* shown;
    } cases[] = {{77, "77"}, {1, "1"}, {120, "120"}, {0, "1"}, {500, "120"}, {-5, "1"}, {5'000'000'000, "120"}};
    for (const auto& c : cases) {
        field->setValue(c.value);
        EXPECT_EQ(field->text().toStdString(), c.shown) << c.value;
    }
}

// Reading does not clamp: "500" gives 500 although the maximum is 120. Text that is no whole
// number gives the minimum, here 1.
TEST_F(SpinEditTest, ValueReadsTheTextAsItStands)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"77", 77}, {"500", 500}, {"0", 0},   {"-3", -3}, {"+7", 7}, {" 7", 7}, // out of bounds reads unchanged
        {"abc", 1}, {"", 1},      {"1.5", 1}, {"12a", 1}, {"-", 1},             // no number reads as the lowest value
    };
    for (const auto& c : cases) {
        setText(QString::fromUtf8(c.text));
        EXPECT_EQ(field->value(), c.value) << '"' << c.text << '"';
    }
}

// Only a number out of bounds is rewritten, "121" to "120". "+7" is within them and keeps its sign
// as typed, while "abc" and "1.5" are not whole numbers and stay.
TEST_F(SpinEditTest, LosingTheFocusClampsNumbersAndLeavesOtherTextAlone)
{
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {{"500", "120"}, {"0", "1"},   {"-3", "1"},    {"121", "120"},
                 {"50", "50"},   {"+7", "+7"}, {"abc", "abc"}, {"1.5", "1.5"}};
    for (const auto& c : cases) {
        // The round before left the focus on the other button, so it has to come back first, or
        // there would be no focus to lose.
        field->setFocus();
        QCoreApplication::processEvents();
        setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text().toStdString(), c.typed) << "nothing changes while the field has the focus";
        leaveField();
        EXPECT_EQ(field->text().toStdString(), c.after) << c.typed;
    }
}

TEST_F(SpinEditTest, TypedCharactersAreFilteredWithABeep)
{
    setText(QString());
    // Under the C locale the decimal separator is ".".
    QTest::keyClicks(field->editor(), QStringLiteral("1a2+ -.x3"));
    EXPECT_EQ(field->text(), QStringLiteral("12+-.3"));
    EXPECT_EQ(refused->count(), 3) << "a, the space and x are refused";

    QTest::keyClick(field->editor(), Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("12+-.")) << "control keys pass";
    EXPECT_EQ(refused->count(), 3);

    QTest::keyClick(field->editor(), Qt::Key_C, Qt::NoModifier);
    // This letter is outside Latin-1, so the key event is sent with its text given explicitly.
    QTest::sendKeyEvent(QTest::Press, field->editor(), Qt::Key_unknown, QString::fromUtf8("č"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, field->editor(), Qt::Key_unknown, QString::fromUtf8("č"), Qt::NoModifier);
    EXPECT_EQ(field->text(), QStringLiteral("12+-."));
    // The three refusals from before plus c and č; the release of a key adds none.
    EXPECT_EQ(refused->count(), 5);
}

TEST_F(SpinEditTest, EnterIsRefusedAndDoesNotFinishTheEditing)
{
    setText(QStringLiteral("500"));
    QSignalSpy returnPressed(field->editor(), &QLineEdit::returnPressed);
    QTest::keyClick(field->editor(), Qt::Key_Return);
    QTest::keyClick(field->editor(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(refused->count(), 2);
    EXPECT_EQ(returnPressed.count(), 0);
    // Still 500 and not 120: Enter does not trigger the clamping that leaving the field does.
    EXPECT_EQ(field->text(), QStringLiteral("500"));
}

TEST_F(SpinEditTest, PastedTextIsNotFiltered)
{
    setText(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("ab 12"));
    QTest::keyClick(field->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("ab 12"));
    EXPECT_EQ(refused->count(), 0);
    // The pasted text as a whole is no number, so the value is the minimum and not the 12 inside
    // it.
    EXPECT_EQ(field->value(), 1);
}

// A step starts from the value as read and is then clamped: "abc" reads as 1 and goes up to 2,
// "500" goes down to 499 and ends at 120. At the limits of a 32-bit int the step must not wrap
// round, or the largest number would go up to 1 instead of 120.
TEST_F(SpinEditTest, ArrowKeysStepByOneAndStopAtTheBounds)
{
    const struct {
        const char* text;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"5", Qt::Key_Up, "6"},       {"5", Qt::Key_Down, "4"},          {"119", Qt::Key_Up, "120"},
        {"120", Qt::Key_Up, "120"},   {"1", Qt::Key_Down, "1"},          {"abc", Qt::Key_Up, "2"},
        {"500", Qt::Key_Down, "120"}, {"2147483647", Qt::Key_Up, "120"}, {"-2147483648", Qt::Key_Down, "1"},
    };
    for (const auto& c : cases) {
        setText(QString::fromUtf8(c.text));
        QTest::keyClick(field->editor(), c.key);
        EXPECT_EQ(field->text().toStdString(), c.after) << c.text << (c.key == Qt::Key_Up ? " up" : " down");
    }
}

TEST_F(SpinEditTest, ArrowButtonsStepOnReleaseOverTheArrowAndTakeNoFocus)
{
    // The focus is taken away first, so that finding it in the editor further down shows the arrow
    // clicks brought it there.
    leaveField();
    field->setValue(10);
    QTest::mouseClick(field->upButton(), Qt::LeftButton);
    EXPECT_EQ(field->value(), 11);
    QTest::mouseClick(field->downButton(), Qt::LeftButton);
    QTest::mouseClick(field->downButton(), Qt::LeftButton);
    EXPECT_EQ(field->value(), 9);
    EXPECT_TRUE(field->editor()->hasFocus()) << "pressing an arrow puts the focus in the field";
    EXPECT_EQ(field->upButton()->focusPolicy(), Qt::NoFocus);

    field->setValue(120);
    QTest::mouseClick(field->upButton(), Qt::LeftButton);
    EXPECT_EQ(field->value(), 120);
    field->setValue(1);
    QTest::mouseClick(field->downButton(), Qt::LeftButton);
    EXPECT_EQ(field->value(), 1);
    QTest::mouseClick(field->upButton(), Qt::RightButton);
    EXPECT_EQ(field->value(), 1) << "only the left button steps";
}

// From 10, the first tick gives 11 and shortens the interval, two more give 13, and the release
// over the arrow gives 14.
TEST_F(SpinEditTest, HoldingAnArrowRepeatsAfterTheFirstDelay)
{
    field->setValue(10);
    SpinButton* up = field->upButton();
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(field->value(), 10) << "pressing alone does not step";
    EXPECT_TRUE(up->repeatTimer().enabled());
    EXPECT_EQ(up->repeatTimer().interval(), SpinButton::firstDelayMs);

    emit up->repeatTimer().tick();
    EXPECT_EQ(field->value(), 11);
    EXPECT_EQ(up->repeatTimer().interval(), SpinButton::repeatMs);
    emit up->repeatTimer().tick();
    emit up->repeatTimer().tick();
    EXPECT_EQ(field->value(), 13);

    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(field->value(), 14) << "one more step when released over the arrow";
    EXPECT_FALSE(up->repeatTimer().enabled());

    // The next hold starts with the first delay again.
    QTest::mousePress(up, Qt::LeftButton);
    // The hold before left the shorter repeat interval set, so a new press has to put the first
    // delay back.
    EXPECT_EQ(up->repeatTimer().interval(), SpinButton::firstDelayMs);
    QTest::mouseRelease(up, Qt::LeftButton);
}

TEST_F(SpinEditTest, MovingOffTheArrowWhileHeldStopsTheSteps)
{
    field->setValue(10);
    SpinButton* down = field->downButton();
    QTest::mousePress(down, Qt::LeftButton);
    emit down->repeatTimer().tick();
    EXPECT_EQ(field->value(), 9);

    const QPoint outside(down->width() + 20, down->height() + 20);
    // A move during a drag: no button changed, so the button is NoButton, while the buttons held
    // still include the left one. The point lies 20 pixels past the arrow's lower right corner.
    QMouseEvent moved(QEvent::MouseMove, QPointF(outside), down->mapToGlobal(QPointF(outside)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(down, &moved);
    emit down->repeatTimer().tick();
    EXPECT_EQ(field->value(), 9) << "no step while the pointer is off the arrow";
    EXPECT_FALSE(down->isDown());

    const QPoint inside(down->width() / 2, down->height() / 2);
    QMouseEvent back(QEvent::MouseMove, QPointF(inside), down->mapToGlobal(QPointF(inside)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(down, &back);
    emit down->repeatTimer().tick();
    EXPECT_EQ(field->value(), 8) << "back over the arrow it steps again";

    // The release comes outside the arrow, so the step a release normally adds is left out, yet
    // the timer must still stop.
    QTest::mouseRelease(down, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(field->value(), 8) << "released off the arrow: no step";
    EXPECT_FALSE(down->repeatTimer().enabled());
}

} // namespace

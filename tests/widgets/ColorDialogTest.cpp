/*
 * Checks the colour chooser against the Qt dialog it opens. execute() blocks in the dialog's own
 * loop, so a test queues its action with onNextModal first; the action notes what it sees, sets a
 * colour and closes the dialog, and the checks follow once execute() has returned. The chooser's
 * numbers keep red in the lowest byte, while QRgb keeps blue there, so expected values are swapped
 * between the two. The placement rule is tested as a plain function, without a window.
 */
#include "platform/widgets/ColorDialog.h"

#include "platform/base/Errors.h"
#include "platform/widgets/ScreenColour.h"
#include "tests/support/ModalDriver.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using platform::ColorDialog;
using testing_support::onNextModal;

// Goes by the English label, so it finds the button only while Qt's texts are untranslated; null
// when there is none.
QPushButton* addToCustomColours(QColorDialog& dialog)
{
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->text().contains(QStringLiteral("Custom")))
            return button;
    return nullptr;
}

class ColorDialogTest : public ::testing::Test {
protected:
    ColorDialogTest()
    {
        owner = std::make_unique<QWidget>();
        owner->resize(297, 186);
        owner->show();
    }

    std::unique_ptr<QWidget> owner;
};

TEST_F(ColorDialogTest, PresetGoesInAsRgbAndTheChoiceComesBackAsBlueGreenRed)
{
    ColorDialog chooser(owner.get());
    // Blue FF, green 80, red 40: the dialog must show red 0x40, green 0x80, blue 0xFF. On the way
    // back 12, 34, 56 becomes 0x563412.
    chooser.setColor(0x00FF8040);
    std::optional<QColor> shown;
    onNextModal<QColorDialog>([&](QColorDialog& dialog) {
        shown = dialog.currentColor();
        dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog.accept();
    });
    EXPECT_TRUE(chooser.execute());
    // An empty optional means the action never ran; the test stops here because reading it would
    // be undefined.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rgb(), qRgb(0x40, 0x80, 0xFF));
    EXPECT_EQ(chooser.color(), 0x00563412);
}

TEST_F(ColorDialogTest, SystemColourIsPresetAsItsCurrentRgbAndCancelKeepsIt)
{
    ColorDialog chooser(owner.get());
    const platform::TColor buttonFace = platform::colourNumber(platform::SystemColour::ButtonFace);
    const QColor onScreen = platform::screenColour(buttonFace);
    chooser.setColor(buttonFace);

    std::optional<QColor> shown;
    onNextModal<QColorDialog>([&](QColorDialog& dialog) {
        shown = dialog.currentColor();
        // Red is chosen before the cancel, so an unchanged number proves that the choice was
        // dropped.
        dialog.setCurrentColor(Qt::red);
        dialog.reject();
    });
    EXPECT_FALSE(chooser.execute());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rgb(), onScreen.rgb());
    EXPECT_EQ(chooser.color(), buttonFace) << "a cancel changes nothing";

    // OK without touching anything still changes the number: the colour on screen replaces the
    // system colour it came from.
    onNextModal<QColorDialog>([](QColorDialog& dialog) { dialog.accept(); });
    EXPECT_TRUE(chooser.execute());
    EXPECT_EQ(chooser.color(), onScreen.red() | (onScreen.green() << 8) | (onScreen.blue() << 16))
        << "OK returns the explicit colour, not the system colour's number";
}

TEST_F(ColorDialogTest, OpensModalForTheWholeProgramAtTheOldPlace)
{
    ColorDialog chooser(owner.get());
    std::optional<QPoint> position, expected;
    bool applicationModal = false;
    bool customShown = false;
    onNextModal<QColorDialog>([&](QColorDialog& dialog) {
        applicationModal = dialog.windowModality() == Qt::ApplicationModal;
        // Visibility, frame and screen are taken while the dialog is open, because it is gone once
        // execute() returns.
        customShown = addToCustomColours(dialog) && addToCustomColours(dialog)->isVisible();
        position = dialog.frameGeometry().topLeft();
        // The expected place comes from the dialog's real frame size, which depends on the style
        // and the window system.
        expected = platform::colourDialogPosition(dialog.screen()->geometry(), dialog.frameGeometry().size());
        dialog.reject();
    });
    chooser.execute();
    EXPECT_TRUE(applicationModal);
    EXPECT_TRUE(customShown) << "the custom-colour part is shown";
    ASSERT_TRUE(position && expected);
    EXPECT_EQ(*position, *expected);
}

TEST(ColourDialogPosition, CentredAcrossWithTheTopAtOneThirdOfTheFreeHeight)
{
    // For the first case (800 - 500) / 2 = 150 across and (600 - 400) / 3 = 66 down, rounded down.
    // The third is the same on a screen that starts at (100, 50), which is added. A negative free
    // space counts as 0.
    const struct {
        QRect screen;
        QSize dialog;
        QPoint expected;
    } cases[] = {
        {{0, 0, 800, 600}, {500, 400}, {150, 66}},
        {{0, 0, 1024, 768}, {523, 381}, {250, 129}},
        {{100, 50, 800, 600}, {500, 400}, {250, 116}},
        {{0, 0, 400, 300}, {500, 400}, {0, 0}}, // larger than the screen: stays on it
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::colourDialogPosition(c.screen, c.dialog), c.expected) << c.dialog.width();
}

TEST_F(ColorDialogTest, CustomColoursStartWhiteAndSurviveACancel)
{
    ColorDialog chooser(owner.get());
    // These are QRgb values with the alpha byte on top, so opaque white is 0xFFFFFFFF.
    for (int i = 0; i < ColorDialog::customColourCount; ++i)
        EXPECT_EQ(chooser.customColour(i), 0xFFFFFFFFu) << i;

    onNextModal<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(0x11, 0x22, 0x33));
        // A failure here leaves only the action; onNextModal then closes the dialog, so execute()
        // still returns.
        ASSERT_NE(addToCustomColours(dialog), nullptr);
        // The click puts the current colour into the first custom place at once, so the cancel
        // that follows takes back the choice but not this.
        QTest::mouseClick(addToCustomColours(dialog), Qt::LeftButton);
        dialog.reject();
    });
    EXPECT_FALSE(chooser.execute());
    EXPECT_EQ(chooser.customColour(0), qRgb(0x11, 0x22, 0x33));

    std::optional<QRgb> atNextOpening;
    onNextModal<QColorDialog>([&](QColorDialog& dialog) {
        // Read from Qt's own list while the dialog is open, to see what the chooser put there
        // before opening. If the action never ran, the empty optional compares unequal and the
        // check fails.
        atNextOpening = QColorDialog::customColor(0).rgba();
        dialog.reject();
    });
    chooser.execute();
    EXPECT_EQ(atNextOpening, qRgb(0x11, 0x22, 0x33));

    // Another chooser, as at the next start of the program, starts white
    // again although Qt's dialog still remembers the colour.
    ColorDialog fresh(owner.get());
    // Qt's list is shared by the whole process and still holds 11, 22, 33, so white here shows
    // that a chooser writes its own colours over it.
    std::optional<QRgb> freshFirst;
    onNextModal<QColorDialog>([&](QColorDialog& dialog) {
        freshFirst = QColorDialog::customColor(0).rgba();
        dialog.reject();
    });
    fresh.execute();
    EXPECT_EQ(freshFirst, 0xFFFFFFFFu);
}

TEST_F(ColorDialogTest, PresetOutOfRangeIsARangeErrorAndNothingOpens)
{
    ColorDialog chooser(owner.get());
    // setColor() takes the number without complaint; the error comes from execute(). No action is
    // queued, as there is no window for it to act on.
    chooser.setColor(0x03000000);
    EXPECT_THROW(chooser.execute(), platform::RangeError);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace

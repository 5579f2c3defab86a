/*
 * Tests the About box as a user meets it: its layout, icon, hand pointer, links, modal showing and
 * placement. The fixture hands each test its own windows, and the controls are looked up by object
 * name and driven with simulated mouse events. What a link does is observed either through a
 * recording shell set on the box or, with the desktop's shell left in place, through the absence
 * of errors and new windows. The modal test has to register its action before it presses the
 * button, because the press comes back only after the box has closed.
 */
#include "tests/dialogs/DialogsFixture.h"

#include "platform/widgets/CursorTable.h"
#include "tests/support/BorderIcons.h"
#include "tests/support/Components.h"
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QBitmap>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <cstdlib>

namespace {

using testing_support::component;
using testing_support::onNextModal;
using InfoBox = DialogsFixture;

// Takes the shell's place: keeps every address it is asked to open.
class ShellRecorder : public platform::Shell {
public:
    // Nothing is launched here, so the recorded list matches the requests exactly, in order and in
    // number.
    void open(const QString& address) override { opened.push_back(address.toStdString()); }
    // Grows over the whole test and is not cleared between clicks, so later checks compare the
    // full history.
    std::vector<std::string> opened;
};

TEST_F(InfoBox, WindowAndControlsAreLaidOutAsDesigned)
{
    TFormInfo& box = *info;
    box.show();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Autor"));
    EXPECT_EQ(box.size(), QSize(298, 198));
    testing_support::expectNoBorderIcons(box);
    EXPECT_EQ(box.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(box.font().pixelSize(), 11);
    EXPECT_TRUE(box.font().bold());

    // Within the 298 pixel wide window the panel leaves 8 pixels on the left and 9 on the right (8
    // + 281 = 289).
    EXPECT_EQ(component<platform::Panel>(box, "Panel1")->geometry(), QRect(8, 8, 281, 153));
    EXPECT_EQ(component<platform::Panel>(box, "Panel1")->bevelInner(), platform::Panel::Raised);
    EXPECT_EQ(component<platform::Panel>(box, "Panel1")->bevelOuter(), platform::Panel::Lowered);
    EXPECT_EQ(component<QPushButton>(box, "ButtonOK")->geometry(), QRect(104, 168, 89, 25));
    EXPECT_EQ(component<QPushButton>(box, "ButtonOK")->text(), QStringLiteral("OK"));
    // The parent matters for the next check: geometry is relative to Panel1, so (14, 10) in the
    // panel is (22, 18) in the window.
    EXPECT_EQ(component<QLabel>(box, "ProgramIcon")->parentWidget(), component<platform::Panel>(box, "Panel1"));
    EXPECT_EQ(component<QLabel>(box, "ProgramIcon")->geometry(), QRect(14, 10, 32, 32));

    const QColor black(Qt::black), blue(Qt::blue);
    const auto label = [&](const char* name) { return component<platform::Label>(box, name); };
    // Positions are relative to Panel1, as for the icon. Only the two links are underlined and
    // blue, and Label1 alone asks for Arial.
    const struct {
        platform::Label* label;
        QRect geometry;
        QString text;
        QString family;
        bool underlined;
        QColor colour;
        bool wraps;
    } labels[] = {
        {label("ProductName"),
         {72, 16, 131, 13},
         QStringLiteral("Glimův screensaver"),
         "Liberation Sans",
         false,
         black,
         false},
        {label("Version"), {72, 40, 54, 13}, QStringLiteral("verze 1.1"), "Liberation Sans", false, black, false},
        {label("Copyright"),
         {32, 80, 222, 13},
         QStringLiteral("Copyright © 1998 Glim"),
         "Liberation Sans",
         false,
         black,
         false},
        {label("Comments"),
         {72, 104, 144, 13},
         QStringLiteral("email:glim@example.com"),
         "Liberation Sans",
         true,
         blue,
         true},
        {label("Label1"),
         {32, 120, 229, 13},
         QStringLiteral("http://www.example.com/glim/"),
         "Arial",
         true,
         blue,
         false},
    };
    for (const auto& l : labels) {
        // Carried into every message below, since a failure inside the loop would otherwise not
        // tell which label it belongs to.
        const std::string name = l.label->objectName().toStdString();
        EXPECT_EQ(l.label->parentWidget(), component<platform::Panel>(box, "Panel1")) << name;
        EXPECT_EQ(l.label->geometry(), l.geometry) << name;
        EXPECT_EQ(l.label->text(), l.text) << name;
        // QFont gives back the family that was asked for, whether or not it is installed; the
        // QFontInfo check that follows looks at the one really used. For Label1 the two differ:
        // Arial is requested and Liberation Sans is drawn.
        EXPECT_EQ(l.label->font().family(), l.family) << name;
        EXPECT_EQ(QFontInfo(l.label->font()).family(), QStringLiteral("Liberation Sans"))
            << name << ": a font that exists";
        EXPECT_EQ(l.label->font().pixelSize(), 11) << name;
        EXPECT_TRUE(l.label->font().bold()) << name;
        EXPECT_EQ(l.label->font().underline(), l.underlined) << name;
        EXPECT_EQ(l.label->colour(), l.colour) << name;
        EXPECT_EQ(l.label->wordWrap(), l.wraps) << name;
        // Measured as a single line even for Comments, which may wrap: at 13 pixels high there is
        // no room for a second line.
        EXPECT_LE(QFontMetrics(l.label->font()).horizontalAdvance(l.text), l.geometry.width())
            << name << ": the text fits the width it was laid out for";
    }
}

TEST_F(InfoBox, ProgramIconIsTheProgramsSixteenColourIcon)
{
    // An absent pixmap would make the pixel checks below meaningless, hence the ASSERT that
    // follows.
    const QPixmap shown = component<QLabel>(*info, "ProgramIcon")->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(32, 32));
    // Converted so that pixel() yields a plain alpha and colour value whatever format the pixmap
    // was stored in.
    const QImage image = shown.toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner is transparent";
    // Only fully opaque pixels are counted, so the transparent background does not add a colour of
    // its own.
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
    // The lower bound rules out a blank or two-tone picture, the upper one a picture with more
    // colours than a 16-entry palette can hold.
    EXPECT_GT(colours.size(), 2);
    EXPECT_LE(colours.size(), 16);
}

TEST_F(InfoBox, HandPointerIsLoadedIntoSlot101AndShowsOverTheTwoLinksOnly)
{
    // Stops the test here if the slot is empty, before the cursor is fetched from it.
    ASSERT_TRUE(application->cursors().has(crHandCursor));
    const QCursor hand = application->cursors().at(crHandCursor);
    EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hand.hotSpot(), QPoint(9, 5));
    // The hot spot is the tip of the drawn finger: opaque there, clear above it.
    const QImage mask = hand.mask().toImage();
    // The size is settled first so that the coordinates read below are sure to lie inside the
    // mask.
    ASSERT_EQ(mask.size(), QSize(32, 32));
    EXPECT_EQ(mask.pixelIndex(9, 5), 1);
    EXPECT_EQ(mask.pixelIndex(9, 4), 0);
    EXPECT_EQ(mask.pixelIndex(0, 0), 0);

    for (platform::Label* link :
         {component<platform::Label>(*info, "Comments"), component<platform::Label>(*info, "Label1")}) {
        EXPECT_EQ(link->cursor().shape(), Qt::BitmapCursor) << link->objectName().toStdString();
        EXPECT_EQ(link->cursor().hotSpot(), QPoint(9, 5));
        // Shape and hot spot could agree for a different bitmap; comparing the masks ties the
        // links to the very picture held in the table.
        EXPECT_EQ(link->cursor().mask().toImage(), mask);
    }
    // The windows themselves are included because a widget without a cursor of its own reports its
    // parent's. A hand set on a window or on Panel1 would therefore show up over their children
    // too.
    std::vector<QWidget*> others{info, setup};
    // findChildren searches the whole tree, so controls nested inside panels are covered as well.
    for (QWidget* window : {static_cast<QWidget*>(info), static_cast<QWidget*>(setup)})
        for (QWidget* child : window->findChildren<QWidget*>())
            if (child != component<platform::Label>(*info, "Comments") &&
                child != component<platform::Label>(*info, "Label1"))
                others.push_back(child);
    for (QWidget* other : others)
        EXPECT_NE(other->cursor().shape(), Qt::BitmapCursor) << other->objectName().toStdString() << " shows the hand";
}

TEST_F(InfoBox, LinksHandTheirAddressesToTheShell)
{
    ShellRecorder shell;
    // The box is given a pointer to a local object, which has to stay alive for as long as links
    // are clicked.
    info->setShell(&shell);
    info->show();
    // With no position given, QTest clicks the middle of the widget.
    QTest::mouseClick(component<platform::Label>(*info, "Comments"), Qt::LeftButton);
    EXPECT_EQ(shell.opened, std::vector<std::string>{"mailto:glim@example.com"});
    QTest::mouseClick(component<platform::Label>(*info, "Label1"), Qt::LeftButton);
    // Both addresses are expected, as the recorder still holds the first one. The e-mail link
    // opens a mailto: address, whereas its visible text starts with "email:".
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"mailto:glim@example.com", "http://www.example.com/glim/"}));

    // Neither a press that ends elsewhere, nor the other texts, open anything.
    QTest::mousePress(component<platform::Label>(*info, "Comments"), Qt::LeftButton);
    // The point is relative to the label, so (-30, -30) lies above and to the left of it, and the
    // release does not complete a click.
    QTest::mouseRelease(component<platform::Label>(*info, "Comments"), Qt::LeftButton, Qt::NoModifier,
                        QPoint(-30, -30));
    QTest::mouseClick(component<platform::Label>(*info, "Comments"), Qt::RightButton);
    for (QWidget* text : {static_cast<QWidget*>(component<platform::Label>(*info, "ProductName")),
                          static_cast<QWidget*>(component<platform::Label>(*info, "Copyright")),
                          static_cast<QWidget*>(component<QLabel>(*info, "ProgramIcon")),
                          static_cast<QWidget*>(component<platform::Panel>(*info, "Panel1"))})
        QTest::mouseClick(text, Qt::LeftButton);
    // Still the two addresses from before: neither the abandoned press, the right click nor the
    // clicks on the other controls added one.
    EXPECT_EQ(shell.opened.size(), 2u);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(InfoBox, LinkWithNothingToOpenItLeavesTheBoxOpenAndShowsNothing)
{
    // The desktop's own shell, with no program on the path to hand the address to.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    info->show();
    // Counted after the box is up, so any rise afterwards comes from the clicks.
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    QTest::mouseClick(component<platform::Label>(*info, "Comments"), Qt::LeftButton);
    QTest::mouseClick(component<platform::Label>(*info, "Label1"), Qt::LeftButton);
    // Gives a message window that was queued instead of opened directly the chance to appear
    // before the count is repeated.
    QCoreApplication::processEvents();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore) << "no window of the program's own";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(InfoBox, InformaceShowsTheBoxModallyAndOkGivesTheDialogBack)
{
    auto& form = showSetup();
    // Stays false if the action below is not run, which exposes a box that did not come up.
    bool boxShown = false;
    // Registered ahead of the press on ButtonInformace, which blocks in the box's modal loop. The
    // locals captured by reference are still alive when the action runs inside that press.
    onNextModal<TFormInfo>([&](TFormInfo& box) {
        boxShown = box.isVisible();
        // The settings dialog takes no input while the box is open (the click
        // goes in through the window system, where modality is decided).
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          component<QPushButton>(form, "ButtonCancel")->geometry().center());
        QTest::mouseClick(component<QPushButton>(box, "ButtonOK"), Qt::LeftButton);
    });
    QTest::mouseClick(component<QPushButton>(form, "ButtonInformace"), Qt::LeftButton);
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(info->isVisible());
    // Also proves that the click on ButtonCancel made during the modal loop was ignored, since
    // that button closes the dialog, as the end of the test shows.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(errors.messages.empty());

    // The settings dialog is usable again.
    QTest::mouseClick(component<QPushButton>(form, "ButtonCancel"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(InfoBox, CentredWhenFirstShownAndLeftWhereItWasAfterwards)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    info->show();
    QCoreApplication::processEvents();
    const QRect frame = info->frameGeometry();
    // The frame is centred, not just the client area, and a frame larger than the screen is held
    // at 0. A frame 300 wide on a screen 800 wide would start at (800 - 300) / 2 = 250.
    EXPECT_EQ(frame.left(), std::max(0, (screen.width() - frame.width()) / 2));
    EXPECT_EQ(frame.top(), std::max(0, (screen.height() - frame.height()) / 2));
    // move() and pos() both refer to the frame's corner, so the two points can be compared
    // directly. Hiding and showing again must not repeat the centring.
    info->move(10, 20);
    info->hide();
    info->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(info->pos(), QPoint(10, 20));
}

} // namespace

#include "tests/dialogs/DialogsFixture.h"

#include "platform/widgets/ScreenColour.h"
#include "tests/support/BorderIcons.h"
#include "tests/support/Components.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/SettingsText.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <optional>
#include <regex>
#include <sys/resource.h>

namespace {

using testing_support::component;
using testing_support::onNextModal;
using testing_support::settingsKeys;
using testing_support::settingsLines;
using testing_support::settingsValue;
using SetupDialog = DialogsFixture;

// Each of the first four values differs from the default shown without a file (0, 5, C:\WINDOWS,
// checked), so a control that was not loaded is noticed.
const std::string StoredSettings = "[Setup]\r\n"
                                   "BackGround=16711680\r\n"
                                   "Delay=10\r\n"
                                   "Path=c:\\obrazky\r\n"
                                   "Time=0\r\n"
                                   "LastUpdate=12/19/98, 9:05:07 pm\r\n";

// Six entries for five keys: settingsKeys also returns the section line. The order matters, as the
// vectors are compared whole.
const std::vector<std::string> FiveKeys{"[Setup]", "BackGround", "Delay", "Path", "Time", "LastUpdate"};

TEST_F(SetupDialog, WindowAndControlsAreLaidOutAsDesigned)
{
    auto& form = showSetup();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Glimův screensaver - konfigurace"));
    EXPECT_EQ(form.size(), QSize(297, 186));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowTitleHint);
    testing_support::expectNoBorderIcons(form);
    EXPECT_EQ(form.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_TRUE(form.font().bold());
    const QRect screen = form.screen()->geometry();
    const QRect frame = form.frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(std::max(0, (screen.width() - frame.width()) / 2),
                                      std::max(0, (screen.height() - frame.height()) / 2)))
        << "centred on the screen";

    const struct {
        QWidget* control;
        QRect geometry;
        QString text;
    } controls[] = {
        {component<platform::Label>(form, "Label1"), {8, 19, 72, 14}, QStringLiteral("&Barva pozadí:")},
        {component<platform::Panel>(form, "PanelBarva"), {88, 16, 57, 17}, {}},
        {component<QPushButton>(form, "ButtonBarva"), {152, 16, 17, 17}, QStringLiteral("...")},
        {component<platform::Label>(form, "Label2"), {8, 48, 105, 14}, QStringLiteral("&Adresář s obrázky:")},
        {component<QPushButton>(form, "ButtonPath"), {8, 64, 105, 17}, QStringLiteral("Nalistovat...")},
        {component<platform::Label>(form, "Label3"), {8, 92, 101, 14}, QStringLiteral("Změna obrázku za")},
        {component<platform::SpinEdit>(form, "SpinEditDelay"), {112, 88, 41, 23}, {}},
        {component<platform::Label>(form, "Label4"), {160, 92, 45, 14}, QStringLiteral("sekund.")},
        {component<QCheckBox>(form, "CheckBoxCas"), {8, 120, 105, 17}, QStringLiteral("zobrazovat čas")},
        {component<QPushButton>(form, "ButtonInformace"), {8, 152, 89, 25}, QStringLiteral("Informace...")},
        {component<QPushButton>(form, "ButtonZavrit"), {104, 152, 89, 25}, QStringLiteral("Zavřít a uložit")},
        {component<QPushButton>(form, "ButtonCancel"), {200, 152, 89, 25}, QStringLiteral("Storno")},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
        EXPECT_EQ(c.control->font().pixelSize(), 11) << c.control->objectName().toStdString();
        if (auto* label = qobject_cast<platform::Label*>(c.control)) {
            EXPECT_EQ(label->text(), c.text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(c.control)) {
            EXPECT_EQ(button->text(), c.text);
        }
    }
    EXPECT_EQ(component<platform::Label>(form, "LabelPath")->pos(), QPoint(120, 48));
    EXPECT_EQ(component<QCheckBox>(form, "CheckBoxCas")->layoutDirection(), Qt::RightToLeft)
        << "caption on the left of the box";
    EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->bevelOuter(), platform::Panel::Raised);
    EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->bevelInner(), platform::Panel::None);
    EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->bevelWidth(), 1);
    EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(component<platform::SpinEdit>(form, "SpinEditDelay")->minValue(), 1);
    EXPECT_EQ(component<platform::SpinEdit>(form, "SpinEditDelay")->maxValue(), 120);
    // Only the focused button takes Enter; none is the default otherwise.
    for (auto* button : form.findChildren<QPushButton*>())
        if (!button->hasFocus()) {
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        }
}

TEST_F(SetupDialog, StornoHoldsTheFocusAndTabFollowsTheTabOrder)
{
    auto& form = showSetup();
    EXPECT_EQ(QApplication::focusWidget(), component<QPushButton>(form, "ButtonCancel"));
    const QWidget* expected[] = {component<QPushButton>(form, "ButtonBarva"),
                                 component<QPushButton>(form, "ButtonPath"),
                                 component<platform::SpinEdit>(form, "SpinEditDelay")->editor(),
                                 component<QCheckBox>(form, "CheckBoxCas"),
                                 component<QPushButton>(form, "ButtonInformace"),
                                 component<QPushButton>(form, "ButtonZavrit"),
                                 component<QPushButton>(form, "ButtonCancel")};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(SetupDialog, WithoutASettingsFileTheDefaultsShow)
{
    auto& form = showSetup();
    EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->colour(), 0);
    EXPECT_EQ(component<platform::Label>(form, "LabelPath")->text(), QStringLiteral("C:\\WINDOWS"));
    EXPECT_EQ(component<platform::SpinEdit>(form, "SpinEditDelay")->text(), QStringLiteral("5"));
    EXPECT_TRUE(component<QCheckBox>(form, "CheckBoxCas")->isChecked());
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(settingsPath())) << "showing writes nothing";
}

TEST_F(SetupDialog, StoredValuesShow)
{
    writeSettings(StoredSettings);
    auto& form = showSetup();
    EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->colour(), 16711680);
    EXPECT_EQ(component<platform::Label>(form, "LabelPath")->text(), QStringLiteral("c:\\obrazky"));
    EXPECT_EQ(component<platform::SpinEdit>(form, "SpinEditDelay")->text(), QStringLiteral("10"));
    EXPECT_FALSE(component<QCheckBox>(form, "CheckBoxCas")->isChecked());
    EXPECT_EQ(component<platform::Label>(form, "LabelPath")->width(),
              QFontMetrics(form.font()).horizontalAdvance(QStringLiteral("c:\\obrazky")))
        << "the folder label is sized to its text";
}

TEST_F(SetupDialog, DelayOutsideTheBoundsShowsClampedAndIsSavedAsShown)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"500", "120"}, {"0", "1"}, {"-7", "1"}, {"0x0A", "10"}, {"abc", "5"}};
    for (const auto& c : cases) {
        writeSettings(std::string("[Setup]\r\nDelay=") + c.stored + "\r\n");
        auto& form = showSetup();
        EXPECT_EQ(component<platform::SpinEdit>(form, "SpinEditDelay")->text().toStdString(), c.shown) << c.stored;
        QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
        EXPECT_EQ(settingsValue(settingsLines(), "Delay"), c.shown) << c.stored;
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(SetupDialog, SavingWritesTheFiveKeysInOrderLastUpdateLast)
{
    auto& form = showSetup();
    component<platform::Panel>(form, "PanelBarva")->setColour(-16); // a system colour is written as its number
    component<platform::SpinEdit>(form, "SpinEditDelay")->setValue(42);
    component<platform::Label>(form, "LabelPath")->setText(QStringLiteral("C:\\Obrázky"));
    component<QCheckBox>(form, "CheckBoxCas")->setChecked(false);
    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);

    const auto lines = settingsLines();
    EXPECT_EQ(settingsKeys(lines), FiveKeys);
    EXPECT_EQ(settingsValue(lines, "BackGround"), "-16");
    EXPECT_EQ(settingsValue(lines, "Delay"), "42");
    EXPECT_EQ(settingsValue(lines, "Path"), "C:\\Obrázky");
    EXPECT_EQ(settingsValue(lines, "Time"), "0");
    // The default regional settings (C locale): m/d/yy, h:mm:ss am|pm.
    EXPECT_TRUE(std::regex_match(settingsValue(lines, "LastUpdate"),
                                 std::regex(R"(\d{1,2}/\d{1,2}/\d\d, \d{1,2}:\d\d:\d\d (am|pm))")))
        << settingsValue(lines, "LastUpdate");
    EXPECT_FALSE(form.isVisible()) << "saving closes the dialog";
    EXPECT_EQ(SetupSettings, nullptr) << "and the settings file";
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SetupDialog, SavingWithoutChangesRewritesEveryKeyOnceWithANewLastUpdate)
{
    writeSettings(StoredSettings);
    for (int save = 0; save < 2; ++save) {
        auto& form = showSetup();
        QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    }
    const auto lines = settingsLines();
    EXPECT_EQ(settingsKeys(lines), FiveKeys) << "one line per key";
    EXPECT_EQ(settingsValue(lines, "BackGround"), "16711680");
    EXPECT_EQ(settingsValue(lines, "Delay"), "10");
    EXPECT_EQ(settingsValue(lines, "Path"), "c:\\obrazky");
    EXPECT_EQ(settingsValue(lines, "Time"), "0");
    EXPECT_NE(settingsValue(lines, "LastUpdate"), "12/19/98, 9:05:07 pm");
}

// The keys the dialog has no control for are the user's own: a save keeps
// their lines as they were, byte for byte, where they were.
TEST_F(SetupDialog, SavingKeepsTheKeysItHasNoControlFor)
{
    const std::string newKeys[] = {"Mask = *.jpg; *.PNG ", "shuffle=1", "Fit=ano", "Subfolders=\"2\""};
    writeSettings("[Setup]\r\n" + newKeys[0] + "\r\nBackGround=16711680\r\n" + newKeys[1] +
                  "\r\nDelay=10\r\nPath=c:\\obrazky\r\n" + newKeys[2] + "\nTime=0\r\n" + newKeys[3] + "\r\n");
    auto& form = showSetup();
    component<platform::SpinEdit>(form, "SpinEditDelay")->setValue(42);
    component<QCheckBox>(form, "CheckBoxCas")->setChecked(true);
    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    const std::string saved = readSettings();
    EXPECT_EQ(saved.substr(0, saved.find("LastUpdate=")), "[Setup]\r\n" + newKeys[0] + "\r\nBackGround=16711680\r\n" +
                                                              newKeys[1] + "\r\nDelay=42\r\nPath=c:\\obrazky\r\n" +
                                                              newKeys[2] + "\nTime=1\r\n" + newKeys[3] + "\r\n");
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SetupDialog, LastUpdateFollowsTheRegionalSettings)
{
    platform::RegionalSettings regional;
    regional.shortDate = "dd/mm/yyyy";
    regional.dateSeparator = ".";
    regional.timeFormat = 1;
    application->setRegional(regional);
    QTest::mouseClick(component<QPushButton>(showSetup(), "ButtonZavrit"), Qt::LeftButton);
    const std::string stamp = settingsValue(settingsLines(), "LastUpdate");
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d\d\.\d\d\.\d{4}, \d{1,2}:\d\d:\d\d)"))) << stamp;
}

TEST_F(SetupDialog, StornoAfterChangingEverythingLeavesTheFileByteForByte)
{
    const std::string original = "; mine\n[Setup]\nDelay = 10\nBackGround=255\r\n\r\n[Other]\nx=1";
    writeSettings(original);
    auto& form = showSetup();
    component<platform::Panel>(form, "PanelBarva")->setColour(0x00FF00);
    component<platform::SpinEdit>(form, "SpinEditDelay")->setValue(99);
    component<platform::Label>(form, "LabelPath")->setText(QStringLiteral("C:\\JINDE"));
    component<QCheckBox>(form, "CheckBoxCas")->setChecked(!component<QCheckBox>(form, "CheckBoxCas")->isChecked());
    QTest::mouseClick(component<QPushButton>(form, "ButtonCancel"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(readSettings(), original);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SetupDialog, StoredColourOutOfRangeStopsTheShowHandlerAndSavingStillWorks)
{
    for (const char* colour : {"50331648", "-22"}) {
        writeSettings(std::string("[Setup]\r\nBackGround=") + colour +
                      "\r\nDelay=10\r\nPath=c:\\obrazky\r\nTime=1\r\n");
        makeForms(); // design values again
        errors.messages.clear();
        auto& form = showSetup();
        EXPECT_EQ(errors.messages, std::vector<std::string>{"Range check error"}) << colour;
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->colour(), 0);
        EXPECT_EQ(component<platform::Label>(form, "LabelPath")->text(), QString());
        EXPECT_EQ(component<platform::SpinEdit>(form, "SpinEditDelay")->text(), QStringLiteral("1"));
        EXPECT_FALSE(component<QCheckBox>(form, "CheckBoxCas")->isChecked());

        QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
        const auto lines = settingsLines();
        EXPECT_EQ(settingsKeys(lines), FiveKeys);
        EXPECT_EQ(settingsValue(lines, "BackGround"), "0");
        EXPECT_EQ(settingsValue(lines, "Delay"), "1");
        EXPECT_EQ(settingsValue(lines, "Path"), "");
        EXPECT_EQ(settingsValue(lines, "Time"), "0");
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(SetupDialog, RefusedWriteIsReportedAndTheDialogStaysUsable)
{
    writeSettings(StoredSettings);
    std::filesystem::permissions(settingsPath(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
    auto& form = showSetup();
    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Unable to write to VAZOVOZ.INI"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(SetupSettings, nullptr) << "the settings file stays open";
    EXPECT_EQ(readSettings(), StoredSettings);

    std::filesystem::permissions(settingsPath(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(settingsKeys(settingsLines()), FiveKeys);
}

// The disk fills up while the save is under way: the keys before the refused
// one stay written and the rest of the save does not happen.
TEST_F(SetupDialog, WriteRefusedHalfwayKeepsTheKeysBeforeIt)
{
    auto& form = showSetup();
    component<platform::Panel>(form, "PanelBarva")->setColour(255);
    component<platform::SpinEdit>(form, "SpinEditDelay")->setValue(7);
    component<platform::Label>(form, "LabelPath")->setText(QStringLiteral("C:\\") + QString(200, u'x'));

    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, previous.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(errors.messages, std::vector<std::string>{"Unable to write to VAZOVOZ.INI"});
    const auto lines = settingsLines();
    EXPECT_EQ(settingsKeys(lines), (std::vector<std::string>{"[Setup]", "BackGround", "Delay"}));
    EXPECT_EQ(settingsValue(lines, "BackGround"), "255");
    EXPECT_EQ(settingsValue(lines, "Delay"), "7");
    EXPECT_TRUE(form.isVisible());

    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    EXPECT_EQ(settingsKeys(settingsLines()), FiveKeys) << "once there is room, saving works";
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SetupDialog, FolderWithAnAmpersandShowsTheNextLetterAsAcceleratorAndIsSavedAsItIs)
{
    writeSettings("[Setup]\r\nPath=C:\\R&D\r\n");
    auto& form = showSetup();
    EXPECT_EQ(component<platform::Label>(form, "LabelPath")->text(), QStringLiteral("C:\\R&D"));
    EXPECT_EQ(component<platform::Label>(form, "LabelPath")->shownText(), QStringLiteral("C:\\RD"));
    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    EXPECT_EQ(settingsValue(settingsLines(), "Path"), "C:\\R&D");
}

TEST_F(SetupDialog, AcceleratorsOnlyMoveTheFocus)
{
    auto& form = showSetup();
    QSignalSpy barva(component<QPushButton>(form, "ButtonBarva"), &QPushButton::clicked);
    QSignalSpy path(component<QPushButton>(form, "ButtonPath"), &QPushButton::clicked);
    QTest::keyClick(&form, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), component<QPushButton>(form, "ButtonBarva"));
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), component<QPushButton>(form, "ButtonPath"));
    QCoreApplication::processEvents();
    EXPECT_EQ(barva.count(), 0);
    EXPECT_EQ(path.count(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no colour chooser";
}

TEST_F(SetupDialog, EnterPressesOnlyTheFocusedButtonAndEscapeDoesNothing)
{
    auto& form = showSetup();
    component<QCheckBox>(form, "CheckBoxCas")->setFocus();
    const bool checked = component<QCheckBox>(form, "CheckBoxCas")->isChecked();
    QTest::keyClick(component<QCheckBox>(form, "CheckBoxCas"), Qt::Key_Return);
    QTest::keyClick(component<QCheckBox>(form, "CheckBoxCas"), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "no default and no cancel button";
    EXPECT_EQ(component<QCheckBox>(form, "CheckBoxCas")->isChecked(), checked);

    component<QPushButton>(form, "ButtonCancel")->setFocus();
    QTest::keyClick(component<QPushButton>(form, "ButtonCancel"), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(component<QPushButton>(form, "ButtonCancel"), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible()) << "Enter presses the focused Storno";
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
}

TEST_F(SetupDialog, TypedDelayIsClampedWhenSaveIsClicked)
{
    auto& form = showSetup();
    component<platform::SpinEdit>(form, "SpinEditDelay")->setFocus();
    component<platform::SpinEdit>(form, "SpinEditDelay")->editor()->selectAll();
    QTest::keyClicks(component<platform::SpinEdit>(form, "SpinEditDelay")->editor(), QStringLiteral("500"));
    EXPECT_EQ(component<platform::SpinEdit>(form, "SpinEditDelay")->value(), 500);
    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    EXPECT_EQ(settingsValue(settingsLines(), "Delay"), "120");
}

TEST_F(SetupDialog, SwatchAndDotsOpenTheChooserPresetWithTheSwatchColour)
{
    writeSettings("[Setup]\r\nBackGround=16711680\r\n");
    auto& form = showSetup();
    for (QWidget* opener : {static_cast<QWidget*>(component<platform::Panel>(form, "PanelBarva")),
                            static_cast<QWidget*>(component<QPushButton>(form, "ButtonBarva"))}) {
        const platform::TColor before = component<platform::Panel>(form, "PanelBarva")->colour();
        std::optional<QRgb> preset;
        onNextModal<QColorDialog>([&](QColorDialog& dialog) {
            preset = dialog.currentColor().rgb();
            dialog.setCurrentColor(QColor(0x10, 0x20, 0x30));
            dialog.accept();
        });
        QTest::mouseClick(opener, Qt::LeftButton);
        ASSERT_TRUE(preset) << opener->objectName().toStdString();
        EXPECT_EQ(*preset, platform::screenColour(before).rgb());
        EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->colour(), 0x302010);
        component<platform::Panel>(form, "PanelBarva")->setColour(16711680);
    }
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SetupDialog, CancellingTheChooserKeepsTheColourAndTheCustomColours)
{
    writeSettings("[Setup]\r\nBackGround=-16\r\n");
    auto& form = showSetup();
    onNextModal<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        for (auto* button : dialog.findChildren<QPushButton*>())
            if (button->text().contains(QStringLiteral("Custom")))
                QTest::mouseClick(button, Qt::LeftButton);
        dialog.reject();
    });
    QTest::mouseClick(component<QPushButton>(form, "ButtonBarva"), Qt::LeftButton);
    EXPECT_EQ(component<platform::Panel>(form, "PanelBarva")->colour(), -16);

    std::optional<QRgb> custom;
    onNextModal<QColorDialog>([&](QColorDialog& dialog) {
        custom = QColorDialog::customColor(0).rgb();
        dialog.reject();
    });
    QTest::mouseClick(component<QPushButton>(form, "ButtonBarva"), Qt::LeftButton);
    EXPECT_EQ(custom, qRgb(0xAA, 0xBB, 0xCC));
    QTest::mouseClick(component<QPushButton>(form, "ButtonZavrit"), Qt::LeftButton);
    EXPECT_EQ(settingsValue(settingsLines(), "BackGround"), "-16");
}

} // namespace

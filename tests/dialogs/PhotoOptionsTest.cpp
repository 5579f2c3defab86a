#include "dialogs/PhotoKinds.h"
#include "dialogs/PhotoOptions.h"
#include "dialogs/Translation.h"
#include "tests/support/Components.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SettingsText.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using testing_support::component;
using testing_support::settingsKeys;
using testing_support::settingsValue;
using Patterns = std::vector<std::string>;

TEST(PhotoKinds, TicksSayAMaskOnlyWhenItIsTheirKindsWhole)
{
    const struct {
        Patterns patterns;
        KindTicks named;
        bool said;
    } cases[] = {
        {{"*.jpg", "*.jpeg"}, {false, true, false, false, false, false, false}, true},
        {{"*.HEIC", "*.JPEG", "*.heif", "*.jpg"}, {false, true, false, false, false, true, false}, true},
        {{"*.bmp", "*.ico", "*.wmf", "*.avif"}, {true, false, false, false, false, false, true}, true},
        {{}, {}, true},
        // A kind in part, or a pattern of no kind: the ticks cannot say it.
        {{"*.BMP"}, {true, false, false, false, false, false, false}, false},
        {{"*.jpg"}, {false, true, false, false, false, false, false}, false},
        {{"*.png", "leto*.*"}, {false, false, true, false, false, false, false}, false},
        {{"*.png", "*.png"}, {false, false, true, false, false, false, false}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kindsNamed(c.patterns), c.named) << testing::PrintToString(c.patterns);
        EXPECT_EQ(ticksSay(c.patterns), c.said) << testing::PrintToString(c.patterns);
    }
    KindTicks all{};
    all.fill(true);
    EXPECT_EQ(patternsOfTicks(all), (Patterns{"*.bmp", "*.ico", "*.wmf", "*.jpg", "*.jpeg", "*.png", "*.webp", "*.gif",
                                              "*.heic", "*.heif", "*.avif"}));
}

class PhotoOptions : public ::testing::Test, public testing_support::ProgramFixture {
protected:
    PhotoOptions() { startApplication(); }
    ~PhotoOptions() override { window.reset(); }

    std::filesystem::path photos() const { return driveC() / "Fotky"; }
    void photo(const std::string& name) const
    {
        std::filesystem::create_directories((photos() / name).parent_path());
        std::ofstream(photos() / name) << "x";
    }

    PhotoOptionsWindow& show()
    {
        window.emplace();
        showActive(*window);
        waitForCount();
        return *window;
    }
    void waitForCount() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->counting(); }, 20000));
    }

    template <class Control> Control* control(const char* name) const { return component<Control>(*window, name); }
    void click(const char* name) const
    {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
        waitForCount();
    }
    QString count() const { return control<QLabel>("countLabel")->text(); }
    QString hint() const { return control<QLabel>("hintLabel")->text(); }

    // As the program installs it: under the C locale, English with its plural forms.
    const Translation translation{QLocale::c()};
    std::optional<PhotoOptionsWindow> window;
};

TEST_F(PhotoOptions, ShowsWhatTheFileHoldsAndDefaultsWhereAKeyIsMissing)
{
    show();
    EXPECT_EQ(control<QLabel>("folderLabel")->text(), QStringLiteral("C:\\WINDOWS"));
    EXPECT_TRUE(control<QCheckBox>("oldKindsBox")->isChecked()) << "the default *.BMP is of the old kinds";
    EXPECT_FALSE(control<QCheckBox>("jpegBox")->isChecked());
    EXPECT_TRUE(control<QLabel>("maskLabel")->isVisibleTo(&*window)) << "*.BMP alone is no tick's mask";
    EXPECT_TRUE(control<QRadioButton>("sizeAsItIsButton")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("orderListedButton")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("subfoldersBox")->isChecked());
    EXPECT_EQ(control<QSpinBox>("fadeSpin")->text(), QStringLiteral("Off"));
    EXPECT_FALSE(control<QCheckBox>("everyMonitorBox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("captionBox")->isChecked());
    EXPECT_EQ(control<QSpinBox>("delaySpin")->value(), 5);

    writeSettings("[Setup]\r\nPath=c:\\fotky\r\nMask=*.jpeg; *.PNG, *.jpg\r\nFit=1\r\nFill=1\r\nShuffle=1\r\n"
                  "Subfolders=1\r\nFade=9000\r\nEveryMonitor=1\r\nCaption=1\r\nDelay=500\r\n");
    photo("a.jpg");
    show();
    EXPECT_EQ(control<QLabel>("folderLabel")->text(), QStringLiteral("c:\\fotky"));
    for (const char* box : {"oldKindsBox", "webpBox", "gifBox", "heifBox", "avifBox"})
        EXPECT_FALSE(control<QCheckBox>(box)->isChecked()) << box;
    EXPECT_TRUE(control<QCheckBox>("jpegBox")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("pngBox")->isChecked());
    EXPECT_FALSE(control<QLabel>("maskLabel")->isVisibleTo(&*window)) << "the ticks say the mask";
    EXPECT_TRUE(control<QRadioButton>("sizeFillButton")->isChecked()) << "Fill wins over Fit";
    EXPECT_TRUE(control<QRadioButton>("orderShuffledButton")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("subfoldersBox")->isChecked());
    EXPECT_EQ(control<QSpinBox>("fadeSpin")->value(), 5000);
    EXPECT_TRUE(control<QCheckBox>("everyMonitorBox")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("captionBox")->isChecked());
    EXPECT_EQ(control<QSpinBox>("delaySpin")->value(), 120);
    EXPECT_EQ(count(), QStringLiteral("1 picture in c:\\fotky, and its subfolders"));
    EXPECT_TRUE(errors.messages.empty());
}

// The keys the window has no control for are the user's own, and so are the lines around them.
TEST_F(PhotoOptions, SaveWritesOnlyItsKeysAndKeepsEveryOtherLineByteForByte)
{
    const std::string original = "; moje\r\n[Setup]\r\nBackGround= 255\r\nDelay=10\r\nTime = 0\r\n"
                                 "Path=c:\\obrazky\r\nColour=modra\n\r\n[Jine]\r\nFit=1\r\n";
    writeSettings(original);
    show();
    click("sizeFitButton");
    click("gifBox");
    control<QSpinBox>("fadeSpin")->setValue(700);
    click("saveButton");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errors.messages.empty());

    const std::string saved = readSettings();
    const std::string kept = "; moje\r\n[Setup]\r\nBackGround= 255\r\nDelay=10\r\nTime = 0\r\nPath=c:\\obrazky\r\n"
                             "Colour=modra\n";
    EXPECT_EQ(saved.substr(0, kept.size()), kept);
    EXPECT_NE(saved.find("\r\n[Jine]\r\nFit=1\r\n"), std::string::npos) << saved;
    const auto lines = testing_support::settingsLines(saved);
    EXPECT_EQ(settingsValue(lines, "Mask"), "*.bmp;*.ico;*.wmf;*.gif") << "a tick changed: the ticks' mask";
    EXPECT_EQ(settingsValue(lines, "Fit"), "1");
    EXPECT_EQ(settingsValue(lines, "Fill"), "0");
    EXPECT_EQ(settingsValue(lines, "Fade"), "700");
    EXPECT_EQ(settingsValue(lines, "Shuffle"), "0");
    EXPECT_NE(settingsValue(lines, "LastUpdate"), "(missing)");
}

TEST_F(PhotoOptions, CancelWritesNothingAndSaveMakesAMissingFileWithOnlyItsKeys)
{
    show();
    click("jpegBox");
    click("sizeFillButton");
    click("cancelButton");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));

    show();
    EXPECT_FALSE(control<QRadioButton>("sizeFillButton")->isChecked()) << "nothing of the cancelled choice stays";
    click("saveButton");
    const auto lines = settingsLines();
    EXPECT_EQ(settingsKeys(lines),
              (std::vector<std::string>{"[Setup]", "Path", "Mask", "Fit", "Fill", "Shuffle", "Subfolders", "Fade",
                                        "EveryMonitor", "Caption", "Delay", "LastUpdate"}));
    EXPECT_EQ(settingsValue(lines, "Mask"), "*.BMP") << "untouched, the default mask stays the old program's";
    EXPECT_EQ(settingsValue(lines, "Path"), "C:\\WINDOWS");
}

TEST_F(PhotoOptions, AMaskTheTicksCannotSayIsKeptUntilATickChanges)
{
    const struct {
        std::string mask;
        std::string ticked; // after ticking AVIF: the kinds it names, whole, and AVIF
    } cases[] = {
        {"jpg, png", "*.jpg;*.jpeg;*.png;*.avif"},
        {"leto*.jpg;*.png", "*.png;*.avif"},
        {"*.jpg", "*.jpg;*.jpeg;*.avif"},
    };
    for (const auto& c : cases) {
        writeSettings("[Setup]\r\nMask=" + c.mask + "\r\n");
        show();
        EXPECT_TRUE(control<QLabel>("maskLabel")->isVisibleTo(&*window)) << c.mask;
        EXPECT_NE(control<QLabel>("maskLabel")->text().indexOf(QString::fromStdString(c.mask)), -1) << c.mask;
        EXPECT_EQ(window->choice().mask, c.mask);
        click("captionBox");
        click("saveButton");
        EXPECT_EQ(settingsValue(settingsLines(), "Mask"), c.mask);
        EXPECT_EQ(settingsValue(settingsLines(), "Caption"), "1");

        show();
        click("avifBox");
        EXPECT_FALSE(control<QLabel>("maskLabel")->isVisibleTo(&*window));
        click("saveButton");
        EXPECT_EQ(settingsValue(settingsLines(), "Mask"), c.ticked) << c.mask;
    }
}

TEST_F(PhotoOptions, TheCountAndTheHintFollowEachChange)
{
    for (const char* name : {"b.jpg", "a.JPEG", "c.heic", "leto/d.jpg", "poznamka.txt"})
        photo(name);
    writeSettings("[Setup]\r\nPath=c:\\fotky\r\n");
    show();
    EXPECT_EQ(count(), QStringLiteral("0 pictures in c:\\fotky"));
    EXPECT_EQ(hint(),
              QStringLiteral("2 JPEG files: tick JPEG to show them\n1 HEIC/HEIF file: tick HEIC/HEIF to show it"));

    click("jpegBox");
    EXPECT_EQ(count(), QStringLiteral("2 pictures in c:\\fotky"));
    EXPECT_EQ(hint(), QString());
    click("subfoldersBox");
    EXPECT_EQ(count(), QStringLiteral("3 pictures in c:\\fotky, and its subfolders"));
    std::vector<std::filesystem::path> first{photos() / "a.JPEG", photos() / "b.jpg", photos() / "leto/d.jpg"};
    EXPECT_EQ(window->firstPictures(), first);

    click("jpegBox");
    click("oldKindsBox");
    EXPECT_EQ(count(), QStringLiteral("0 pictures in c:\\fotky, and its subfolders"));
    EXPECT_EQ(hint(),
              QStringLiteral("3 JPEG files: tick JPEG to show them\n1 HEIC/HEIF file: tick HEIC/HEIF to show it"));
    EXPECT_TRUE(window->firstPictures().empty());

    writeSettings("[Setup]\r\nPath=c:\\nikde\r\n");
    show();
    EXPECT_EQ(count(), QStringLiteral("The folder cannot be read: Invalid filename"));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(PhotoOptions, ThePickerWritesTheFolderAsTheSettingsDialogDoes)
{
    photo("Leto/a.heic");
    show();
    testing_support::onNextModal<QFileDialog>([this](QFileDialog& picker) {
        auto* edit = picker.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // Pasted, as typing would open the completer's list over the edit.
        edit->setText(QString::fromStdString((photos() / "Leto").string()));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    click("folderButton");
    EXPECT_EQ(control<QLabel>("folderLabel")->text(), QStringLiteral("c:\\fotky\\leto"));
    EXPECT_EQ(hint(), QStringLiteral("1 HEIC/HEIF file: tick HEIC/HEIF to show it"));
    click("heifBox");
    click("sizeFitButton");
    EXPECT_EQ(window->choice().saverArguments,
              (std::vector<std::string>{"-folder", "c:\\fotky\\leto", "-mask", "*.bmp;*.ico;*.wmf;*.heic;*.heif",
                                        "-fit", "-no-fill", "-no-shuffle", "-no-subfolders", "-no-caption",
                                        "-no-every-monitor", "-fade", "0", "-delay", "5"}));

    testing_support::onNextModal<QFileDialog>([](QFileDialog& picker) { picker.reject(); });
    click("folderButton");
    EXPECT_EQ(control<QLabel>("folderLabel")->text(), QStringLiteral("c:\\fotky\\leto")) << "a cancelled pick";
    click("saveButton");
    EXPECT_EQ(settingsValue(settingsLines(), "Path"), "c:\\fotky\\leto");
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(PhotoOptions, CzechTextsWithTheirPluralForms)
{
    const Translation czech(QLocale(QLocale::Czech, QLocale::Czechia));
    writeSettings("[Setup]\r\nPath=c:\\fotky\r\nMask=*.png\r\n");
    const struct {
        int files;
        const char* count;
    } cases[] = {{1, "1 obrázek v c:\\fotky"}, {2, "2 obrázky v c:\\fotky"}, {5, "5 obrázků v c:\\fotky"}};
    int made = 0;
    for (const auto& c : cases) {
        while (made < c.files)
            photo(std::to_string(made++) + ".png");
        show();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Fotky a efekty"));
        EXPECT_EQ(control<QPushButton>("saveButton")->text(), QStringLiteral("&Uložit"));
        EXPECT_EQ(count(), QString::fromUtf8(c.count));
    }
    click("pngBox");
    EXPECT_EQ(hint(), QStringLiteral("5 souborů PNG: zaškrtněte PNG, aby se zobrazily"));
}

} // namespace

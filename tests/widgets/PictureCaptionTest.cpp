// The caption of the picture a control shows: its text (the listed name, the date by the regional short form, a name
// too wide cut with an ellipsis) and where and when it shows.
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/PictureCaption.h"
#include "platform/widgets/PictureControl.h"
#include "tests/picture/PhotoFixtures.h"
#include "tests/support/TempFolder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Shown as 5/17/24 in the default short form and as 17.5.2024 in the Czech one; the time of day is
// in none of the expected captions.
const LocalDateTime taken{2024, 5, 17, 8, 30, 7};

// The pattern keeps its slashes and the separator is set apart: each slash comes out as a dot, so
// 17 May 2024 reads 17.5.2024.
RegionalSettings czechDates()
{
    RegionalSettings regional;
    regional.shortDate = "d/m/yyyy";
    regional.dateSeparator = ".";
    return regional;
}

TEST(PictureCaption, TextIsTheListedNameAndTheShortDate)
{
    const QFontMetrics metrics(designFont(15));
    const struct {
        const char* label;
        std::string fileName;
        std::optional<LocalDateTime> date;
        RegionalSettings regional;
        QString expected;
    } cases[]{
        {"no date, no dash", "C:\\PICS\\A.JPG", std::nullopt, {}, QStringLiteral("A.JPG")},
        {"the default short form", "C:\\PICS\\A.JPG", taken, {}, QStringLiteral("A.JPG – 5/17/24")},
        {"the user's short form", "C:\\PICS\\A.JPG", taken, czechDates(), QStringLiteral("A.JPG – 17.5.2024")},
        {"only the last folder goes", "H:\\OBRÁZKY\\LÉTO\\kůň.jpeg", std::nullopt, {}, QStringLiteral("kůň.jpeg")},
        {"a root's picture", "C:\\A.BMP", std::nullopt, {}, QStringLiteral("A.BMP")},
        {"case and spaces as listed",
         "C:\\Dovolená 2024 (1).JPG",
         taken,
         {},
         QStringLiteral("Dovolená 2024 (1).JPG – 5/17/24")},
    };
    // At 10000 pixels none of these names needs cutting, so the comparison is of the text alone.
    for (const auto& c : cases)
        EXPECT_EQ(captionText(c.fileName, c.date, c.regional, metrics, 10000), c.expected) << c.label;
}

TEST(PictureCaption, ANameTooWideIsCutWithAnEllipsisAndTheDateStaysWhole)
{
    const QFontMetrics metrics(designFont(15));
    const std::string name = "C:\\FOTKY\\Příliš žluťoučký kůň úpěl ďábelské ódy u Šumavských jezer.jpg";
    const QString whole = captionText(name, taken, {}, metrics, 10000);
    const int wholeWidth = metrics.horizontalAdvance(whole);
    const QString date = QStringLiteral(" – 5/17/24");
    // The exact width must leave the text whole, and one pixel less must already cut it. The last
    // width leaves the name and its ellipsis just 40 pixels beside the date.
    for (const int width : {wholeWidth, wholeWidth - 1, wholeWidth / 2, metrics.horizontalAdvance(date) + 40}) {
        const QString text = captionText(name, taken, {}, metrics, width);
        EXPECT_LE(metrics.horizontalAdvance(text), width) << width;
        EXPECT_TRUE(text.endsWith(date)) << text.toStdString();
        // Without the date's characters at the end, what remains is the name as shown, with its
        // ellipsis if it was cut.
        const QString shownName = text.chopped(date.size());
        if (width == wholeWidth) {
            EXPECT_EQ(text, whole);
            continue;
        }
        EXPECT_TRUE(shownName.endsWith(u'…')) << text.toStdString();
        // The ellipsis is dropped and at most 20 characters are compared, the length of the
        // literal. A shorter cut passes as a prefix of it, and a longer one is judged by its first
        // 20.
        EXPECT_TRUE(QStringLiteral("Příliš žluťoučký kůň").startsWith(shownName.chopped(1).left(20)))
            << text.toStdString();
    }
    // Without a date the name has the whole width.
    const QString undated = captionText(name, std::nullopt, {}, metrics, wholeWidth / 2);
    EXPECT_TRUE(undated.endsWith(u'…'));
    // Both sides count one ellipsis, so the strict comparison means that more characters of the
    // name itself fit when no date takes up room.
    EXPECT_GT(undated.size(), captionText(name, taken, {}, metrics, wholeWidth / 2).size() - date.size());
    // Narrower than the date itself: the date is never cut.
    EXPECT_EQ(captionText(name, taken, {}, metrics, 5), QStringLiteral("…") + date);
    // Even with no width at all the ellipsis remains, so the caption of a loaded picture is not an
    // empty string.
    EXPECT_EQ(captionText(name, std::nullopt, {}, metrics, 0), QStringLiteral("…"));
}

// A control with the caption, its pictures loaded on the application's worker.
class CaptionedControl : public ::testing::Test {
protected:
    // Control and viewport have the size of the pictures from greyJpeg, 320 x 200, so a loaded
    // picture covers the whole control.
    CaptionedControl()
    {
        control.resize(320, 200);
        control.setViewport({320, 200});
    }

    // The listed name is what the caption is made from, while the host name is the file written to
    // the test's folder. Both spies exist before the load starts, so neither outcome can be
    // missed, and a failed load ends the wait as well as a good one.
    void load(const std::string& listedName, const std::string& hostName, const std::string& bytes)
    {
        QSignalSpy done(&control, &PictureControl::pictureLoaded);
        QSignalSpy failed(&control, &PictureControl::loadFailed);
        control.loadFromFile(listedName, folder.folder().write(hostName, bytes));
        // A fatal assertion in a helper returns from the helper only; the calling test runs on to
        // its own checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, 10000));
    }

    // The mid grey is neither pure white nor pure black, so caption pixels can be told from the
    // picture. An empty date gives a picture whose caption is the name alone.
    static std::string greyJpeg(const std::string& dateTaken = {})
    {
        return encodeJpeg(320, 200, [](int, int) { return 0xFF808080u; }, {.dateTaken = dateTaken});
    }

    const picture_testing::PhotoFolder folder;
    const testing_support::TempDataRoot dataRoot;
    // Widgets need the application object, so it is declared before the control and destroyed
    // after it. The caption comes last because it is built on the control.
    Application application{"widgets_picture_caption_test"};
    PictureControl control;
    PictureCaption caption{control};
};

TEST_F(CaptionedControl, ShowsFromTheFirstPictureAtTheBottomLeftAndFollowsLoadsAndSize)
{
    control.show();
    // Showing the control is not enough: until a picture has loaded the caption stays hidden and
    // empty.
    EXPECT_FALSE(caption.isVisible());
    EXPECT_TRUE(caption.text().isEmpty());

    load("C:\\FOTKY\\DATED.JPG", "DATED.JPG", greyJpeg("2024:05:17 08:30:07"));
    EXPECT_TRUE(caption.isVisible());
    EXPECT_EQ(caption.text(), QStringLiteral("DATED.JPG – 5/17/24"));
    EXPECT_EQ(caption.geometry().left(), 6);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: in a control 200 high
    // the caption ends at 194, 6 pixels above the edge.
    EXPECT_EQ(caption.geometry().bottom() + 1, control.height() - 6);

    // A load that fails keeps the caption of the picture that stays.
    load("C:\\FOTKY\\BROKEN.JPG", "BROKEN.JPG", "not a JPEG");
    EXPECT_EQ(caption.text(), QStringLiteral("DATED.JPG – 5/17/24"));

    load("C:\\FOTKY\\PLAIN.JPG", "PLAIN.JPG", greyJpeg());
    EXPECT_EQ(caption.text(), QStringLiteral("PLAIN.JPG"));

    // Resized, it keeps to the corner and to the width.
    control.resize(60, 120);
    // No load happens between the resize and these checks, so the caption has to move and cut its
    // text on the resize itself.
    EXPECT_EQ(caption.geometry().bottom() + 1, 120 - 6);
    EXPECT_TRUE(caption.text().endsWith(u'…')) << caption.text().toStdString();
    EXPECT_LE(caption.geometry().right(), 60 - 6);
}

TEST_F(CaptionedControl, PaintsWhiteLettersOverABlackShadowOnlyInItsCorner)
{
    control.show();
    load("C:\\A.JPG", "A.JPG", greyJpeg());
    const QImage shot = control.grab().toImage();
    const QRect corner = caption.geometry();
    int white = 0;
    int black = 0;
    int elsewhere = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The mask drops the alpha byte, so only the colour is compared.
            const QRgb pixel = shot.pixel(x, y) & 0xFFFFFF;
            // Only the two pure colours count. Blended pixels at the edges of letters are neither,
            // which is why the checks below ask for a minimum and not an exact number.
            const bool text = pixel == 0xFFFFFF || pixel == 0x000000;
            if (!corner.contains(x, y))
                elsewhere += text ? 1 : 0;
            else if (pixel == 0xFFFFFF)
                ++white;
            else if (pixel == 0x000000)
                ++black;
        }
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    // The grey picture fills the control, so a pure white or black pixel outside the corner could
    // only be paint that spilled out of the caption.
    EXPECT_EQ(elsewhere, 0);
}

} // namespace

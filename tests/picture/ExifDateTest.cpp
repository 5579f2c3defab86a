// The date taken of an EXIF block: DateTimeOriginal in the Exif directory that the first image directory points
// to, in either byte order; anything broken gives no date and never a failure. And photos written with one.
#include "platform/picture/photo/ExifTags.h"
#include "tests/picture/PhotoFixtures.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Turns a missing date into the word "none", so a found date and no date can both be compared with
// one expected string, and a failure prints both readably.
std::string shown(const std::optional<LocalDateTime>& date)
{
    if (!date)
        return "none";
    char text[40];
    // The fields are zero-padded, so year 1 prints as 0001 and a date always lines up with the
    // expected text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date->year, date->month, date->day, date->hour,
                  date->minute, date->second);
    return text;
}

// A TIFF block as cameras write it: the first directory (an Orientation, the Exif pointer), the Exif directory
// (one entry before the date, then DateTimeOriginal), the date's text. Each field can be spoilt on its own.
struct Block {
    bool bigEndian = false;
    std::string date = "2024:05:17 08:30:07";
    // TIFF type 4 is LONG, a 32-bit value; the cases also try 3 (SHORT) and 13 (IFD).
    std::uint16_t pointerType = 4;
    std::uint16_t dateType = 2;
    // The 19 characters of the date and its closing zero. The count is written as given, so a case
    // that shortens the text has to set it too.
    std::uint32_t dateCount = 20;
    std::optional<std::uint32_t> exifDirectory; // the pointer's value, where not the real directory
    std::optional<std::uint32_t> dateOffset;    // the date entry's value, where not the real text
    // Only the number the directory claims. Both entries are written whatever it says, so 1 hides
    // the Exif pointer and 0xFFFF claims entries far beyond the data.
    std::uint16_t firstEntries = 2;

    // Lays the block out front to back at fixed offsets: header at 0, first directory at 8, Exif
    // directory at 38, text at 68, 88 bytes in all by default. The text comes last, so a date of
    // another length moves nothing before it.
    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out;
        // Appends the low `count` bytes of a value in the block's byte order: put(42, 2) gives 2A
        // 00 little-endian and 00 2A big-endian.
        const auto put = [&](std::uint32_t value, int count) {
            for (int i = 0; i < count; ++i)
                out.push_back(static_cast<std::uint8_t>(value >> (8 * (bigEndian ? count - 1 - i : i))));
        };
        // Header, entry count, two entries of 12 bytes and the link to a next directory: 8 + 2 +
        // 24 + 4 = 38. An entry added below has to be added here as well, or the pointers miss.
        constexpr std::uint32_t exifAt = 8 + 2 + 2 * 12 + 4;
        constexpr std::uint32_t textAt = exifAt + 2 + 2 * 12 + 4;
        out.push_back(bigEndian ? 'M' : 'I');
        out.push_back(bigEndian ? 'M' : 'I');
        put(42, 2);
        put(8, 4);
        put(firstEntries, 2);
        // A SHORT fills the first two of the four value bytes in either byte order, so the 6 and
        // its padding are put separately; one four-byte put would misplace it when big-endian.
        put(0x0112, 2), put(3, 2), put(1, 4), put(6, 2), put(0, 2); // Orientation 6
        put(0x8769, 2), put(pointerType, 2), put(1, 4), put(exifDirectory.value_or(exifAt), 4);
        // No further directory follows; these four bytes are the last term of exifAt.
        put(0, 4);
        put(2, 2);
        put(0x829A, 2), put(5, 2), put(1, 4), put(0, 4); // ExposureTime, its value not read
        // Twenty bytes do not fit an entry's four-byte value field, so the field holds the text's
        // offset from the start of the block.
        put(0x9003, 2), put(dateType, 2), put(dateCount, 4), put(dateOffset.value_or(textAt), 4);
        put(0, 4);
        out.insert(out.end(), date.begin(), date.end());
        out.push_back(0);
        return out;
    }
};

struct DateCase {
    const char* label;
    Block block;
    const char* expected;
};

TEST(ExifDate, ReadFromTheExifDirectoryOrNone)
{
    // Each case changes only the fields it names. The wrapping offsets are chosen so that 32-bit
    // sums land back inside the block: 0xFFFFFFFF + 20 becomes 19, and 0xFFFFFFF0 + 26, the end of
    // a two-entry directory, becomes 10.
    const std::vector<DateCase> cases{
        {"little-endian", {}, "2024-05-17 08:30:07"},
        {"big-endian", {.bigEndian = true}, "2024-05-17 08:30:07"},
        {"a leap day", {.date = "2024:02:29 23:59:59"}, "2024-02-29 23:59:59"},
        {"the first possible", {.date = "0001:01:01 00:00:00"}, "0001-01-01 00:00:00"},
        {"blank", {.date = "    :  :     :  :  "}, "none"},
        {"zeros", {.date = "0000:00:00 00:00:00"}, "none"},
        {"dashes", {.date = "2024-05-17 08:30:07"}, "none"},
        {"letters", {.date = "2O24:05:17 08:30:07"}, "none"},
        {"month 13", {.date = "2024:13:17 08:30:07"}, "none"},
        {"31 April", {.date = "2024:04:31 08:30:07"}, "none"},
        {"29 February 1900", {.date = "1900:02:29 08:30:07"}, "none"},
        {"hour 24", {.date = "2024:05:17 24:00:00"}, "none"},
        {"minute 60", {.date = "2024:05:17 08:60:07"}, "none"},
        {"second 60", {.date = "2024:05:17 08:30:60"}, "none"},
        {"text cut short", {.date = "2024:05:17 08:30", .dateCount = 17}, "none"},
        {"count short of the text", {.dateCount = 10}, "none"},
        {"not ASCII", {.dateType = 7}, "none"},
        {"pointer not a LONG", {.pointerType = 3}, "none"},
        {"pointer of the type IFD", {.pointerType = 13}, "2024-05-17 08:30:07"},
        {"no pointer", {.firstEntries = 1}, "none"},
        {"directory past the end", {.exifDirectory = 5000}, "none"},
        {"directory at the last bytes", {.exifDirectory = 90}, "none"},
        {"directory offset wraps", {.exifDirectory = 0xFFFFFFF0u}, "none"},
        {"text past the end", {.dateOffset = 90}, "none"},
        {"text offset wraps", {.dateOffset = 0xFFFFFFFFu}, "none"},
        {"Exif pointer back to the first directory", {.exifDirectory = 8}, "none"},
        {"Exif pointer to the header", {.exifDirectory = 0}, "none"},
        {"more entries claimed than held", {.firstEntries = 0xFFFF}, "2024-05-17 08:30:07"},
    };
    for (const DateCase& c : cases) {
        const std::vector<std::uint8_t> tiff = c.block.bytes();
        EXPECT_EQ(shown(readTiffTags(tiff).dateTaken), c.expected) << c.label;
    }
}

// Cuts the block at each length from 0 to 87 bytes, so the data ends once inside every field, and
// checks that date and orientation are lost independently.
TEST(ExifDate, EveryCutOfABlockGivesNoDateAndKeepsTheOrientationItHolds)
{
    const std::vector<std::uint8_t> whole = Block{}.bytes();
    // The uncut block must read correctly first, otherwise "none" for the cuts would prove
    // nothing.
    ASSERT_EQ(shown(readTiffTags(whole).dateTaken), "2024-05-17 08:30:07");
    EXPECT_EQ(readTiffTags(whole).orientation, Orientation::TurnRight);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const ExifTags tags = readTiffTags(std::span(whole).first(size));
        // The text's closing zero is not needed; anything shorter loses the date.
        const bool textWhole = size + 1 >= whole.size();
        EXPECT_EQ(shown(tags.dateTaken), textWhole ? "2024-05-17 08:30:07" : "none") << size << " bytes";
        // Header, entry count, the entry's tag, type and count, then two value bytes: from 20
        // bytes on the orientation is known, though its entry runs to 22.
        const bool orientationWhole = size >= 8 + 2 + 8 + 2; // its SHORT value read
        EXPECT_EQ(tags.orientation, orientationWhole ? Orientation::TurnRight : Orientation::Normal)
            << size << " bytes";
    }
}

TEST(ExifDate, AJpegApp1BlockNeedsItsExifMark)
{
    const std::vector<std::uint8_t> tiff = Block{}.bytes();
    std::vector<std::uint8_t> app1{'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    EXPECT_EQ(shown(readExifTags(app1).dateTaken), "2024-05-17 08:30:07");
    // The same bytes that readTiffTags accepts give nothing here without the six-byte mark in
    // front.
    EXPECT_EQ(shown(readExifTags(tiff).dateTaken), "none");
    // Spoils the first of the two zeros after the letters, so the mark has to match beyond "Exif".
    app1[4] = 'X';
    EXPECT_EQ(shown(readExifTags(app1).dateTaken), "none");
}

// Here the date passes through encoded files and the picture loader instead of a block built by
// hand, with undated files beside them.
TEST(ExifDate, PhotosWrittenWithADateShowItOthersHaveNone)
{
    const picture_testing::PhotoFolder folder;
    const auto pattern = picture_testing::smoothPattern(16, 16);
    const struct {
        const char* name;
        std::string file;
        const char* expected;
    } photos[]{
        {"DATED.JPG", encodeJpeg(16, 16, pattern, {.dateTaken = "2019:12:31 23:59:58"}), "2019-12-31 23:59:58"},
        {"DATED.JPG",
         encodeJpeg(16, 16, pattern, {.orientation = 8, .dateTaken = "2019:12:31 23:59:58", .bigEndianExif = true}),
         "2019-12-31 23:59:58"},
        {"PLAIN.JPG", encodeJpeg(16, 16, pattern, {.orientation = 6}), "none"},
        {"DATED.HEIC", encodeHeif(16, 16, pattern, HeifCodec::Hevc, 90, "2021:07:04 12:00:01"), "2021-07-04 12:00:01"},
        {"DATED.AVIF", encodeHeif(16, 16, pattern, HeifCodec::Av1, 90, "2021:07:04 12:00:01"), "2021-07-04 12:00:01"},
        {"PLAIN.HEIC", encodeHeif(16, 16, pattern, HeifCodec::Hevc), "none"},
        {"PLAIN.PNG", encodePng(16, 16, pattern), "none"},
    };
    for (const auto& photo : photos)
        EXPECT_EQ(shown(folder.load(photo.name, photo.file, {640, 480}).dateTaken), photo.expected) << photo.name;
    // The orientation still turns the photo beside its date.
    EXPECT_EQ(folder.load("DATED.JPG", photos[1].file, {640, 480}).size, QSize(16, 16));
}

} // namespace
